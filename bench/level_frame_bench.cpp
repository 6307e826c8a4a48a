// Frames per second of the play field stepped without drawing, as the solver steps it, on the
// busiest level: the one whose recorded plan keeps the most pieces and projectiles in play.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "actors/base_hit_player_npc.h"
#include "engine/posix/posix_files.h"
#include "field/game_layer.h"
#include "tools/solve/level_run.h"
#include "tools/solve/solver.h"

namespace {

// Pieces in play and projectiles in flight per frame, averaged over the plan's play.
double Busyness(solve::LevelRun& run, const solve::Plan& plan) {
    run.Restart();
    long load = 0;
    size_t t = 0;
    while (run.outcome() == solve::Outcome::Running && run.frame() < run.totalTime()) {
        for (; t < plan.size() && plan[t].frame == run.frame(); ++t) {
            run.Tap(plan[t].x, plan[t].y);
        }
        run.Step();
        for (const auto& a : run.field().playerVec) {
            load += !a->isDead;
        }
        load += static_cast<long>(run.field().zdVec.size());
    }
    return static_cast<double>(load) / static_cast<double>(run.frame());
}

void BM_BusiestLevelFrames(benchmark::State& state) {
    std::string text;
    std::map<int, solve::Plan> plans;
    std::string error;
    if (!engine::readWholeFile(KIRNO_PLANS_FILE, text) ||
        !solve::ReadRecordedPlans(text, plans, error) || plans.empty()) {
        state.SkipWithError(("no recorded plans: " + error).c_str());
        return;
    }
    int busiest = 0;
    double most = -1;
    for (const auto& [level, plan] : plans) {
        solve::LevelRun probe(level, {KIRNO_LEVELS_DIR});
        const double b = Busyness(probe, plan);
        if (b > most) {
            most = b;
            busiest = level;
        }
    }
    solve::LevelRun run(busiest, {KIRNO_LEVELS_DIR});
    const solve::Plan& plan = plans[busiest];
    long frames = 0;
    for (auto _ : state) {
        const solve::PlayResult r = solve::Play(run, plan, run.totalTime());
        frames += r.endFrame + 1;
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel("level " + std::to_string(busiest));
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["pieces_per_frame"] = most;
}
BENCHMARK(BM_BusiestLevelFrames)->Unit(benchmark::kMillisecond);

}  // namespace
