// Judging work (the linter, the solver) done beside the editor without holding up its frames.
//
// The work runs a game of its own, headless, and its answer is plain text, so that it can run
// wherever the host can put a second game: in a process of its own (the desktop, now), on a
// thread, or in a browser worker. The editor only starts jobs and polls them once a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace editor {

// Tells the editor how far the work has got ("1200 plays"); may be called often.
using ProgressFn = std::function<void(const std::string& progress)>;
// The work itself: runs to its end and returns its answer.
using Work = std::function<std::string(const ProgressFn& progress)>;

class Job {
  public:
    virtual ~Job() = default;
    // Called once a frame; takes at most a moment. True once the work has ended: then
    // answer() holds its answer, or failed() says it stopped without one.
    virtual bool poll() = 0;
    // The latest progress the work reported ("" before any).
    virtual const std::string& progress() const = 0;
    virtual const std::string& answer() const = 0;
    virtual bool failed() const = 0;
};

// How a host runs work beside the editor. Dropping the job abandons the work.
using JobStarter = std::function<std::unique_ptr<Job>(Work work)>;

// Runs each job in a forked process of its own (POSIX hosts): the answer comes back through a
// pipe, a dropped job's process is killed.
std::unique_ptr<Job> StartProcessJob(Work work);

}  // namespace editor
