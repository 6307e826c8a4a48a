// The plan search: it finds wins that need waiting, says when there is none, writes plans that
// kirno-sim replays to the same win, gives the same plans in jobs on threads, and reports how
// late each plan can start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "field/game_layer.h"
#include "state/dan_li.h"
#include "support/case_name.h"
#include "support/level_builder.h"
#include "support/pictures.h"
#include "tools/sim/sim.h"
#include "tools/solve/level_run.h"
#include "tools/solve/report.h"

namespace {

using testing_support::LevelBuilder;

// A walker facing an armoured hopper: a bump only knocks the hopper away once its armour has
// come off at the top of its first hop, so touching the walker at once loses the level.
LevelBuilder WaitForTheArmour() {
    LevelBuilder b;
    b.Tile(5, 400, 160)
        .Piece(testing_support::kWalkerPiece, 200, LevelBuilder::RestingY(160), 1)
        .Piece(testing_support::kHopperPiece, 500, LevelBuilder::RestingY(160, 124), -1);
    return b;
}

// A walker that can only walk off its platform, and an enemy on another one.
LevelBuilder NoWayOver() {
    LevelBuilder b;
    b.Tile(1, 200, 160)
        .Tile(1, 900, 160)
        .Piece(testing_support::kWalkerPiece, 200, LevelBuilder::RestingY(160), -1)
        .Piece(testing_support::kEnemyPiece, 900, LevelBuilder::RestingY(160, 124), -1);
    return b;
}

// A walker facing an enemy: nothing runs on a timer.
LevelBuilder WalkIntoTheEnemy() {
    LevelBuilder b;
    b.Tile(5, 400, 160)
        .Piece(testing_support::kWalkerPiece, 200, LevelBuilder::RestingY(160), 1)
        .Piece(testing_support::kEnemyPiece, 640, LevelBuilder::RestingY(160, 124), -1);
    return b;
}

// WaitForTheArmour beside a second walker facing a plain enemy: that walker may set off at any
// time until its enemy would fall after the hopper.
LevelBuilder OneWaitsOneDoesNot() {
    LevelBuilder b = WaitForTheArmour();
    b.Tile(5, 400, 400)
        .Piece(testing_support::kWalkerPiece, 200, LevelBuilder::RestingY(400), 1)
        .Piece(testing_support::kEnemyPiece, 640, LevelBuilder::RestingY(400, 124), -1);
    return b;
}

solve::Plan PlanOf(const solve::LevelReport& r) {
    solve::Plan plan;
    std::string error;
    EXPECT_TRUE(solve::ParseTapArguments(r.taps, plan, error)) << error;
    return plan;
}

solve::Options OptionsFor(const testing_support::TempDir& dir, std::vector<int> levels) {
    solve::Options o;
    o.levels = std::move(levels);
    o.resourceDirs = {dir.path()};
    return o;
}

TEST(Solver, FindsAWinThatNeedsWaitingAndKirnoSimReplaysIt) {
    testing_support::TempDir dir;
    WaitForTheArmour().WriteTo(dir, 1);
    const solve::LevelReport r = solve::SolveLevel(1, OptionsFor(dir, {1}));
    ASSERT_TRUE(r.won) << solve::Describe(r);
    EXPECT_EQ(r.stars, 3);
    ASSERT_EQ(r.touches, 1);
    solve::Plan plan;
    std::string error;
    ASSERT_TRUE(solve::ParseTapArguments(r.taps, plan, error)) << error;
    EXPECT_GT(plan[0].frame, 150) << "the armour is still on before then";

    std::vector<std::string> args = {"--resources", dir.path(), "--level",
                                     "1",           "--frames", std::to_string(r.endFrame + 1)};
    std::istringstream words(r.taps);
    for (std::string w; words >> w;) {
        args.push_back(w);
    }
    const auto options = sim::ParseOptions(args, error);
    ASSERT_TRUE(options) << error;
    sim::Session session(*options);
    for (int f = 0; f < r.endFrame; ++f) {
        session.Step();
    }
    EXPECT_EQ(sim::CurrentDialog(), "") << "won one frame early";
    session.Step();
    EXPECT_EQ(sim::CurrentDialog(), "GameWinLayer");
    EXPECT_EQ(DanLi::GetDanLi()->gkData[0], 3);
}

TEST(Solver, SaysSoWhenNoPlanWins) {
    testing_support::TempDir dir;
    NoWayOver().WriteTo(dir, 1);
    std::ostringstream out;
    EXPECT_EQ(solve::Run(OptionsFor(dir, {1}), out), 1);
    EXPECT_EQ(out.str().rfind("level 1: no win found (", 0), 0u) << out.str();
    EXPECT_EQ(out.str().find("kirno-sim"), std::string::npos) << out.str();
}

TEST(Solver, FindsNoWinInALevelThatCannotBeRead) {
    testing_support::TempDir dir;
    dir.write("guanka1.json", "[");
    dir.write("map1.json", "[]");
    std::ostringstream out;
    EXPECT_EQ(solve::Run(OptionsFor(dir, {1}), out), 1);
    EXPECT_EQ(out.str().rfind("level 1: no win found (", 0), 0u) << out.str();
}

TEST(Solver, JobsOnThreadsFindTheSamePlansInLevelOrder) {
    testing_support::TempDir dir;
    WaitForTheArmour().WriteTo(dir, 3);
    NoWayOver().WriteTo(dir, 1);
    LevelBuilder quick;
    quick.Tile(5, 400, 160)
        .Piece(testing_support::kWalkerPiece, 200, LevelBuilder::RestingY(160), 1)
        .Piece(testing_support::kEnemyPiece, 640, LevelBuilder::RestingY(160, 124), -1);
    quick.WriteTo(dir, 2);

    solve::Options o = OptionsFor(dir, {3, 1, 2});
    const std::vector<solve::LevelReport> alone = solve::SolveLevels(o);
    ASSERT_EQ(alone.size(), 3u);
    const bool won[] = {true, false, true};
    // Two jobs solve two levels at once; more than the levels also play one level's plays side
    // by side.
    for (int jobs : {2, 3, 7}) {
        o.jobs = jobs;
        const std::vector<solve::LevelReport> together = solve::SolveLevels(o);
        ASSERT_EQ(together.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("level " + std::to_string(o.levels[i]) + ", jobs " + std::to_string(jobs));
            EXPECT_EQ(together[i].level, o.levels[i]);
            EXPECT_EQ(together[i].won, won[i]);
            EXPECT_EQ(together[i].taps, alone[i].taps);
            EXPECT_EQ(together[i].endFrame, alone[i].endFrame);
            EXPECT_EQ(together[i].slack, alone[i].slack);
            EXPECT_EQ(together[i].plays, alone[i].plays);
            EXPECT_EQ(together[i].frames, alone[i].frames);
        }
    }
}

TEST(Solver, AShippedLevelSolvedOnAnyNumberOfThreadsGivesTheSameReport) {
    // Level 23 searches longest, and its plan is put off and loosened at length.
    solve::Options o;
    o.levels = {23};
    // The shipped levels, among the built-in resources.
    const solve::LevelReport one = solve::SolveLevel(23, o);
    ASSERT_TRUE(one.won);
    for (int threads : {2, 5}) {
        solve::Crew crew(o.resourceDirs);
        std::vector<std::thread> helpers;
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back([&crew] { crew.help(); });
        const solve::LevelReport many = solve::SolveLevel(23, o, &crew);
        crew.finish();
        for (std::thread& t : helpers)
            t.join();
        SCOPED_TRACE(std::to_string(threads) + " threads");
        EXPECT_EQ(many.taps, one.taps);
        EXPECT_EQ(many.stars, one.stars);
        EXPECT_EQ(many.endFrame, one.endFrame);
        EXPECT_EQ(many.slack, one.slack);
        EXPECT_EQ(many.plays, one.plays);
        EXPECT_EQ(many.frames, one.frames);
    }
}

TEST(Solver, ReportsTheLatestFrameThePlanCanStartIn) {
    testing_support::TempDir dir;
    WalkIntoTheEnemy().WriteTo(dir, 1);
    const solve::LevelReport r = solve::SolveLevel(1, OptionsFor(dir, {1}));
    ASSERT_TRUE(r.won) << solve::Describe(r);
    const solve::Plan plan = PlanOf(r);
    ASSERT_EQ(plan.size(), 1u);

    solve::LevelRun run(1, {dir.path()});
    // With nothing on a timer, a later start only makes the same win later, until the third
    // star goes.
    const int lastFrame = solve::LastFrameWithStars(run, 3);
    EXPECT_EQ(r.slack, plan[0].frame + lastFrame - r.endFrame);
    EXPECT_EQ(r.lateBy, r.slack - plan[0].frame);
    EXPECT_EQ(solve::Slack(run, plan, 3), r.slack);
    EXPECT_NE(
        solve::Describe(r).find("slack: starts as late as frame " + std::to_string(r.slack) + " ("),
        std::string::npos)
        << solve::Describe(r);

    // A plan that never wins has no slack.
    EXPECT_EQ(solve::Slack(run, {{0, -1, 1000, 500}}, 3), -1);
}

// A run reads the level's files when it is made and plays that level on every restart, even
// when the files change under it (an editor saving over them while a solve runs).
TEST(Solver, RunPlaysTheLevelAsItWasReadWhenMade) {
    testing_support::TempDir dir;
    WalkIntoTheEnemy().WriteTo(dir, 1);
    const solve::LevelReport r = solve::SolveLevel(1, OptionsFor(dir, {1}));
    ASSERT_TRUE(r.won) << solve::Describe(r);
    const solve::Plan plan = PlanOf(r);

    solve::LevelRun run(1, {dir.path()});
    ASSERT_TRUE(run.opened());
    const size_t pieces = run.field().touchVec.size();
    OneWaitsOneDoesNot().WriteTo(dir, 1);
    for (int play = 0; play < 2; ++play) {
        const solve::PlayResult p = solve::Play(run, plan, run.totalTime());
        EXPECT_EQ(p.outcome, solve::Outcome::Won);
        EXPECT_EQ(p.endFrame, r.endFrame);
        EXPECT_EQ(run.field().touchVec.size(), pieces);
    }
}

TEST(Solver, PutsOffATouchThatOnlyHasToComeBeforeTheWin) {
    testing_support::TempDir dir;
    OneWaitsOneDoesNot().WriteTo(dir, 1);
    const solve::LevelReport r = solve::SolveLevel(1, OptionsFor(dir, {1}));
    ASSERT_TRUE(r.won) << solve::Describe(r);
    EXPECT_EQ(r.stars, 3);
    const solve::Plan plan = PlanOf(r);
    ASSERT_EQ(plan.size(), 2u);
    // The free walker is touched as late as the hopper's fall allows, not in the first frame:
    // the plan, and so the player, can start later.
    EXPECT_GT(plan[0].frame, 100) << r.taps;

    solve::LevelRun run(1, {dir.path()});
    solve::Plan early = plan;
    early[0].frame = 0;
    EXPECT_GT(r.slack, solve::Slack(run, early, 3)) << r.taps;
}

// An edit in the editor stops its solve; one made while the winning plan is being polished
// (putting touches off, loosening the plan) must not wait for the polishing to end.
TEST(Solver, AStopWhileTheWinningPlanIsPolishedGivesUpAtOnce) {
    testing_support::TempDir dir;
    OneWaitsOneDoesNot().WriteTo(dir, 1);
    solve::LevelRun run(1, {dir.path()});
    const solve::SolveResult full = solve::Solve(run);
    ASSERT_EQ(full.result.outcome, solve::Outcome::Won);

    // During the search each question comes right after the progress is told; the first one
    // without it comes once the search has ended, and the next ones from the polishing.
    solve::SearchLimits limits;
    bool told = false;
    int untold = 0;
    limits.onPlays = [&told](long) { told = true; };
    limits.stop = [&told, &untold] {
        const bool polishing = !told && ++untold > 1;
        told = false;
        return polishing;
    };
    const solve::SolveResult stopped = solve::Solve(run, limits);
    EXPECT_NE(stopped.result.outcome, solve::Outcome::Won);
    EXPECT_TRUE(stopped.plan.empty());
    EXPECT_EQ(stopped.slack, -1);
    EXPECT_EQ(untold, 2) << "the polishing went on after it was told to stop";
    EXPECT_LT(stopped.plays, full.plays);
}

TEST(RecordedPlans, ReadBackAsTheyAreWritten) {
    const solve::Plan plan = {{0, 1, 200, 270}, {95, 0, 640.4f, 470.6f}};
    EXPECT_EQ(solve::TapArguments(plan), "--tap 0:200,270 --tap 95:640,471");

    std::map<int, solve::Plan> plans;
    std::string error;
    ASSERT_TRUE(solve::ReadRecordedPlans(
        "# comment\n\n7 --tap 0:200,270 --tap 95:640,471\n 3 --tap 12:1,2\n", plans, error))
        << error;
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(solve::TapArguments(plans[7]), "--tap 0:200,270 --tap 95:640,471");
    EXPECT_EQ(plans[3][0].frame, 12);

    EXPECT_FALSE(solve::ReadRecordedPlans("1 --tap 0:1,1\n25 --tap 0:1,1\n", plans, error));
    EXPECT_EQ(error, "line 2: expected a level number from 1 to 24");
    EXPECT_FALSE(solve::ReadRecordedPlans("4 --key 3:27\n", plans, error));
    EXPECT_EQ(error, "line 1: a plan holds only --tap options");
}

struct ArgsCase {
    std::string name;
    std::vector<std::string> args;
    std::string error;  // "" when the arguments are good
};

void PrintTo(const ArgsCase& c, std::ostream* os) {
    *os << c.name;
}

class SolveArguments : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(SolveArguments, AreCheckedWithAMessage) {
    const ArgsCase& c = GetParam();
    std::string error;
    const auto o = solve::ParseOptions(c.args, error);
    EXPECT_EQ(o.has_value(), c.error.empty()) << error;
    EXPECT_EQ(error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveArguments,
    ::testing::Values(
        ArgsCase{"one level", {"--level", "5"}, ""},
        ArgsCase{"all levels at once", {"--all", "--jobs", "2", "--plays", "100"}, ""},
        ArgsCase{"no level", {"--jobs", "2"}, "say which level to solve: --level N or --all"},
        ArgsCase{
            "level 25", {"--level", "25"}, "--level expects a level number from 1 to 24, not '25'"},
        ArgsCase{"a missing value", {"--level"}, "--level needs a value"},
        ArgsCase{"a number with a space before it",
                 {"--level", " 3"},
                 "--level expects a level number from 1 to 24, not ' 3'"},
        ArgsCase{
            "no jobs", {"--all", "--jobs", "0"}, "--jobs expects a count from 1 to 256, not '0'"},
        ArgsCase{"an unknown option", {"--all", "--fast"}, "unknown option '--fast'"}),
    testing_support::CaseName<ArgsCase>);

}  // namespace
