// kirno-solve's work: solve levels (several at once on threads when asked) and report each
// plan as kirno-sim options.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/solve/solver.h"

namespace solve {

struct Options {
    std::vector<int> levels;                // level numbers, 1 to 24
    std::vector<std::string> resourceDirs;  // searched before the built-in resources
    SearchLimits limits;
    int jobs = 1;       // threads in all, each with games of its own
    bool help = false;  // --help: show the usage text, solve nothing
};

// Parses the command line (without the program name). Without --resources the level files of
// the source tree the tool was built from come first. On failure returns nothing and sets
// `error` to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

struct LevelReport {
    int level = 0;
    bool won = false;
    int stars = 0;
    int endFrame = 0;  // the frame index in which the plan wins
    int touches = 0;
    int slack = -1;    // the latest frame the plan can start in and still win so (Slack)
    int lateBy = -1;   // how many frames after its own first touch that is
    std::string taps;  // the plan as kirno-sim options
    long plays = 0;    // plays of the level the search ran
    long frames = 0;   // frames those plays stepped
    double seconds = 0;
};

// What the tool prints for one level: the outcome, then the kirno-sim command that replays it.
std::string Describe(const LevelReport& report);

// Solves one level in this process, with the crew's threads playing beside it (if any).
LevelReport SolveLevel(int level, const Options& options, Crew* crew = nullptr);

// Solves every level of `options` on `jobs` threads of this process, each job taking the next
// level (the highest number left) when it has finished one, and helping the levels still
// being solved with their plays once none is left; returns the reports in the order the
// levels were given.
std::vector<LevelReport> SolveLevels(const Options& options);

// Runs the tool; returns its exit status: 0 when every level was won, 1 otherwise.
int Run(const Options& options, std::ostream& out);

}  // namespace solve
