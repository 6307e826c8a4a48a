// Searches touch plans for a level: which piece to touch at which frame, tried through the
// real play field, until a plan wins with as many stars as asked.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/solve/level_run.h"

namespace solve {

// One touch of a plan: the piece (its position in the play field's touchable list) and where
// it stood when it was touched, just before frame `frame` ran.
struct Touch {
    int frame = 0;
    int piece = 0;
    float x = 0, y = 0;
};
using Plan = std::vector<Touch>;

struct SearchLimits {
    // Touches are tried every `step` frames, and also in the first frame a piece is free again.
    int step = 6;
    int maxTouches = 6;
    // Plays of the level the search may run before it gives up.
    long maxPlays = 60000;
    // Told the plays run so far, every few hundred plays of the search (for a progress line).
    std::function<void(long plays)> onPlays;
    // Asked as often, and before each play once a winning plan is being polished; true gives
    // up the search at once, as if no win were found.
    std::function<bool()> stop;
};

struct PlayResult {
    Outcome outcome = Outcome::Running;
    int stars = 0;
    int endFrame = 0;  // frame index in which the level ended (or the play stopped)
    int enemiesLeft = 0;
};

struct SolveResult {
    Plan plan;
    PlayResult result;  // of `plan`; outcome Won only when a winning plan was found
    int slack = -1;     // Slack of `plan` for its stars; -1 without a winning plan
    long plays = 0;     // plays of the level the search ran
    long frames = 0;    // frames those plays stepped
};

// Threads that play beside the searches of one or more levels: a search hands the plays a
// step of it needs to the crew, and each thread helping plays some of them on a run of that
// level of its own (made when it first helps with that level, from the folders given).
class Crew {
  public:
    explicit Crew(std::vector<std::string> resourceDirs) : resourceDirs_(std::move(resourceDirs)) {}
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    // Calls play(run, i) for every i below `count`, on `own` (the caller's run of `level`) and on
    // helping threads' runs of the same level; returns when all are done. Each call must touch
    // only its own results.
    void each(LevelRun& own, size_t count, const std::function<void(LevelRun&, size_t)>& play);
    // Helps with the searches' plays on the calling thread until finish() is called.
    void help();
    // Sends the helping threads back from help().
    void finish();

  private:
    struct Batch {
        int level = 0;
        const std::function<void(LevelRun&, size_t)>* play = nullptr;
        size_t count = 0;
        std::atomic<size_t> next{0};
        int riders = 0;  // helping threads at work on it
    };
    void take(Batch& batch, LevelRun& run);

    std::vector<std::string> resourceDirs_;
    std::mutex mutex_;
    std::condition_variable wake_, left_;
    std::vector<Batch*> open_;
    int idle_ = 0;  // threads in help() waiting for a batch
    bool finished_ = false;
};

// Plays `plan` from the level's first frame until the level ends or `lastFrame` has run.
PlayResult Play(LevelRun& run, const Plan& plan, int lastFrame);

// The plan's slack: the latest frame in which its first touch can come, every touch delayed by
// the same number of frames, with the level still won with `stars` or more; how long a player
// may look at the level before following the plan. Found by replaying each delay, from the
// longest that could still win in time down to the first that wins (a shorter delay need not
// win: the hopping enemies' timers run from the level's start). -1 when the plan is empty or
// no delay, not even none, wins.
int Slack(LevelRun& run, const Plan& plan, int stars);

// Searches from the fewest stars wanted up: first for a three-star win, then, if there is
// none within the limits, for two stars and then one. Deterministic for given limits.
//
// With a `crew`, the plays a step of the search needs are played side by side by the crew's
// threads. The plan, its result and slack, and the plays and frames counted are the same with
// any crew or none.
SolveResult Solve(LevelRun& run, const SearchLimits& limits = {}, Crew* crew = nullptr);

// The plan as kirno-sim options: "--tap 0:200,270 --tap 95:640,470".
std::string TapArguments(const Plan& plan);

// Reads such options back, as kirno-sim reads them; the pieces are not known (-1). False, with
// `error` set, when the text holds anything but --tap options.
bool ParseTapArguments(const std::string& text, Plan& plan, std::string& error);

// Reads a file of recorded plans: per line a level number and its --tap options; empty lines
// and lines starting with '#' are skipped. False, with `error` naming the line, on a bad line.
bool ReadRecordedPlans(const std::string& text, std::map<int, Plan>& plans, std::string& error);

}  // namespace solve
