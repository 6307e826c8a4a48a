/*
 * Plays small levels from start to end and checks how they are won, lost, paused and left through
 * the dialogs. A test writes level files, launches the game, steps it frame by frame and taps at
 * fixed positions, then reads the outcome from the shared state, the store, the log and the
 * sounds. When a level ends, its result goes into the state and, for a win, into the store, and
 * the dialog's buttons lead to the next screen. Frames are the only clock, and a tap made through
 * the fixture also runs one, so expected times count it. Launch must come before anything that
 * reads or changes the state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/file_store.h"
#include "engine/posix/posix_files.h"
#include "props/explosion.h"
#include "props/teleporter.h"
#include "state/layer_manager.h"
#include "state/scene_manager.h"
#include "support/case_name.h"
#include "support/game_fixture.h"

namespace {

using Dialogs = testing_support::GameTest;

// Button positions in the 1280 by 720 design space, with y growing upwards: 1152 is 0.9 of 1280
// and 648 is 0.9 of 720. They have to follow the layout of the dialogs, or the taps miss.
constexpr engine::Vec2 kPause{1152, 648};
constexpr engine::Vec2 kPauseTitle{640, 432}, kPauseContinue{640, 324}, kPauseRestart{640, 216};
// The outer buttons lie evenly around the centre at 640: 166.4 to each side when won, 89.6 when
// lost.
constexpr engine::Vec2 kWinSelect{473.6f, 100.8f}, kWinNext{640, 100.8f},
    kWinReplay{806.4f, 100.8f};
constexpr engine::Vec2 kLoseSelect{550.4f, 100.8f}, kLoseReplay{729.6f, 100.8f};

// An enemy resting on a platform: nothing ends the level but the clock.
constexpr const char* kEnemyOnPlatform =
    R"([{"type":"5","posx":"640","posy":"400","fangxiang":"1"}])";
// Type "5" is a platform here and an enemy above, because pieces and map are two files with their
// own type numbers. WriteLevel takes the pieces first and the map second.
constexpr const char* kPlatform = R"([{"type":"5","posx":"640","posy":"300"}])";

// With no enemy to beat, the very first frame judges the level won. The option counts levels from
// 1, while gkData and the gkdata keys count from 0, so level 1 is gkdata0 and the level it unlocks
// is gkdata1.
TEST_F(Dialogs, ALevelWithoutEnemiesIsWonInItsFirstFrame) {
    WriteLevel(1, "[]", "[]");
    sim::Options o;
    o.level = 1;
    Launch(o);
    Frames(1);
    EXPECT_EQ(Dialog(), "GameWinLayer");
    EXPECT_TRUE(Logged("yingle"));
    EXPECT_TRUE(State().isPause);
    // 0 stands for a win and 1 for a loss, but a level in play also has 0, so this check proves a
    // win only together with the dialog.
    EXPECT_EQ(State().gameResult, 0);
    EXPECT_EQ(State().gkData[0], 3);
    EXPECT_EQ(State().gkData[1], 0) << "the next level is unlocked";
    // The default of -9 is no record the game uses here, so a key that was never stored cannot
    // pass for an open level (0) or a locked one (-1).
    EXPECT_EQ(engine::store().getInt("gkdata0", -9), 3);
    EXPECT_EQ(engine::store().getInt("gkdata1", -9), 0);
    EXPECT_FALSE(game->Backend().audio().isBackgroundMusicPlaying());
    EXPECT_EQ(Effects().back(), "shengli.mp3");
    Frames(5);
    // The clock starts at 3000 and the winning frame takes one off. The five frames after it must
    // take nothing.
    EXPECT_EQ(State().leftTime, 2999) << "the level stands still once ended";
}

struct WinCase {
    const char* name;
    int level;       // index
    int record;      // stored before the win
    int nextRecord;  // stored for the next level before the win
    int stars;       // earned by this play
    // recordAfter is the better of record and stars, nextAfter is nextRecord with a locked -1
    // raised to 0, and starsShown follows this play alone.
    int recordAfter, nextAfter, starsShown;
};

class WinRules : public Dialogs, public ::testing::WithParamInterface<WinCase> {};

// Skips the play itself: it launches to the title, sets the level and the stars by hand and adds
// the win dialog (kind 2), which is what applies the rules. A worse replay, with record 3 and 1
// star, keeps 3 in the state and the store but shows 1 in the dialog.
TEST_P(WinRules, StoreTheBestAndUnlockTheNext) {
    const WinCase& c = GetParam();
    sim::Options o;
    o.presets["gkdata" + std::to_string(c.level)] = c.record;
    // Index 23 is the last level, so there is no next record to prepare or to check.
    if (c.level < 23)
        o.presets["gkdata" + std::to_string(c.level + 1)] = c.nextRecord;
    Launch(o);
    Frames(1);
    // Set after Launch, which starts from the stored presets, and before the dialog is built,
    // which reads them.
    State().currGK = c.level;
    State().starCount = c.stars;
    auto* screen = SceneManager::GetInteren()->currScene;
    screen->addChild(LayerManager::GetInsten()->AddOneLayer(2), kDialogZOrder);
    EXPECT_EQ(State().gkData[c.level], c.recordAfter) << c.name;
    if (c.level < 23) {
        EXPECT_EQ(State().gkData[c.level + 1], c.nextAfter) << c.name;
    }
    EXPECT_EQ(engine::store().getInt("gkdata" + std::to_string(c.level), -9), c.recordAfter);
    const std::string json = game->StateJson();
    EXPECT_NE(json.find("\"dialogStars\": " + std::to_string(c.starsShown)), std::string::npos)
        << c.name << json;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinRules,
    ::testing::Values(WinCase{"first win, two stars", 0, 0, -1, 2, 2, 0, 2},
                      WinCase{"worse replay keeps the best", 4, 3, 2, 1, 3, 2, 1},
                      WinCase{"no stars still unlocks", 6, 0, -1, 0, 0, 0, 0},
                      WinCase{"level 23 unlocks 24", 22, 0, -1, 3, 3, 0, 3},
                      WinCase{"the last level unlocks nothing", 23, 1, 0, 2, 2, 0, 2}),
    testing_support::CaseName<WinCase>);

// The stars and the unlock of a win reach the save file in one replace, so a crash at any
// moment keeps all of the win or none of it: the backup left by the win is the file from
// before it, never a file with the stars and the next level still locked.
TEST_F(Dialogs, AWinIsSavedInOneWrite) {
    sim::Options o;  // the built-in level 1, won by its recorded plan
    // A real file is needed here, as the test compares the file's bytes and its backup.
    o.storeFile = levels.file("save.txt");
    o.presets = {{"gkdata0", 1}, {"gkdata1", -1}};
    o.level = 1;
    Launch(o);
    std::string before, after, backup;
    // before is read again ahead of each frame, so after the loop it holds the file as it stood
    // just before the winning frame. The limit of 1000 keeps a level that is never won from
    // hanging the test.
    for (int frame = 0; frame < 1000 && Dialog() != "GameWinLayer"; ++frame) {
        ASSERT_TRUE(engine::readWholeFile(o.storeFile, before));
        // Backend().tap only hands in the touch; the frame that handles it is the Frames(1) below.
        if (frame == 0)
            game->Backend().tap(240, 230);
        Frames(1);
    }
    ASSERT_EQ(Dialog(), "GameWinLayer");
    ASSERT_TRUE(engine::readWholeFile(o.storeFile, after));
    // A replace leaves the file it replaced as the backup. Had the win been saved in two steps,
    // the backup would hold the result of the first step and differ from before.
    ASSERT_TRUE(engine::readWholeFile(o.storeFile + ".bak", backup));
    EXPECT_EQ(engine::decodeStore(after)->at("gkdata0"), 3);
    EXPECT_EQ(engine::decodeStore(after)->at("gkdata1"), 0);
    EXPECT_EQ(backup, before) << "the win was written in more than one step";
}

// All three levels are empty, so each is won in the frame in which it starts. The tap on next
// therefore already ends with a new win dialog, whose buttons the following taps use.
TEST_F(Dialogs, WinButtonsLeadOn) {
    for (int i = 1; i <= 3; ++i)
        WriteLevel(i, "[]", "[]");
    sim::Options o;
    o.level = 1;
    Launch(o);
    Frames(1);
    Tap(kWinNext.x, kWinNext.y);
    EXPECT_EQ(Screen(), "GameLayer");
    EXPECT_EQ(State().currGK, 1);
    EXPECT_EQ(LayerManager::GetInsten()->currLayer != nullptr, true) << "won again at once";
    Tap(kWinReplay.x, kWinReplay.y);
    EXPECT_EQ(State().currGK, 1);
    EXPECT_EQ(Dialog(), "GameWinLayer");
    Tap(kWinSelect.x, kWinSelect.y);
    EXPECT_EQ(Screen(), "ChooseGKLayer");
}

// name becomes the test name, text is the content of the broken file, and reason is what the log
// must say after the path and a colon.
struct BrokenFile {
    std::string name;
    std::string text;
    std::string reason;
};

void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class BrokenLevel : public Dialogs, public ::testing::WithParamInterface<BrokenFile> {
  protected:
    // The lines that say why the level did not start, in order: the file's and the router's.
    void ExpectToldWhy(const std::string& file, int level) {
        // Searches from the start of the log and takes the first marker, so within one launch only
        // the first failure can be checked. The marker is followed by the file's line and then the
        // router's.
        const auto& lines = game->Backend().logLines();
        const auto found = std::find(lines.begin(), lines.end(), "====");
        ASSERT_NE(found, lines.end());
        ASSERT_LT(found + 2, lines.end());
        EXPECT_EQ(found[1], levels.path() + "/" + file + ": " + GetParam().reason);
        EXPECT_EQ(found[2],
                  "level " + std::to_string(level) + " cannot be played; showing the level select");
    }
};

// A level whose file cannot be read is never played: whichever way it is asked for, the level
// select shows instead, and nothing is won or saved.
TEST_P(BrokenLevel, NeverStartsAndIsNeverRecorded) {
    using namespace std::string_literals;
    // Level 1 gets the broken text as its pieces and level 2 as its map, so each text is tried in
    // both kinds of file.
    WriteLevel(1, GetParam().text, "[]");
    WriteLevel(2, "[]", GetParam().text);
    Launch();
    Frames(1);
    Tap(640, 144);     // start
    Tap(230.4f, 504);  // level 1
    EXPECT_EQ(Screen(), "ChooseGKLayer");
    // A few more frames, so that a win judged late would show too.
    Frames(5);
    EXPECT_EQ(Dialog(), "");
    ExpectToldWhy("guanka1.json", 1);
    EXPECT_EQ(State().gkData[0], 0);
    EXPECT_EQ(State().gkData[1], -1);
    EXPECT_EQ(engine::store().getInt("gkdata0", -9), -9) << "nothing saved";

    // The second way in: the launch option asks for the level directly, without the title or a tap
    // on a button.
    sim::Options o;
    o.level = 1;
    Launch(o);
    Frames(5);
    EXPECT_EQ(Screen(), "ChooseGKLayer");
    EXPECT_FALSE(Logged("yingle"));
    EXPECT_EQ(engine::store().getInt("gkdata0", -9), -9);

    // Won level 1, then the next one is broken.
    WriteLevel(1, "[]", "[]");
    // The third way in: level 1 is now good and won at once, and its next button leads to level 2,
    // whose map is still broken.
    Launch(o);
    Frames(1);
    ASSERT_EQ(Dialog(), "GameWinLayer");
    Tap(kWinNext.x, kWinNext.y);
    EXPECT_EQ(Screen(), "ChooseGKLayer");
    Frames(5);
    ExpectToldWhy("map2.json", 2);
    // The win of level 1 raised this record from -1 to 0. A level 2 that had started would have
    // been won as well, having no enemies, and would show stars here.
    EXPECT_EQ(State().gkData[1], 0) << "opened by the win, not won";
    EXPECT_EQ(engine::store().getInt("gkdata1", -9), 0);
}

// The NUL case passes its length of 3, since a string built from the bare literal would end before
// the NUL. A byte of 0xff can occur nowhere in UTF-8. FarOff is valid JSON and fits an int, so
// only the range check can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevel,
    ::testing::Values(
        BrokenFile{"Empty", "", "is empty"},
        BrokenFile{"NotJson", "pieces", "is not valid JSON in UTF-8 (kirno-lint shows where)"},
        BrokenFile{"Nul", std::string("[]\0", 3), "contains a NUL byte"},
        BrokenFile{"InvalidUtf8", "[{\"type\":\"\xff\"}]",
                   "is not valid JSON in UTF-8 (kirno-lint shows where)"},
        BrokenFile{"Unclosed", R"([{"type":"5","posx":"640","posy":"400"})",
                   "is not valid JSON in UTF-8 (kirno-lint shows where)"},
        BrokenFile{
            "FarOff", R"([{"type":"3","posx":"2147483647","posy":"400"}])",
            R"(entry 0: "posx" is 2147483647, outside the range -100000 to 100000 the game accepts)"}),
    [](const ::testing::TestParamInfo<BrokenFile>& p) { return p.param.name; });

// Index 23 has no successor, so the next button falls back to the level select and currGK must
// stay at 23 instead of moving past the last record.
TEST_F(Dialogs, NextOnTheLastLevelGoesToTheLevelSelect) {
    WriteLevel(24, "[]", "[]");
    sim::Options o;
    o.level = 24;
    o.presets["gkdata23"] = 0;
    Launch(o);
    Frames(1);
    Tap(kWinNext.x, kWinNext.y);
    EXPECT_EQ(Screen(), "ChooseGKLayer");
    EXPECT_EQ(State().currGK, 23);
}

// The loss comes in the frame that brings the clock to 0: after 1199 of 1200 frames one is left
// and no dialog shows, and the next frame ends the level.
TEST_F(Dialogs, TimeOutLosesAfterExactlyTotalTimeFrames) {
    WriteLevel(24, kEnemyOnPlatform, kPlatform);
    sim::Options o;
    o.level = 24;  // 1200 frames
    Launch(o);
    Frames(1199);
    EXPECT_EQ(Dialog(), "");
    EXPECT_EQ(State().leftTime, 1);
    Frames(1);
    EXPECT_EQ(Dialog(), "GameLoseLayer");
    EXPECT_EQ(State().gameResult, 1);
    EXPECT_EQ(State().starCount, 0);
    EXPECT_TRUE(Logged("shule"));
    EXPECT_EQ(Effects().back(), "shibai.mp3");
    Frames(10);
    // The clock must stop at 0 and not run below it behind the dialog.
    EXPECT_EQ(State().leftTime, 0);
    const std::string json = game->StateJson();
    EXPECT_NE(json.find("\"timeBar\": 0, \"litStars\": 0"), std::string::npos) << json;

    Tap(kLoseReplay.x, kLoseReplay.y);  // the new level runs its first frame in this one
    EXPECT_EQ(Screen(), "GameLayer");
    EXPECT_EQ(State().leftTime, 1199);
    EXPECT_EQ(State().gameResult, 0);
    // Level 24 was started by the option while its record was still locked, and the record stays
    // so.
    EXPECT_EQ(State().gkData[23], -1) << "losing stores nothing";
}

struct StarCase {
    // The total time in frames, then the lowest time left at which three, two and one stars are
    // still lit.
    int total, threeDownTo, twoDownTo, oneDownTo;
};

class StarThresholds : public Dialogs, public ::testing::WithParamInterface<StarCase> {};

// Steps through nearly the whole allowance and notes for each star count the last time at which it
// was seen. As the clock only falls, the last time is also the lowest.
TEST_P(StarThresholds, FollowTheBar) {
    const StarCase& c = GetParam();
    WriteLevel(1, kEnemyOnPlatform, kPlatform);
    sim::Options o;
    o.level = 1;
    Launch(o);
    // Both are replaced before the first frame, so the bar starts full at the case's own total.
    State().leftTime = State().totalTime = c.total;
    // Indexed by star count from 0 to 3. A count that never shows keeps -1 and fails its check.
    std::vector<int> lastAt(4, -1);
    // Stops with one frame left, since the next one would end the level and set the stars to 0.
    for (int f = 0; f < c.total - 1; ++f) {
        Frames(1);
        lastAt[static_cast<size_t>(State().starCount)] = State().leftTime;
    }
    EXPECT_EQ(lastAt[3], c.threeDownTo);
    EXPECT_EQ(lastAt[2], c.twoDownTo);
    EXPECT_EQ(lastAt[1], c.oneDownTo);
}

// 74, 41 and 8 per cent of the total: 2220, 1230 and 240 of 3000, and 888, 492 and 96 of 1200.
INSTANTIATE_TEST_SUITE_P(Cases, StarThresholds,
                         ::testing::Values(StarCase{3000, 2220, 1230, 240},
                                           StarCase{1200, 888, 492, 96}));

// Every level's own allowance: the stars change where the bar crosses 74, 41 and 8 per cent
// exactly, with no rounding slip at any of them.
TEST_F(Dialogs, StarThresholdsHoldForEveryLevelsAllowance) {
    for (int number = 1; number <= 24; ++number) {
        WriteLevel(number, kEnemyOnPlatform, kPlatform);
        sim::Options o;
        o.level = number;
        o.presets["gkdata" + std::to_string(number - 1)] = 0;
        Launch(o);
        const int total = State().totalTime;
        // A percentage of the total rounded up in whole numbers, which is the lowest whole time
        // not under the threshold. For 1200 at 41 per cent, 49299 / 100 gives 492; a total of 150
        // would give 6249 / 100 = 62, where the exact value is 61.5. Integers keep floating point
        // errors out of the expected value.
        const auto lowestWith = [total](int percent) { return (percent * total + 99) / 100; };
        std::vector<int> lastAt(4, -1);
        for (int f = 0; f < total - 1; ++f) {
            Frames(1);
            lastAt[static_cast<size_t>(State().starCount)] = State().leftTime;
        }
        EXPECT_EQ(lastAt[3], lowestWith(74)) << "level " << number;
        EXPECT_EQ(lastAt[2], lowestWith(41)) << "level " << number;
        EXPECT_EQ(lastAt[1], lowestWith(8)) << "level " << number;
        // The one frame left out of the loop uses up the clock and must end the level.
        Frames(1);
        EXPECT_EQ(Dialog(), "GameLoseLayer") << "level " << number;
        EXPECT_EQ(State().gameResult, 1);
    }
}

TEST_F(Dialogs, PauseStopsTheClockAndBlocksTouchesUntilContinue) {
    WriteLevel(1, kEnemyOnPlatform, kPlatform);
    sim::Options o;
    o.level = 1;
    Launch(o);
    Frames(10);
    Tap(kPause.x, kPause.y);
    EXPECT_EQ(Dialog(), "GamePauseLayer");
    EXPECT_TRUE(State().isPause);
    // Read only after the tap has run its frame, so the checks below do not depend on whether that
    // frame still counted.
    const int left = State().leftTime;
    Frames(30);
    Tap(kPause.x, kPause.y);  // the dialog takes it
    EXPECT_EQ(State().leftTime, left);
    Tap(kPauseContinue.x, kPauseContinue.y);  // the frame step after the touch runs again
    EXPECT_EQ(Dialog(), "");
    EXPECT_FALSE(State().isPause);
    // Exactly one frame has passed since the dialog closed, so a larger drop would mean that
    // paused frames were made up for.
    EXPECT_EQ(State().leftTime, left - 1);

    Tap(kPause.x, kPause.y);
    Tap(kPauseRestart.x, kPauseRestart.y);
    EXPECT_EQ(Screen(), "GameLayer");
    // Restarting fills the clock to 3000 again, and the tap's own frame takes the first one off.
    EXPECT_EQ(State().leftTime, 2999);
    Tap(kPause.x, kPause.y);
    Tap(kPauseTitle.x, kPauseTitle.y);
    EXPECT_EQ(Screen(), "StartLayer");
    EXPECT_EQ(game->Backend().audio().musicFile(), "startmusic.mp3");
}

// The file of the picture a sprite shows, or "-" for a sprite without one, so that it can still be
// compared.
std::string FrameName(const engine::Sprite& sprite) {
    return sprite.spriteFrame() ? sprite.spriteFrame()->file() : "-";
}

// What a player could see of the play field after a frame: every piece and effect.
std::string FieldPicture(GameLayer& field) {
    std::string out = std::to_string(DanLi::GetDanLi()->leftTime);
    for (const auto& a : field.playerVec) {
        out += " | " + std::to_string(a->positionX()) + "," + std::to_string(a->positionY()) +
               " s" + std::to_string(a->state) + (a->isDead ? " dead" : "") +
               (a->isVisible() ? "" : " hidden") + " " + FrameName(*a);
    }
    for (const auto& e : field.teXiaoVec)
        out += " | effect " + FrameName(*e) + (e->isFinished ? " done" : "");
    return out;
}

// A bomb whose fuse ends 72 frames after its touch knocks the enemy beside it off the platform;
// the win comes while the blast still burns, and the blast ends behind the win dialog.
TEST_F(Dialogs, APauseFreezesThePiecesAndThePlayEndsAsWithoutIt) {
    const auto level = testing_support::LevelBuilder()
                           .Tile(0, 640, 300)
                           .Tile(0, 780, 300)
                           .Piece(testing_support::kBombPiece, 640, 370)
                           .Piece(testing_support::kEnemyPiece, 780, 372);
    // The pause at frame 60 falls while the fuse is still burning, so timers, movement and the
    // blast all have to carry on correctly afterwards.
    constexpr int kPausedAt = 60, kContinuedAt = 200, kFrames = 400;
    // Plays the level with the same inputs each time, with or without the pause. Touches are
    // handed in before Step, so they are handled in that same frame.
    auto play = [&](bool pause) {
        Play(level);
        std::vector<std::string> pictures;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == 0)
                game->Backend().tap(640, 370);
            if (pause && frame == kPausedAt)
                game->Backend().tap(kPause.x, kPause.y);
            if (pause && frame == kContinuedAt)
                game->Backend().tap(kPauseContinue.x, kPauseContinue.y);
            game->Step();
            // The pause dialog is left out of the picture, as it is the one difference expected
            // between the plays; the name of any other dialog is kept.
            const std::string dialog = Dialog();
            pictures.push_back(FieldPicture(Field()) +
                               (dialog.empty() || dialog == "GamePauseLayer" ? "" : " " + dialog));
        }
        return pictures;
    };
    const std::vector<std::string> straight = play(false);
    const std::vector<std::string> paused = play(true);
    // 140 frames of standstill, so frame 200 of the paused play must match frame 60 of the
    // straight one, and frame 399 must match 259.
    constexpr int kPauseFrames = kContinuedAt - kPausedAt;
    // Makes sure that the win lies within the first 260 frames, the part of the straight play that
    // the paused one is compared with.
    ASSERT_NE(straight[200].find("GameWinLayer"), std::string::npos) << straight[200];
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame < kPausedAt) {
            EXPECT_EQ(paused[frame], straight[frame]) << "frame " << frame;
        } else if (frame < kContinuedAt) {
            // The frame that handles the pause tap already moves nothing, so the frozen picture is
            // that of frame 59.
            EXPECT_EQ(paused[frame], straight[kPausedAt - 1]) << "frozen in frame " << frame;
        } else {
            EXPECT_EQ(paused[frame], straight[frame - kPauseFrames]) << "frame " << frame;
        }
    }
    EXPECT_NE(straight.back().find("dead hidden"), std::string::npos)
        << "the blast finished behind the win dialog: " << straight.back();
}

// The pause comes in the frame the level is won: the win is judged all the same, and what moves
// by itself goes on behind both dialogs.
TEST_F(Dialogs, AWinInThePausedFrameLetsTheFieldRunOnBehindTheDialogs) {
    // The only piece is of type 99, which is the door read below and not an enemy, so the level
    // counts as won in its first frame.
    WriteLevel(1, R"([{"type":"99","posx":"640","posy":"370","fangxiang":"1"}])", kPlatform);
    sim::Options o;
    o.level = 1;
    Launch(o);
    Tap(kPause.x, kPause.y);  // in the level's first frame, which finds it won
    EXPECT_TRUE(Logged("yingle"));
    ASSERT_EQ(Field().chuanSongVec.size(), 1u);
    const engine::Sprite& door = *Field().chuanSongVec[0];
    const std::string before = FrameName(door);
    // If the animation loops, the number of frames must not be a whole cycle, or the door would
    // show the same picture again.
    Frames(12);
    EXPECT_NE(FrameName(door), before) << "the door's animation is not frozen";
}

TEST_F(Dialogs, LoseSelectShowsTheLevelSelect) {
    WriteLevel(24, kEnemyOnPlatform, kPlatform);
    sim::Options o;
    o.level = 24;
    Launch(o);
    // The whole allowance of level 24, so the lose dialog is up when the tap comes.
    Frames(1200);
    Tap(kLoseSelect.x, kLoseSelect.y);
    EXPECT_EQ(Screen(), "ChooseGKLayer");
    // Leaving through a dialog button must also clear the factory's pointer to that dialog, which
    // went with the old screen.
    EXPECT_EQ(LayerManager::GetInsten()->currLayer, nullptr);
}

}  // namespace
