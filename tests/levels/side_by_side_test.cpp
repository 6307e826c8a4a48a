// Several games in one process: each has its own engine, state and play field, so two games
// stepped in turns on one thread, or each on a thread of its own, play exactly as each does
// alone; and a solver run steps beside a running game without touching it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "engine/engine.h"
#include "state/dan_li.h"
#include "tools/lint/lint.h"
#include "tools/sim/sim.h"
#include "tools/solve/level_run.h"
#include "tools/solve/solver.h"

namespace {

constexpr int kFrames = 400;

const std::map<int, solve::Plan>& RecordedPlans() {
    static const std::map<int, solve::Plan> plans = [] {
        std::ifstream in(KIRNO_PLANS_FILE);
        std::stringstream text;
        text << in.rdbuf();
        std::map<int, solve::Plan> out;
        std::string error;
        EXPECT_TRUE(solve::ReadRecordedPlans(text.str(), out, error)) << error;
        return out;
    }();
    return plans;
}

// The game started in level `level` with its recorded plan as planned touches.
sim::Options GameOptions(int level) {
    sim::Options o;
    o.resourceDirs.push_back(KIRNO_SOURCE_DIR "/resources");
    o.level = level;
    for (const solve::Touch& t : RecordedPlans().at(level))
        o.inputs.push_back({launch::PlannedInput::Kind::Tap, t.frame, t.x, t.y, 0});
    return o;
}

using Trace = std::vector<std::string>;

// The state after every frame, as kirno-sim --trace writes it.
void Record(sim::Session& game, Trace& trace) {
    game.Step();
    trace.push_back(game.StateJson());
}

Trace Alone(int level) {
    sim::Session game(GameOptions(level));
    Trace trace;
    for (int f = 0; f < kFrames; ++f)
        Record(game, trace);
    return trace;
}

// Two levels whose plans win within kFrames, with different pieces, sounds and log lines.
constexpr int kLevelA = 7;
constexpr int kLevelB = 24;

TEST(SideBySide, TwoGamesSteppedInTurnsOnOneThreadPlayAsAlone) {
    const Trace aloneA = Alone(kLevelA);
    const Trace aloneB = Alone(kLevelB);
    ASSERT_NE(aloneA.back(), aloneB.back());

    sim::Session a(GameOptions(kLevelA));
    sim::Session b(GameOptions(kLevelB));
    Trace traceA, traceB;
    for (int f = 0; f < kFrames; ++f) {
        Record(a, traceA);
        Record(b, traceB);
    }
    // The first mismatch names the frame.
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(traceA[f], aloneA[f]) << "level " << kLevelA << " frame " << f;
        ASSERT_EQ(traceB[f], aloneB[f]) << "level " << kLevelB << " frame " << f;
    }
    // Between frames the thread works for the game made last.
    EXPECT_EQ(engine::Engine::current(), &b.Backend().engine());
    EXPECT_EQ(DanLi::GetDanLi(), b.App().state());
}

TEST(SideBySide, TwoGamesOnTwoThreadsPlayAsAlone) {
    const Trace aloneA = Alone(kLevelA);
    const Trace aloneB = Alone(kLevelB);
    Trace traceA, traceB;
    std::thread threadA([&] { traceA = Alone(kLevelA); });
    std::thread threadB([&] { traceB = Alone(kLevelB); });
    threadA.join();
    threadB.join();
    EXPECT_TRUE(traceA == aloneA);
    EXPECT_TRUE(traceB == aloneB);
}

// A run played touch by touch as the solver plays it, `slice` frames at a time, calling
// `between` after each slice; returns the result.
template <class F>
solve::PlayResult PlayInSlices(solve::LevelRun& run, const solve::Plan& plan, int slice,
                               F between) {
    run.Restart();
    size_t t = 0;
    while (run.outcome() == solve::Outcome::Running && run.frame() < kFrames) {
        for (int i = 0; i < slice && run.outcome() == solve::Outcome::Running; ++i) {
            for (; t < plan.size() && plan[t].frame == run.frame(); ++t)
                run.Tap(plan[t].x, plan[t].y);
            run.Step();
        }
        between();
    }
    return {run.outcome(), run.stars(), run.frame(), 0};
}

TEST(SideBySide, SolverRunStepsInSlicesBetweenTheFramesOfAnotherGame) {
    const Trace alone = Alone(kLevelA);
    const solve::Plan& plan = RecordedPlans().at(kLevelB);

    sim::Session game(GameOptions(kLevelA));
    Trace trace;
    solve::LevelRun run(kLevelB, {KIRNO_SOURCE_DIR "/resources"});
    // Making the run leaves the thread working for the game.
    EXPECT_EQ(DanLi::GetDanLi(), game.App().state());
    const solve::PlayResult sliced = PlayInSlices(run, plan, 5, [&] {
        Record(game, trace);
        EXPECT_EQ(DanLi::GetDanLi(), game.App().state());
    });
    EXPECT_EQ(sliced.outcome, solve::Outcome::Won);
    EXPECT_EQ(sliced.stars, 3);

    while (trace.size() < alone.size())
        Record(game, trace);
    EXPECT_TRUE(trace == alone);

    // The same run played at once ends in the same frame.
    const solve::PlayResult whole = solve::Play(run, plan, kFrames);
    EXPECT_EQ(whole.outcome, sliced.outcome);
    EXPECT_EQ(whole.stars, sliced.stars);
    EXPECT_EQ(whole.endFrame + 1, sliced.endFrame);
}

TEST(SideBySide, ALevelCheckBetweenTheFramesOfAGameLeavesTheGameAsItWas) {
    const Trace alone = Alone(kLevelA);
    sim::Session game(GameOptions(kLevelA));
    Trace trace;
    lint::Options options;
    options.resourceDirs.push_back(KIRNO_SOURCE_DIR "/resources");
    options.levels = {kLevelB};
    while (trace.size() < alone.size()) {
        Record(game, trace);
        if (trace.size() % 100 == 0) {
            EXPECT_TRUE(lint::CheckLevels(options).empty());
            EXPECT_EQ(DanLi::GetDanLi(), game.App().state());
        }
    }
    EXPECT_TRUE(trace == alone);
}

TEST(SideBySide, SolverRunStepsOnAnotherThreadWhileAGameRuns) {
    const Trace alone = Alone(kLevelA);
    const solve::Plan& plan = RecordedPlans().at(kLevelB);

    sim::Session game(GameOptions(kLevelA));
    solve::PlayResult result;
    std::thread solver([&] {
        solve::LevelRun run(kLevelB, {KIRNO_SOURCE_DIR "/resources"});
        result = solve::Play(run, plan, kFrames);
        // The run is its own game, never the thread's.
        EXPECT_EQ(engine::Engine::current(), nullptr);
    });
    Trace trace;
    for (int f = 0; f < kFrames; ++f)
        Record(game, trace);
    solver.join();
    EXPECT_EQ(result.outcome, solve::Outcome::Won);
    EXPECT_EQ(result.stars, 3);
    EXPECT_TRUE(trace == alone);
}

}  // namespace
