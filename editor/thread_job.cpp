// Jobs on threads: the work runs a game of its own there, which an engine per game allows.
#include <atomic>
#include <mutex>
#include <thread>

#include "editor/job.h"

namespace editor {
namespace {

class ThreadJob : public Job, private JobControl {
  public:
    explicit ThreadJob(Work work)
        : thread_([this, work = std::move(work)]() mutable {
              std::string answer = work(*this);
              const std::lock_guard<std::mutex> lock(mutex_);
              answer_ = std::move(answer);
              ended_ = true;
          }) {}

    ~ThreadJob() override {
        stop_ = true;
        thread_.join();
    }

    bool poll() override {
        const std::lock_guard<std::mutex> lock(mutex_);
        seenProgress_ = progress_;
        if (ended_ && !answered_) {
            seenAnswer_ = answer_;
            answered_ = true;
        }
        return answered_;
    }
    const std::string& progress() const override { return seenProgress_; }
    const std::string& answer() const override { return seenAnswer_; }
    // Work on a thread always ends with its answer.
    bool failed() const override { return false; }

  private:
    void progress(const std::string& text) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        progress_ = text;
    }
    bool stopped() const override { return stop_; }

    mutable std::mutex mutex_;
    std::string progress_, answer_;  // written by the work, under the mutex
    bool ended_ = false;
    std::atomic<bool> stop_{false};
    // What poll() took over for the editor's thread.
    std::string seenProgress_, seenAnswer_;
    bool answered_ = false;
    std::thread thread_;  // last: it starts once everything it uses exists
};

}  // namespace

std::unique_ptr<Job> StartThreadJob(Work work) {
    return std::make_unique<ThreadJob>(std::move(work));
}

}  // namespace editor
