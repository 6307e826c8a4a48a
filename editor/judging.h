// The linter's and the solver's verdicts on a level as it stands in the editor, as work for a
// job (editor/job.h) and as what the editor reads back from the job's answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/job.h"
#include "editor/level.h"
#include "tools/solve/solver.h"

namespace editor {

// One of the linter's messages, on the entry it concerns.
struct LintMessage {
    bool tiles = false;  // an entry of the map file (otherwise of the piece file)
    int entry = -1;      // position in its file; -1 for the level as a whole
    std::string text;
    bool operator==(const LintMessage&) const = default;
};

struct SolveVerdict {
    bool won = false;
    int stars = 0;
    int endFrame = 0;        // the frame in which the plan wins
    int slack = -1;          // the latest frame its first touch can come in and still win so
    solve::Plan plan;        // the touches: frame and point
    long plays = 0;          // plays the search ran
    bool outOfTime = false;  // the search's time ran out before it found a win
};

// The seconds the editor's solve may search before it gives up, whatever its plays allow.
constexpr double kSolveSeconds = 20;

// Both kinds of work run a headless game of their own, never the editor's. The linter's game is
// launched once and kept for every later lint, and reads the level's two files from memory;
// the solver's reads them from a folder of their own under the system's temporary folder.
Work LintWork(const Level& level);
Work SolveWork(const Level& level, const solve::SearchLimits& limits = {},
               double seconds = kSolveSeconds);
// The work an order (Work::order) stands for; nothing, with `why` set, when it is not one.
std::optional<Work> WorkFromOrder(const WorkOrder& order, std::string& why);

// Read back the answers; false when the answer is not one (a broken job).
bool ReadLintAnswer(const std::string& answer, std::vector<LintMessage>& out);
bool ReadSolveAnswer(const std::string& answer, SolveVerdict& out);

// What the editor says of a verdict: "won with 3 stars in frame 372 by 2 touches; ..."
std::string DescribeVerdict(const SolveVerdict& verdict);

}  // namespace editor
