/*
 * Checks the game's shared state object on a test engine: its start values, the picture frames it
 * registers, its saved records and the filling of a level's lists. state() builds the object on
 * its first call after StartEngine(), and building it registers the frames. Saved values reach the
 * fields through GetUserData and GetShengYin and go back to the store through SetUserData and
 * SaveShengYin. GetCurrGKData resets the counters and fills both lists from the level's two files.
 * currGK counts from 0 but the file numbers from 1, so level index 4 reads guanka5.json and
 * map5.json.
 */
#include "state/dan_li.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/engine.h"
#include "state/picture_list.h"
#include "state_test.h"

namespace {

using DanLiTest = testing_support::StateTest;

// Indexed by currGK. The values do not fall steadily: index 14 has 1750 and index 15 has 2050. The
// table is written out here and not taken from the state, so a changed time has to be changed in
// both places.
constexpr std::array<int, 24> kExpectedTimes = {3000, 2900, 2800, 2800, 2700, 2600, 2550, 2400,
                                                2300, 2100, 2000, 1900, 1900, 1800, 1750, 2050,
                                                2000, 1900, 1800, 1700, 1600, 1500, 1400, 1200};

// The store key of a level, counted from 0 like currGK: the last level's key is gkdata23, while
// its files carry the number 24.
std::string Record(int level) {
    return "gkdata" + std::to_string(level);
}

TEST_F(DanLiTest, SetUpStartsAtTheFirstLevelWithTheTimeTable) {
    DanLi& s = state();
    EXPECT_EQ(DanLi::GetDanLi(), &s);
    EXPECT_EQ(s.gkTime, kExpectedTimes);
    EXPECT_EQ(s.currGK, 0);
    EXPECT_EQ(s.shengYin, 0);
    EXPECT_FALSE(s.isPause);
    EXPECT_EQ(s.leftTime, 0);
    EXPECT_EQ(s.totalTime, 0);
    EXPECT_EQ(s.starCount, 0);
    EXPECT_EQ(s.gameResult, 0);
    EXPECT_TRUE(s.playerVoVec.empty());
    EXPECT_TRUE(s.caoPingVoVec.empty());
}

// The equal counts rule out extra frames and the loop rules out absent ones, so together they fix
// the exact set.
TEST_F(DanLiTest, RegistersEveryAnimationFrameAsItsWholePicture) {
    state();
    EXPECT_EQ(engine::spriteFrames().size(), pictures::AnimationFrames().size());
    for (const pictures::Animation& a : pictures::Animations()) {
        for (int n = a.first; n <= a.last; ++n) {
            const std::string name = a.frameFile(n);
            const pictures::Picture* picture = pictures::Find(name);
            // Stops the test here, because the picture's size is read through this pointer below.
            ASSERT_NE(picture, nullptr) << name << " is not a listed picture";
            const auto frame = engine::spriteFrames().get(name);
            ASSERT_TRUE(frame) << name;
            EXPECT_EQ(frame->file(), name);
            EXPECT_EQ(frame->rect(), (engine::Rect{0, 0, static_cast<float>(picture->width),
                                                   static_cast<float>(picture->height)}))
                << name;
        }
    }
    EXPECT_FALSE(engine::spriteFrames().get("hand0.png"));
    EXPECT_FALSE(engine::spriteFrames().get("bao21.png"));
    EXPECT_FALSE(engine::spriteFrames().get("npc3-0.png")) << "no animation shows it";
}

// The count of 0 has to be checked before state() is called again, since that call builds the new
// object and registers its frames. The 7 must not survive the change of engine.
TEST_F(DanLiTest, AfterResetANewEngineGetsItsOwnFramesAndAFreshState) {
    state().currGK = 7;
    StartEngine();
    EXPECT_EQ(engine::spriteFrames().size(), 0u);
    EXPECT_EQ(state().currGK, 0);
    EXPECT_EQ(engine::spriteFrames().size(), pictures::AnimationFrames().size());
}

// With an empty store every level reads as -1, which means locked, and then the first is raised to
// 0, which means open.
TEST_F(DanLiTest, FirstRunOpensOnlyTheFirstLevelWithSoundOn) {
    DanLi& s = state();
    s.GetUserData();
    s.GetShengYin();
    EXPECT_EQ(s.gkData[0], 0);
    for (int i = 1; i < 24; ++i) {
        EXPECT_EQ(s.gkData[i], -1) << i;
    }
    EXPECT_EQ(s.shengYin, 0);
    // Opening the first level is not saved by reading.
    EXPECT_TRUE(engine::store().all().empty());

    s.BoFangAnJian();
    const auto& calls = backend->audio().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, engine::AudioCall::Kind::PlayEffect);
    EXPECT_EQ(calls[0].file, "anniu.mp3");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[0].pitch, 1.0f);
    EXPECT_EQ(calls[0].pan, 0.0f);
    EXPECT_EQ(calls[0].gain, 1.0f);
}

// The locked first level is opened in memory alone.
TEST_F(DanLiTest, SavedRecordsAreReadAndALockedFirstLevelStillOpens) {
    engine::store().setInt(Record(0), -1);
    engine::store().setInt(Record(1), 3);
    engine::store().setInt(Record(2), 0);
    engine::store().setInt(Record(23), 2);
    engine::store().setInt(Record(24), 1);  // no such level: ignored
    DanLi& s = state();
    s.GetUserData();
    EXPECT_EQ(s.gkData[0], 0);
    EXPECT_EQ(s.gkData[1], 3);
    EXPECT_EQ(s.gkData[2], 0);
    EXPECT_EQ(s.gkData[3], -1);
    EXPECT_EQ(s.gkData[23], 2);
    // The default of 99 tells a record that still holds -1 from one that was removed.
    EXPECT_EQ(engine::store().getInt(Record(0), 99), -1);
}

TEST_F(DanLiTest, SetUserDataWritesAllRecordsForTheNextRun) {
    DanLi& s = state();
    s.GetUserData();
    s.gkData[0] = 3;
    s.gkData[1] = 0;
    s.gkData[23] = 1;
    s.SetUserData();
    const auto saved = engine::store().all();
    EXPECT_EQ(saved.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        ASSERT_EQ(saved.count(Record(i)), 1u) << i;
        EXPECT_EQ(saved.at(Record(i)), s.gkData[i]) << i;
    }
    // Overwrites the fields with a value that was not saved, so what is read next can have come
    // from the store alone.
    s.gkData.fill(-5);
    s.GetUserData();
    EXPECT_EQ(s.gkData[0], 3);
    EXPECT_EQ(s.gkData[1], 0);
    EXPECT_EQ(s.gkData[2], -1);
    EXPECT_EQ(s.gkData[23], 1);
}

TEST_F(DanLiTest, OnlySoundSettingZeroPlaysTheClick) {
    struct Case {
        bool stored;
        int value;
        bool clicks;
    };
    const Case cases[] = {
        {false, 0, true}, {true, 0, true}, {true, 1, false}, {true, 2, false}, {true, -1, false}};
    for (const Case& c : cases) {
        // A new engine for each case empties the list of audio calls; otherwise the second case
        // would count two clicks.
        StartEngine();
        if (c.stored) {
            engine::store().setInt("shengyin", c.value);
        }
        state().GetShengYin();
        EXPECT_EQ(state().shengYin, c.value);
        state().BoFangAnJian();
        EXPECT_EQ(backend->audio().calls().size(), c.clicks ? 1u : 0u) << "shengyin " << c.value;
    }
}

TEST_F(DanLiTest, SaveShengYinStoresTheSetting) {
    state().shengYin = 1;
    state().SaveShengYin();
    // The default is the opposite of the expected value here and below, so a setting that was not
    // stored fails the check.
    EXPECT_EQ(engine::store().getInt("shengyin", 0), 1);
    state().shengYin = 0;
    state().SaveShengYin();
    EXPECT_EQ(engine::store().getInt("shengyin", 1), 0);
}

// Each level's files name their level number in posx, so the test can see which were read.
void WriteLevel(const testing_support::TempDir& dir, int number, int pieces, int tiles) {
    // The comma goes before every item but the first, so a count of 0 gives a plain []. The
    // numbers are written as strings because the loader reads a bare number as 0.
    std::string text = "[";
    for (int i = 0; i < pieces; ++i) {
        text += std::string(i ? "," : "") + R"({"type":"0","posx":")" + std::to_string(number) +
                R"(","posy":"1","fangxiang":"-1"})";
    }
    dir.write("guanka" + std::to_string(number) + ".json", text + "]");
    text = "[";
    for (int i = 0; i < tiles; ++i) {
        text += std::string(i ? "," : "") + R"({"type":"2","posx":")" + std::to_string(number) +
                R"(","posy":"3"})";
    }
    dir.write("map" + std::to_string(number) + ".json", text + "]");
}

TEST_F(DanLiTest, GetCurrGKDataPreparesEachLevelFromItsOwnFiles) {
    for (int number = 1; number <= 24; ++number) {
        // The number of tiles runs 2, 3, 4, 1 and repeats, so a neighbouring level's map shows up
        // in the count as well as in posx.
        WriteLevel(levels, number, 2, number % 4 + 1);
    }
    DanLi& s = state();
    for (int gk = 0; gk < 24; ++gk) {
        s.currGK = gk;
        // Leftovers of an earlier game, which starting a level has to replace.
        s.leftTime = 5;
        s.starCount = 1;
        s.gameResult = 2;
        s.GetCurrGKData();
        EXPECT_EQ(s.leftTime, kExpectedTimes[gk]) << gk;
        EXPECT_EQ(s.totalTime, kExpectedTimes[gk]) << gk;
        EXPECT_EQ(s.starCount, 3);
        EXPECT_EQ(s.gameResult, 0);
        ASSERT_EQ(s.playerVoVec.size(), 2u) << gk;
        ASSERT_EQ(s.caoPingVoVec.size(), static_cast<size_t>((gk + 1) % 4 + 1)) << gk;
        EXPECT_EQ(s.playerVoVec[0]->posx, gk + 1);
        EXPECT_EQ(s.caoPingVoVec[0]->posx, gk + 1);
    }
    EXPECT_EQ(s.leftTime, 1200);
    EXPECT_TRUE(backend->logLines().empty());
}

TEST_F(DanLiTest, StartingTheSameLevelTwiceDoesNotDuplicateEntries) {
    WriteLevel(levels, 24, 3, 5);
    DanLi& s = state();
    s.currGK = 23;
    s.GetCurrGKData();
    // A clock that has run down must go back to the full 1200 when the level starts again.
    s.leftTime = 17;
    s.GetCurrGKData();
    EXPECT_EQ(s.leftTime, 1200);
    EXPECT_EQ(s.playerVoVec.size(), 3u);
    EXPECT_EQ(s.caoPingVoVec.size(), 5u);
}

TEST_F(DanLiTest, ALevelWithoutFilesLogsTwiceAndHasNoEntries) {
    // Level index 0 is loaded first, so both lists hold an entry that the failed load has to
    // clear. The time is still set from the table: index 4 gives 2700.
    WriteLevel(levels, 1, 1, 1);
    DanLi& s = state();
    s.GetCurrGKData();
    s.currGK = 4;
    s.GetCurrGKData();
    EXPECT_EQ(logCount("===="), 2);
    EXPECT_EQ(logCount("guanka5.json: not found in any resource folder"), 1);
    EXPECT_EQ(logCount("map5.json: not found in any resource folder"), 1);
    EXPECT_EQ(backend->logLines().size(), 4u);
    EXPECT_FALSE(s.levelReadable);
    EXPECT_TRUE(s.playerVoVec.empty());
    EXPECT_TRUE(s.caoPingVoVec.empty());
    EXPECT_EQ(s.leftTime, 2700);
}

}  // namespace
