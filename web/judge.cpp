// The editor's judging (the linter, the solver) in a browser worker of its own
// (judge_worker.js): the page hands each job over as its order, text, and this module builds
// the work again and runs it on a headless game of its own while the page's game runs its
// frames.
#include <emscripten.h>

#include <optional>
#include <string>

#include "editor/job.h"
#include "editor/judging.h"

namespace {

// The work's progress goes to the page a few times a second at most: the page shows it once
// a frame. The page abandons a job by ending the worker, so the work is never asked to stop.
class WorkerControl : public editor::JobControl {
  public:
    void progress(const std::string& text) override {
        const double now = emscripten_get_now();
        if (now - lastSent_ < kProgressEveryMs)
            return;
        lastSent_ = now;
        EM_ASM({ postMessage({progress : UTF8ToString($0)}); }, text.c_str());
    }
    bool stopped() const override { return false; }

  private:
    static constexpr double kProgressEveryMs = 100;
    double lastSent_ = -1e9;
};

}  // namespace

extern "C" {

// Runs the work of an order and returns its answer; the work's progress goes to the page as
// it comes. An order that stands for no work answers "", and the page is sent {error} saying
// why. The text lasts until the next call.
EMSCRIPTEN_KEEPALIVE const char* kirno_judge(const char* kind, const char* input) {
    static std::string answer;
    std::string error;
    std::optional<editor::Work> work = editor::WorkFromOrder({kind, input}, error);
    if (!work) {
        answer.clear();
        EM_ASM({ postMessage({error : UTF8ToString($0)}); }, error.c_str());
        return answer.c_str();
    }
    WorkerControl control;
    answer = (*work)(control);
    return answer.c_str();
}

}  // extern "C"

int main() {
    return 0;
}
