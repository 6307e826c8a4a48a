// The game's 24 levels as shipped in resources/: they pass the linter, each recorded plan wins
// its level with three stars through the same session kirno-sim runs and still does when it
// starts three seconds late, doing nothing loses, and from level 4 on touching every piece at
// once does not win.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "actors/base_hit_player_npc.h"
#include "engine/posix/posix_files.h"
#include "field/game_layer.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"
#include "tools/lint/lint.h"
#include "tools/sim/sim.h"
#include "tools/solve/level_run.h"
#include "tools/solve/solver.h"

namespace {

constexpr int kLevels = 24;
constexpr int kFirstLaterLevel = 4;
// A player may look at the level this long before following its three-star plan.
constexpr int kLookingFrames = 180;

std::string SourceLevels() {
    return std::string(KIRNO_SOURCE_DIR) + "/resources";
}

const std::map<int, solve::Plan>& RecordedPlans() {
    static const std::map<int, solve::Plan> plans = [] {
        std::string text, error;
        std::map<int, solve::Plan> read;
        EXPECT_TRUE(engine::readWholeFile(KIRNO_PLANS_FILE, text)) << KIRNO_PLANS_FILE;
        EXPECT_TRUE(solve::ReadRecordedPlans(text, read, error)) << error;
        return read;
    }();
    return plans;
}

sim::Options LevelOptions(int level) {
    sim::Options o;
    o.resourceDirs = {SourceLevels()};
    o.level = level;
    return o;
}

struct Ending {
    std::string dialog;  // the result dialog, "" when the level was still running
    int savedStars = 0;  // the level's record after the play
    int gameResult = 0;
};

// Plays the level with its planned input until a result dialog opens, at most for the whole
// allowance and one frame more.
Ending PlayOut(const sim::Options& options) {
    sim::Session session(options);
    const DanLi& state = *DanLi::GetDanLi();
    const long limit = state.totalTime + 1;
    while (sim::CurrentDialog().empty() && session.FramesRun() < limit) {
        session.Step();
    }
    return {sim::CurrentDialog(), state.gkData[static_cast<size_t>(options.level - 1)],
            state.gameResult};
}

class Levels : public ::testing::TestWithParam<int> {};

TEST(LevelFiles, PassTheLinter) {
    lint::Options o;
    o.resourceDirs = {SourceLevels()};
    const std::vector<lint::Problem> problems = lint::CheckLevels(o);
    for (const lint::Problem& p : problems) {
        ADD_FAILURE() << lint::Describe(p);
    }
}

TEST(LevelFiles, EveryLevelHasARecordedPlan) {
    for (int level = 1; level <= kLevels; ++level) {
        EXPECT_TRUE(RecordedPlans().count(level)) << "level " << level;
    }
}

TEST_P(Levels, RecordedPlanWinsWithThreeStars) {
    const int level = GetParam();
    const auto plan = RecordedPlans().find(level);
    ASSERT_NE(plan, RecordedPlans().end());
    sim::Options o = LevelOptions(level);
    std::string error;
    std::vector<std::string> args = {"--level", std::to_string(level)};
    std::istringstream words(solve::TapArguments(plan->second));
    for (std::string w; words >> w;) {
        args.push_back(w);
    }
    auto parsed = sim::ParseOptions(args, error);
    ASSERT_TRUE(parsed) << error;
    o.inputs = parsed->inputs;
    const Ending end = PlayOut(o);
    EXPECT_EQ(end.dialog, "GameWinLayer") << "level " << level;
    EXPECT_EQ(end.savedStars, 3) << "level " << level;
}

TEST_P(Levels, RecordedPlanLeavesThreeSecondsToLook) {
    const int level = GetParam();
    const auto plan = RecordedPlans().find(level);
    ASSERT_NE(plan, RecordedPlans().end());
    solve::LevelRun run(level, {SourceLevels()});
    EXPECT_GE(solve::Slack(run, plan->second, 3), kLookingFrames) << "level " << level;
}

TEST_P(Levels, DoingNothingLoses) {
    const Ending end = PlayOut(LevelOptions(GetParam()));
    EXPECT_EQ(end.dialog, "GameLoseLayer");
    EXPECT_EQ(end.gameResult, 1) << "the time runs out";
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    return "level_" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(All, Levels, ::testing::Range(1, kLevels + 1), LevelName);

class LaterLevels : public ::testing::TestWithParam<int> {};

TEST_P(LaterLevels, TouchingEveryPieceAtOnceDoesNotWin) {
    const int level = GetParam();
    sim::Options o = LevelOptions(level);
    {
        // Where the touchable pieces stand, read from the play field the game builds.
        sim::Session look(o);
        auto* field = dynamic_cast<GameLayer*>(SceneManager::GetInteren()->currScene);
        ASSERT_NE(field, nullptr);
        for (const auto& piece : field->touchVec) {
            o.inputs.push_back(
                {launch::PlannedInput::Kind::Tap, 0, piece->positionX(), piece->positionY(), 0});
        }
    }
    ASSERT_FALSE(o.inputs.empty());
    const Ending end = PlayOut(o);
    EXPECT_NE(end.dialog, "GameWinLayer") << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(FromLevel4, LaterLevels, ::testing::Range(kFirstLaterLevel, kLevels + 1));

}  // namespace
