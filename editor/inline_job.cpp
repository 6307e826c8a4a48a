// Jobs run whole on the editor's thread, a game of their own made and ended inside one poll.
#include "editor/job.h"
#include "engine/engine.h"

namespace editor {
namespace {

class InlineJob : public Job, private JobControl {
  public:
    explicit InlineJob(Work work) : work_(std::move(work)) {}

    bool poll() override {
        if (work_) {
            // The work's game becomes this thread's while it runs; the editor's is this
            // thread's again afterwards.
            const engine::Engine::Scope editorsGame(engine::Engine::current());
            answer_ = work_(*this);
            work_ = nullptr;
        }
        return true;
    }
    const std::string& progress() const override { return progress_; }
    const std::string& answer() const override { return answer_; }
    bool failed() const override { return false; }

  private:
    void progress(const std::string& text) override { progress_ = text; }
    bool stopped() const override { return false; }

    Work work_;
    std::string progress_, answer_;
};

}  // namespace

std::unique_ptr<Job> StartInlineJob(Work work) {
    return std::make_unique<InlineJob>(std::move(work));
}

}  // namespace editor
