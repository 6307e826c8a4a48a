// The editor's round trip through the real engine, headless, and its desktop host (each
// judging job on a thread of its own): on the busiest level (the most entries), a piece
// moved to the linter's verdict on the level as it then stands; and for every shipped level,
// "solve" pressed to the solver's verdict. Each figure is printed with its goal and PASS or
// FAIL; the exit status is 1 when a goal fails.
//   kirno_editor_bench [--runs N]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editor_host.h"
#include "editor/editor_layer.h"
#include "editor/judging.h"
#include "engine/posix/posix_files.h"
#include "state/scene_manager.h"
#include "tools/sim/sim.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kLintGoalMs = 5;
constexpr double kSolveGoalS = 1;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int EntryCount(int level) {
    int entries = 0;
    for (const char* prefix : {"guanka", "map"}) {
        std::ifstream in(std::string(KIRNO_LEVELS_DIR) + "/" + prefix + std::to_string(level) +
                         ".json");
        std::string line;
        while (std::getline(in, line))
            entries += line.find('{') != std::string::npos;
    }
    return entries;
}

// The player's own levels in a folder of their own, removed at the end.
class Scratch {
  public:
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kirno-editor-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            dir_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
};

// A game with the editor open on one level, stepped a frame at a time as fast as it goes.
class EditorRun {
  public:
    EditorRun(int level, const Scratch& scratch)
        : game_(std::make_unique<sim::Session>(sim::Options{})),
          shelf_(scratch.dir() + "/levels", engine::posixFiles()) {
        std::string why;
        opened_ = editor::EditorLayer::OpenAtStart(
            level, editor::FileHost(shelf_, scratch.dir() + "/exchange.json"), why);
        if (!opened_)
            std::fprintf(stderr, "kirno_editor_bench: cannot open level %d: %s\n", level,
                         why.c_str());
    }
    bool opened() const {
        return opened_ && dynamic_cast<editor::EditorLayer*>(SceneManager::GetInteren()->currScene);
    }
    // The editor on the screen; the bench stops when it is gone.
    editor::EditorLayer& ed() const {
        auto* layer = dynamic_cast<editor::EditorLayer*>(SceneManager::GetInteren()->currScene);
        if (!layer) {
            std::fprintf(stderr, "kirno_editor_bench: the editor is not on the screen\n");
            std::exit(1);
        }
        return *layer;
    }
    void step() { game_->Step(); }
    // Steps until `done`, for at most a minute; false when it did not come.
    template <class F>
    bool stepUntil(F done) {
        const Clock::time_point end = Clock::now() + std::chrono::minutes(1);
        while (!done()) {
            if (Clock::now() > end)
                return false;
            step();
        }
        return true;
    }
    // A finger put down on `from`, moved to `to` and lifted, a frame each; returns when the
    // lift has been handled.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        engine::HeadlessBackend& b = game_->Backend();
        b.touchDown(from.x, from.y);
        step();
        b.touchMove(to.x, to.y);
        step();
        b.touchUp(to.x, to.y);
        step();
    }
    void press(editor::Button button) {
        const engine::Vec2 at = ed().buttonCentre(button);
        game_->Backend().tap(at.x, at.y);
        step();
    }

  private:
    std::unique_ptr<sim::Session> game_;
    editor::FolderShelf shelf_;
    bool opened_ = false;
};

int failures = 0;

void Verdict(const std::string& name, double value, const char* unit, double goal) {
    const bool pass = value < goal;
    failures += !pass;
    std::printf("  %-66s %8.2f %-2s  goal under %g %-2s %s\n", name.c_str(), value, unit, goal,
                unit, pass ? "PASS" : "FAIL");
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(q * values.size()))];
}

// The busiest level's first piece moved back and forth along its tile, each move timed from
// the finger's lift to the linter's verdict.
bool LintRoundTrip(int level, int runs) {
    Scratch scratch;
    EditorRun run(level, scratch);
    if (!run.opened() || !run.stepUntil([&] { return !run.ed().lintPending(); }))
        return false;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const editor::Entry& piece = run.ed().level().pieces.front();
        const engine::Vec2 from{static_cast<float>(piece.x), static_cast<float>(piece.y)};
        const engine::Vec2 to{from.x + (i % 2 ? -20.f : 20.f), from.y};
        const editor::Level before = run.ed().level();
        run.drag(from, to);
        const Clock::time_point lifted = Clock::now();
        if (run.ed().level() == before) {
            std::fprintf(stderr, "kirno_editor_bench: the drag moved nothing\n");
            return false;
        }
        if (!run.stepUntil([&] { return !run.ed().lintPending(); }))
            return false;
        ms.push_back(MsSince(lifted));
    }
    Verdict("level " + std::to_string(level) + ": a piece moved to the linter's verdict, median",
            Quantile(ms, 0.5), "ms", kLintGoalMs);
    std::printf("  %-66s %8.2f ms\n", "  the slowest of the moves", Quantile(ms, 1));
    // The same verdict without the job's thread, for comparison: the work alone.
    const editor::Work lint = editor::LintWork(run.ed().level());
    std::vector<double> alone;
    struct : editor::JobControl {
        void progress(const std::string&) override {}
        bool stopped() const override { return false; }
    } control;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        lint(control);
        alone.push_back(MsSince(start));
    }
    std::printf("  %-66s %8.2f ms\n", "  the linter's work alone, in this process, median",
                Quantile(alone, 0.5));
    return true;
}

// "solve" pressed on each shipped level, timed to the verdict; the job plays on every core.
bool SolveRoundTrips() {
    double slowest = 0;
    int slowestLevel = 0;
    for (int level = 1; level <= 24; ++level) {
        Scratch scratch;
        EditorRun run(level, scratch);
        if (!run.opened() || !run.stepUntil([&] { return !run.ed().lintPending(); }))
            return false;
        run.press(editor::Button::Solve);
        const Clock::time_point pressed = Clock::now();
        if (!run.ed().solving() || !run.stepUntil([&] { return !run.ed().solving(); }) ||
            !run.ed().verdict())
            return false;
        const double s = MsSince(pressed) / 1000;
        std::printf("    level %2d: %5.2f s, %s\n", level, s,
                    editor::DescribeVerdict(*run.ed().verdict()).c_str());
        if (s > slowest) {
            slowest = s;
            slowestLevel = level;
        }
    }
    Verdict("every shipped level: solve to the solver's verdict, the slowest (level " +
                std::to_string(slowestLevel) + ")",
            slowest, "s", kSolveGoalS);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 40;
    const char* usage =
        "usage: kirno_editor_bench [--runs N]\n"
        "  times the editor's round trips: N piece moves to the linter's verdict (40) on the\n"
        "  busiest level, and \"solve\" to the solver's verdict on every shipped level\n"
        "  --help  show this text\n";
    if (argc == 3 && std::string(argv[1]) == "--runs" && std::atoi(argv[2]) > 0) {
        runs = std::atoi(argv[2]);
    } else if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(usage, stdout);
        return 0;
    } else if (argc != 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    int busiest = 1;
    for (int level = 2; level <= 24; ++level) {
        if (EntryCount(level) > EntryCount(busiest))
            busiest = level;
    }
    std::printf(
        "editor, through the real engine headless and the desktop host (a thread per"
        " judging job):\n");
    if (!LintRoundTrip(busiest, runs) || !SolveRoundTrips()) {
        std::fprintf(stderr, "kirno_editor_bench: the editor did not answer\n");
        return 1;
    }
    return failures ? 1 : 0;
}
