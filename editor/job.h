// Judging work (the linter, the solver) done beside the editor without holding up its frames.
//
// The work runs a game of its own, headless, and its answer is plain text, so that it can run
// wherever the host can put a second game: on a thread (the desktop), in a browser worker, or
// in a process of its own. The editor only starts jobs and polls them once a frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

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

// What a job's work is, as text: for a host that runs it where the closure cannot go (a
// browser worker), which makes the same work again from it (WorkFromOrder in judging.h).
struct WorkOrder {
    std::string kind;  // "lint" or "solve"; "" for work that has no order
    std::string input;
};

// The work itself: runs to its end and returns its answer. Made from any such function, with
// its order when it has one.
struct Work {
    std::function<std::string(JobControl& control)> run;
    WorkOrder order;

    Work() = default;
    Work(std::nullptr_t) {}
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Work> &&
             std::is_invocable_r_v<std::string, F&, JobControl&>) Work(F f, WorkOrder o = {})
        : run(std::move(f)), order(std::move(o)) {}
    std::string operator()(JobControl& control) const { return run(control); }
    explicit operator bool() const { return static_cast<bool>(run); }
};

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
    // When the job failed because its host could not run the work at all, why ("the judge's
    // files are not in this browser"); "" otherwise.
    virtual std::string failure() const { return {}; }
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
