/*
 * Turns a command line into options, searches each chosen level and prints the plans found. Run()
 * drives it: SolveLevels() starts the threads, each calling SolveLevel() for one level after
 * another, and Describe() turns each finished report into text. The threads share two atomic
 * counters and a Crew, and write to separate elements of one report vector, which is read only
 * after they have joined. So the reports print in the order the levels were given, whichever
 * finishes first.
 */
#include "tools/solve/report.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "tools/launch_options/command_line.h"
#include "tools/launch_options/launch_options.h"

namespace solve {
namespace {

// Both bounds are inclusive. `out` is written only on success, so a rejected value leaves the
// caller's number as it was.
bool ParseCount(const std::string& text, long low, long high, long& out) {
    long v = 0;
    if (!cli::parseNumber(text, v) || v < low || v > high) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

std::string Usage() {
    return "usage: kirno-solve (--level N ... | --all) [--resources DIR] [--jobs N] [--step N]\n"
           "                   [--touches N] [--plays N]\n"
           "  --level N        solve level N (1 to 24); may be given several times\n"
           "  --all            solve all 24 levels\n"
           "  --resources DIR  look for level files in DIR (default: the source tree's\n"
           "                   resources/) before the built-in resources\n"
           "  --jobs N         work on N threads: several levels at once, and the plays of\n"
           "                   one level side by side (the plans found are the same)\n"
           "  --step N         try touches every N frames (default 6)\n"
           "  --touches N      longest plan tried (default 6)\n"
           "  --plays N        give up after N plays of a level (default 60000)\n"
           "  --help           show this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // An option taking a count from low to high, described as `expected` when it gets another.
    auto count = [](long low, long high, const char* expected, auto set) {
        // Copies the bounds, the text and `set`, because count()'s parameters are gone by the time
        // the option is parsed. An empty string means the value was accepted; otherwise the
        // returned text becomes `expected` in the error wording below. The largest bound in use,
        // 1000000000, still fits a 32-bit int.
        return [=](const std::string& v) -> std::string {
            long n = 0;
            if (!ParseCount(v, low, high, n)) {
                return expected;
            }
            set(static_cast<int>(n));
            return {};
        };
    };
    const std::vector<cli::Option> options = {
        {{"--all"},
         false,
         [&o](const std::string&) -> std::string {
             // Adds to the levels already named and drops no duplicates: `--level 3 --all` solves
             // and reports level 3 twice.
             for (int n = 1; n <= launch::kLevelCount; ++n) {
                 o.levels.push_back(n);
             }
             return {};
         }},
        {{"--level"},
         true,
         count(1, launch::kLevelCount, "a level number from 1 to 24",
               [&o](int n) { o.levels.push_back(n); })},
        {{"--resources"},
         true,
         [&o](const std::string& v) -> std::string {
             o.resourceDirs.push_back(v);
             return {};
         }},
        {{"--jobs"}, true, count(1, 256, "a count from 1 to 256", [&o](int n) { o.jobs = n; })},

        {{"--step"},
         true,
         count(1, 600, "frames from 1 to 600", [&o](int n) { o.limits.step = n; })},
        {{"--touches"},
         true,
         count(1, 32, "a count from 1 to 32", [&o](int n) { o.limits.maxTouches = n; })},
        {{"--plays"},
         true,
         count(1, 1000000000, "a positive count", [&o](int n) { o.limits.maxPlays = n; })},
        {{"--help", "-h"},
         false,
         [&o](const std::string&) -> std::string {
             o.help = true;
             return {};
         }},
    };
    const cli::Wording wording = {
        [](const std::string& a) { return "unknown option '" + a + "'"; },
        [](const std::string& a) { return a + " needs a value"; },
        [](const std::string& a, const std::string& v, const std::string& expected) {
            return a + " expects " + expected + ", not '" + v + "'";
        },
    };
    if (!cli::parse(args, options, nullptr, wording, error)) {
        return std::nullopt;
    }
    // Checked after the whole line is parsed, so --help may stand alone. SolveLevels() relies on
    // having at least one level: the crew is told to finish only when a level has been solved, and
    // help() waits for that.
    if (o.levels.empty() && !o.help) {
        error = "say which level to solve: --level N or --all";
        return std::nullopt;
    }
    // The source tree is only a fallback: a single --resources replaces it instead of being
    // searched before it.
    if (o.resourceDirs.empty()) {
        o.resourceDirs.push_back(KIRNO_SOURCE_LEVELS);
    }
    return o;
}

std::string Describe(const LevelReport& r) {
    std::ostringstream s;
    s << "level " << r.level << ": ";
    if (r.won) {
        s << "won with " << r.stars << (r.stars == 1 ? " star" : " stars") << " in frame "
          << r.endFrame << " by " << r.touches << (r.touches == 1 ? " touch" : " touches");
    } else {
        s << "no win found";
    }
    char speed[96];
    std::snprintf(speed, sizeof speed, " (%ld plays, %ld frames, %.2f s)", r.plays, r.frames,
                  r.seconds);
    s << speed << "\n";
    // Left out when no slack was found, such as for a level won without a touch. Seconds are at 60
    // frames each: frame 150 prints as 2.5 s.
    if (r.won && r.slack >= 0) {
        char slack[128];
        std::snprintf(
            slack, sizeof slack,
            "  slack: starts as late as frame %d (%.1f s), %d frames late, and still wins with "
            "%d %s\n",
            r.slack, r.slack / 60.0, r.lateBy, r.stars, r.stars == 1 ? "star" : "stars");
        s << slack;
    }
    // endFrame counts from 0 while --frames is a count, hence the one added: a win in frame 299
    // needs 300 frames.
    if (r.won) {
        s << "  kirno-sim --level " << r.level << " --frames " << r.endFrame + 1
          << (r.taps.empty() ? "" : " ") << r.taps << "\n";
    }
    return s.str();
}

LevelReport SolveLevel(int level, const Options& options, Crew* crew) {
    // Started before the run is made, so the time includes launching the game.
    const auto start = std::chrono::steady_clock::now();
    LevelRun run(level, options.resourceDirs);
    const SolveResult solved = Solve(run, options.limits, crew);
    LevelReport r;
    r.level = level;
    r.won = solved.result.outcome == Outcome::Won;
    r.stars = solved.result.stars;
    r.endFrame = solved.result.endFrame;
    r.touches = static_cast<int>(solved.plan.size());
    r.slack = solved.slack;
    // Slack() gives -1 for an empty plan, so front() is read only when there is a first touch. A
    // plan starting in frame 90 with slack 150 can start 60 frames late.
    r.lateBy = solved.slack >= 0 ? solved.slack - solved.plan.front().frame : -1;
    r.taps = TapArguments(solved.plan);
    r.plays = solved.plays;
    r.frames = solved.frames;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

std::vector<LevelReport> SolveLevels(const Options& options) {
    std::vector<LevelReport> reports(options.levels.size());
    // Each job takes the next level as soon as it has finished one, so a slow level holds up
    // only its own job. The later levels, the harder ones, take longest to search: they go
    // first, and the quick early ones fill the jobs up at the end. Every level is a game of its
    // own, and each report has its own slot.
    std::vector<size_t> order(reports.size());
    // Holds positions in options.levels, not level numbers: levels 3, 24, 7 give the order 1, 2,
    // 0, and each result still lands in its original place.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return options.levels[a] > options.levels[b]; });
    // A job with no level left to take helps the levels still being solved with their plays.
    Crew crew(options.resourceDirs);
    // `next` counts levels taken and `solved` levels finished. Both are needed, as the last level
    // taken may not be the last one finished.
    std::atomic<size_t> next{0}, solved{0};
    const auto work = [&] {
        for (size_t n = next++; n < order.size(); n = next++) {
            reports[order[n]] = SolveLevel(options.levels[order[n]], options, &crew);
            // Exactly one job sees the full count. Finishing as soon as no level is left to take
            // would send the helpers away while other levels are still being searched.
            if (++solved == order.size())
                crew.finish();
        }
        crew.help();
    };
    const size_t jobs = static_cast<size_t>(std::max(options.jobs, 1));
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread is a job too: --jobs 4 starts three threads.
    for (size_t j = 1; j < jobs; ++j)
        helpers.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so they must end before it returns.
    for (std::thread& t : helpers)
        t.join();
    return reports;
}

int Run(const Options& options, std::ostream& out) {
    const std::vector<LevelReport> reports = SolveLevels(options);
    bool all = true;
    long frames = 0;
    double seconds = 0;
    for (const LevelReport& r : reports) {
        out << Describe(r);
        all = all && r.won;
        frames += r.frames;
        // Sums each level's own time, not the time passed: two levels searched side by side for 10
        // s each count as 20 s, so the rate below is per level being searched.
        seconds += r.seconds;
    }
    if (reports.size() > 1) {
        char line[128];
        std::snprintf(line, sizeof line, "%zu levels, %s; %.0f frames per second of search\n",
                      reports.size(), all ? "all won" : "not all won",
                      seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
        out << line;
    }
    // main() returns 2 for a bad command line, which keeps that apart from a level not won.
    return all ? 0 : 1;
}

}  // namespace solve
