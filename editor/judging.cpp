/*
 * Turns a level into lint or solve work that answers in plain text, and turns such an answer back
 * into messages or a verdict. The closures hold their own copy of the level, and the order beside
 * them lets WorkFromOrder build the same work again elsewhere. Writer and reader of each format
 * stand in this file and have to change together. Lint goes through one kept linter behind a lock;
 * a solve writes the level to a temporary folder and shares the search with helper threads. An
 * answer beginning with "x" is refused by both readers, which is how a solve that could not start
 * shows.
 */
#include "editor/judging.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tools/lint/lint.h"
#include "tools/solve/level_run.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

// The level's two files in a fresh folder, removed when this goes.
class LevelFolder {
  public:
    explicit LevelFolder(const Level& level) {
        // mkdtemp writes the folder's real name over the X's, so it needs a string it may change.
        // dir_ is set after it succeeds: an empty dir() tells SolveWork that there is no folder.
        std::string pattern = (fs::temp_directory_path() / "kirno-editor-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        dir_ = pattern;
        // Both streams are temporaries, closed at the end of their statements, so the files are
        // written out before the solver opens them.
        std::ofstream(fs::path(dir_) / PiecesFileName(level.number)) << PiecesJson(level);
        std::ofstream(fs::path(dir_) / TilesFileName(level.number)) << TilesJson(level);
    }
    ~LevelFolder() {
        if (!dir_.empty()) {
            // With an error_code a failed removal is ignored instead of throwing out of the
            // destructor.
            std::error_code ec;
            fs::remove_all(dir_, ec);
        }
    }
    // A copy would remove the folder while the other object still uses it.
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
};

// The linter's game, kept from one check to the next, since launching a game is most of what
// a check would take. Lint jobs come one after another, each on a thread of its own (or on
// the editor's, for a host without threads); the lock keeps the game to one of them at a time.
std::vector<lint::Problem> CheckInKeptGame(const Level& level) {
    static std::mutex mutex;
    // Taken before the linter's first construction, and held until the returned list is complete.
    const std::lock_guard<std::mutex> lock(mutex);
    static lint::Linter linter;
    return linter.CheckText(level.number, PiecesJson(level), TilesJson(level));
}

// Solves the level with every core of the machine playing its plays (the result is the one a
// single thread finds).
solve::SolveResult SolveOnEveryCore(solve::LevelRun& run, const solve::SearchLimits& limits,
                                    const std::vector<std::string>& resourceDirs) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const unsigned helpers = 0;
#else
    // The calling thread plays too, hence the minus one: 8 cores give 7 helpers, 32 give 15, and a
    // count of 0 (unknown) or 1 gives none.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u) - 1;
#endif
    if (helpers == 0)
        return solve::Solve(run, limits);
    solve::Crew crew(resourceDirs);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i)
        threads.emplace_back([&crew] { crew.help(); });
    const solve::SolveResult r = solve::Solve(run, limits, &crew);
    // The helpers hold the crew by reference, so they are joined before it goes out of scope;
    // finish() comes first because join() waits for help() to return.
    crew.finish();
    for (std::thread& t : threads)
        t.join();
    return r;
}

// Tabs and newlines separate the fields and entries of a lint answer, so a message may not contain
// them.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\t')
            c = ' ';
    }
    return text;
}

}  // namespace

Work LintWork(const Level& level) {
    // The level is captured by value: the work may run on another thread while the editor changes
    // its own. The answer is the line "lint", then a line for each problem, such as "p", 3 and the
    // message with tabs between. A level without problems gives the first line alone, which reads
    // back as an empty list.
    auto lint = [level](JobControl&) -> std::string {
        std::string answer = "lint\n";
        const std::string tilesName = TilesFileName(level.number);
        for (const lint::Problem& p : CheckInKeptGame(level)) {
            const bool tiles = fs::path(p.file).filename() == tilesName;
            answer += (tiles ? "t\t" : "p\t") + std::to_string(p.entry) + "\t" +
                      OneLine(p.message) + "\n";
        }
        return answer;
    };
    return Work(std::move(lint), {"lint", BundleJson(level)});
}

// Limits that stop the search when the job is stopped or `seconds` have passed (then
// `outOfTime` is set), and tell its progress with the plays and the seconds.
solve::SearchLimits TimedLimits(const solve::SearchLimits& limits, double seconds,
                                JobControl& control, bool& outOfTime) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Holds the start time by value, so the copies inside both callbacks still work after this
    // function has returned.
    const auto elapsed = [start] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    solve::SearchLimits l = limits;
    l.onPlays = [&control, elapsed, seconds, max = limits.maxPlays](long plays) {
        char text[96];
        std::snprintf(text, sizeof text, "%ld of up to %ld plays, %.0f of up to %.0f s", plays, max,
                      elapsed(), seconds);
        control.progress(text);
    };
    // Once the time is up the flag stays set and the answer stays true. A dropped job also stops
    // the search but leaves the flag alone, so the two endings can be told apart. The references
    // mean that `control` and `outOfTime` must outlive the search.
    l.stop = [&control, &outOfTime, elapsed, seconds] {
        if (!outOfTime && elapsed() >= seconds)
            outOfTime = true;
        return outOfTime || control.stopped();
    };
    return l;
}

Work SolveWork(const Level& level, const solve::SearchLimits& limits, double seconds) {
    auto search = [level, limits, seconds](JobControl& control) -> std::string {
        // Declared before the run so that it is destroyed after it: the folder is there for as
        // long as the game may read it.
        LevelFolder folder(level);
        if (folder.dir().empty())
            return "x no temporary folder for the level's files";
        bool outOfTime = false;
        const solve::SearchLimits l = TimedLimits(limits, seconds, control, outOfTime);
        solve::LevelRun run(level.number, {folder.dir()});
        if (!run.opened())
            return "x the game cannot open the level";
        const solve::SolveResult r = SolveOnEveryCore(run, l, {folder.dir()});
        std::ostringstream out;
        // First line: won, stars, end frame, slack, plays, out of time, as in "solve 1 3 372 90
        // 1200 0"; second line: the touches. ReadSolveAnswer reads them in this order.
        out << "solve " << (r.result.outcome == solve::Outcome::Won ? 1 : 0) << " "
            << r.result.stars << " " << r.result.endFrame << " " << r.slack << " " << r.plays << " "
            << (outOfTime ? 1 : 0) << "\n"
            << solve::TapArguments(r.plan) << "\n";
        return out.str();
    };
    // The limits (and the seconds) on a line of their own, then the level.
    std::ostringstream limitsLine;
    // The callbacks in the limits cannot travel as text; TimedLimits sets them anew where the work
    // runs.
    limitsLine << limits.step << " " << limits.maxTouches << " " << limits.maxPlays << " "
               << seconds << "\n";
    const std::string input = limitsLine.str() + BundleJson(level);
    return Work(std::move(search), {"solve", input});
}

std::optional<Work> WorkFromOrder(const WorkOrder& order, std::string& why) {
    Level level;
    if (order.kind == "lint") {
        why = ParseBundle(order.input, level);
        if (!why.empty())
            return std::nullopt;
        return LintWork(level);
    }
    if (order.kind == "solve") {
        const size_t end = order.input.find('\n');
        std::istringstream line(order.input.substr(0, end));
        solve::SearchLimits limits;
        double seconds = kSolveSeconds;
        // A missing newline is refused here, before `end + 1` is used to find the level's text.
        if (end == std::string::npos ||
            !(line >> limits.step >> limits.maxTouches >> limits.maxPlays)) {
            why = "a solve order begins with its limits";
            return std::nullopt;
        }
        // A failed read may have put 0 into `seconds`, so the default is set again. The negated
        // test also catches a NaN: "-5" becomes 20, while "0" stays 0.
        if (!(line >> seconds) || !(seconds >= 0))  // an order without them has the default
            seconds = kSolveSeconds;
        why = ParseBundle(std::string_view(order.input).substr(end + 1), level);
        if (!why.empty())
            return std::nullopt;
        return SolveWork(level, limits, seconds);
    }
    why = "there is no work of the kind \"" + order.kind + "\"";
    return std::nullopt;
}

bool ReadLintAnswer(const std::string& answer, std::vector<LintMessage>& out) {
    std::istringstream in(answer);
    std::string line;
    if (!std::getline(in, line) || line != "lint")
        return false;
    // From here a malformed line returns false with the earlier messages already in `out`, so use
    // it only after true.
    out.clear();
    while (std::getline(in, line)) {
        const size_t a = line.find('\t');
        // One test of `b` covers either tab missing. In "p", tab, "3", tab, "text" the tabs are at
        // 1 and 3: the entry is the one character from 2, the message starts at 4.
        const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos)
            return false;
        LintMessage m;
        m.tiles = line.substr(0, a) == "t";
        m.entry = std::atoi(line.substr(a + 1, b - a - 1).c_str());
        m.text = line.substr(b + 1);
        out.push_back(std::move(m));
    }
    return true;
}

bool ReadSolveAnswer(const std::string& answer, SolveVerdict& out) {
    std::istringstream in(answer);
    std::string word, taps;
    int won = 0;
    SolveVerdict v;
    if (!(in >> word) || word != "solve" ||
        !(in >> won >> v.stars >> v.endFrame >> v.slack >> v.plays)) {
        return false;
    }
    int outOfTime = 0;
    if (!(in >> outOfTime))  // an answer from before the time budget
        in.clear();
    v.outOfTime = outOfTime == 1;
    // Skips the newline after the last number; without this getline would return an empty line
    // instead of the touches.
    in.ignore(1);
    std::getline(in, taps);
    std::string error;
    if (!solve::ParseTapArguments(taps, v.plan, error))
        return false;
    v.won = won == 1;
    // Assigned at the very end, so a refused answer leaves the caller's verdict as it was.
    out = std::move(v);
    return true;
}

std::string DescribeVerdict(const SolveVerdict& v) {
    char text[256];
    // A win is described as a win even when the time ran out as well.
    if (!v.won && v.outOfTime) {
        std::snprintf(text, sizeof text,
                      "no win found: the search's time ran out after %ld plays, before it had "
                      "tried all it may",
                      v.plays);
        return text;
    }
    if (!v.won) {
        std::snprintf(text, sizeof text, "no win found within %ld plays", v.plays);
        return text;
    }
    std::string touches;
    for (const solve::Touch& t : v.plan) {
        char one[48];
        std::snprintf(one, sizeof one, "%s%.0f,%.0f in frame %d", touches.empty() ? "" : "; ", t.x,
                      t.y, t.frame);
        touches += one;
    }
    std::snprintf(text, sizeof text, "won with %d star%s in frame %d by %zu touch%s; ", v.stars,
                  v.stars == 1 ? "" : "s", v.endFrame, v.plan.size(),
                  v.plan.size() == 1 ? "" : "es");
    // Copies `text` before the buffer is used again below. The touches are kept out of the buffer
    // because a long plan could exceed it.
    std::string out = text + touches;
    // A negative slack means there is none to tell. Frames are counted at 60 a second: slack 90
    // reads "look for 1.5 s (up to frame 90)".
    if (v.slack >= 0) {
        std::snprintf(text, sizeof text, "; look for %.1f s (up to frame %d) before the plan",
                      v.slack / 60.0, v.slack);
        out += text;
    }
    return out;
}

}  // namespace editor
