// Judging work (the linter, the solver) done beside the editor without holding up its frames.
//
// The work runs a game of its own, headless, and its answer is plain text, so that it can run
// wherever the host can put a second game: on a thread (the desktop), in a browser worker, or
// in a process of its own. The editor only starts jobs and polls them once a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace editor {

// What running work tells its job and asks of it.
class JobControl {
  public:
    virtual ~JobControl() = default;
    // How far the work has got ("1200 of up to 60000 plays"); may be called often.
    virtual void progress(const std::string& text) = 0;
    // True once the job was dropped: the work should end soon; its answer is not read.
    virtual bool stopped() const = 0;
};

// The work itself: runs to its end and returns its answer.
using Work = std::function<std::string(JobControl& control)>;

class Job {
  public:
    virtual ~Job() = default;
    // Called once a frame; takes at most a moment. True once the work has ended: then
    // answer() holds its answer, or failed() says it ended without one.
    virtual bool poll() = 0;
    // The latest progress the work reported ("" before any).
    virtual const std::string& progress() const = 0;
    virtual const std::string& answer() const = 0;
    virtual bool failed() const = 0;
};

// How a host runs work beside the editor. Dropping the job stops the work and waits for it.
using JobStarter = std::function<std::unique_ptr<Job>(Work work)>;

// Runs each job on a thread of its own.
std::unique_ptr<Job> StartThreadJob(Work work);

// Runs each job whole in its first poll(), between the editor's frames on the editor's own
// thread, for a host without threads: the frame waits for the work (a lint takes a few
// milliseconds, a solve up to a second or so).
std::unique_ptr<Job> StartInlineJob(Work work);

}  // namespace editor
