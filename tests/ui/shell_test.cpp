/*
 * Plays the game headless from the title through the level select, the quit dialog and the play
 * field, and checks which screen and dialog are up, what was heard and what was saved. Each test
 * launches a game and runs a frame before it touches anything, then taps at design positions. The
 * screen router, the dialog factory, the store and the director are reached through global
 * accessors, so the tests can look behind the screen at what these hold. Recorded sounds pile up
 * over a run, so a test forgets them just before the step whose sounds it checks.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "state/layer_manager.h"
#include "state/scene_manager.h"
#include "support/game_fixture.h"

namespace {

using Shell = testing_support::GameTest;

// Design positions of the buttons a player touches.
constexpr engine::Vec2 kTitleExit{320, 144}, kTitleStart{640, 144}, kTitleSound{960, 144};
// In the 1280 by 720 design, 512 and 768 are 0.4 and 0.6 of the width, and 273.6 is 0.38 of the
// height.
constexpr engine::Vec2 kQuitNo{512, 273.6f}, kQuitYes{768, 273.6f};
constexpr engine::Vec2 kBack{1152, 648};

// Takes the index from 0, six buttons to a row, with y falling by 125 from row to row. Index 8 is
// column 2 of row 1: x = 230.4 + 320 = 550.4 and y = 504 - 125 = 379.
engine::Vec2 LevelButton(int index) {
    return {230.4f + 160.0f * static_cast<float>(index % 6),
            504.0f - 125.0f * static_cast<float>(index / 6)};
}

TEST_F(Shell, FirstLaunchShowsTheTitleWithMusicAndOnlyLevelOneOpen) {
    Launch();
    Frames(1);
    EXPECT_EQ(Screen(), "StartLayer");
    // A record of 0 is a level open but not yet won, -1 a locked one.
    EXPECT_EQ(State().gkData[0], 0);
    for (int i = 1; i < 24; ++i)
        EXPECT_EQ(State().gkData[i], -1) << i;
    EXPECT_EQ(State().shengYin, 0);
    const auto& audio = game->Backend().audio();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "startmusic.mp3");
    EXPECT_TRUE(audio.musicLoops());
    // The default of -5 tells a saved 0 from a key that was never written.
    EXPECT_EQ(engine::store().getInt("shengyin", -5), 0) << "arriving saves the setting";
    EXPECT_EQ(engine::director().view()->title(), "KIRNO");
    EXPECT_EQ(engine::director().designSize(), (engine::Size{1280, 720}));
    EXPECT_EQ(engine::director().animationInterval(), 1.0 / 60.0);
}

TEST_F(Shell, StartBackExitNoYesGoWhereTheySay) {
    Launch();
    Frames(1);
    Tap(kTitleStart.x, kTitleStart.y);
    EXPECT_EQ(Screen(), "ChooseGKLayer");
    EXPECT_FALSE(game->Backend().audio().isBackgroundMusicPlaying()) << "the level select stops it";
    // The tap on start has clicked already; without this the check on the back button would find
    // that click.
    ForgetSounds();
    Tap(kBack.x, kBack.y);
    EXPECT_EQ(Screen(), "StartLayer");
    EXPECT_EQ(Effects(), (std::vector<std::string>{})) << "the back button does not click";

    Tap(kTitleExit.x, kTitleExit.y);
    EXPECT_EQ(Dialog(), "GameOutLayer");
    Tap(kTitleStart.x, kTitleStart.y);  // under the dialog: absorbed
    EXPECT_EQ(Screen(), "StartLayer");
    EXPECT_EQ(Dialog(), "GameOutLayer");
    Tap(kQuitNo.x, kQuitNo.y);
    EXPECT_EQ(Dialog(), "");
    // The factory's own pointer must be cleared too, not only the dialog taken off the screen.
    EXPECT_EQ(LayerManager::GetInsten()->currLayer, nullptr);
    Tap(kTitleExit.x, kTitleExit.y);
    ForgetSounds();
    Tap(kQuitYes.x, kQuitYes.y);
    EXPECT_TRUE(engine::director().hasEnded());
    EXPECT_EQ(Effects(), (std::vector<std::string>{"anniu.mp3"}));
}

// The router's current screen is owned by its scene: once the scene goes, the router must
// not hand keys to what was freed.
TEST_F(Shell, TheRouterForgetsAScreenWhoseSceneIsReleased) {
    Launch();
    Frames(1);
    SceneManager* router = SceneManager::GetInteren();
    {
        // Building a scene makes its screen the router's current one at once, though the title is
        // still running. This Ref is the scene's only owner, so the closing brace releases it.
        engine::Ref<engine::Scene> unshown = router->ChangedScene(1);
        EXPECT_EQ(Screen(), "StartLayer");
        EXPECT_NE(router->currScene, nullptr);
    }
    EXPECT_EQ(router->currScene, nullptr) << "a scene built and never shown is gone";
    // Nothing is checked after the call: the test is that the key finds no screen and returns.
    router->setSceneDownKey(engine::keys::Back);

    engine::director().replaceScene(router->ChangedScene(0));
    Frames(1);
    Tap(kTitleExit.x, kTitleExit.y);
    Tap(kQuitYes.x, kQuitYes.y);
    ASSERT_TRUE(engine::director().hasEnded());
    // The game has ended, and one more frame lets the running scene be released before the router
    // is asked again.
    Frames(1);
    EXPECT_EQ(router->currScene, nullptr) << "the title screen went when the game ended";
    router->setSceneDownKey(engine::keys::Back);
    router->setSceneUpKey(engine::keys::Back);
}

// The router and the dialog factory build what the game hands them; a kind it has no screen
// or dialog of gives nothing, and leaves neither naming a screen or dialog.
TEST_F(Shell, KindsWithoutAScreenOrDialogGiveNothing) {
    Launch();
    Frames(1);
    SceneManager* router = SceneManager::GetInteren();
    for (int kind : {-1, 3}) {
        // An unknown kind still gives a scene, only an empty one, whereas the dialog factory below
        // answers with null.
        engine::Ref<engine::Scene> scene = router->ChangedScene(kind);
        EXPECT_TRUE(scene->children().empty()) << kind;
        // The round before, or the launch, may have left a screen here; an unknown kind has to
        // clear it and not leave the old one named.
        EXPECT_EQ(router->currScene, nullptr) << kind;
        EXPECT_TRUE(Logged("no screen of kind " + std::to_string(kind))) << kind;
    }
    LayerManager* factory = LayerManager::GetInsten();
    for (int kind : {-1, 5}) {
        EXPECT_EQ(factory->AddOneLayer(kind), nullptr) << kind;
        EXPECT_EQ(factory->currLayer, nullptr) << kind;
    }
    EXPECT_NE(factory->AddOneLayer(1), nullptr) << "a known kind still builds";
}

TEST_F(Shell, LockedLevelOnlyClicksAndLogs) {
    Launch();
    Frames(1);
    Tap(kTitleStart.x, kTitleStart.y);
    ForgetSounds();
    // Index 5 is the sixth level, locked on a first launch. The log line carries the index, not
    // the level's number.
    const engine::Vec2 p = LevelButton(5);
    Tap(p.x, p.y);
    EXPECT_EQ(Screen(), "ChooseGKLayer");
    EXPECT_TRUE(Logged("shuchu5"));
    EXPECT_EQ(Effects(), (std::vector<std::string>{"anniu.mp3"}));
}

TEST_F(Shell, OpenLevelLoadsAndStartsThePlayField) {
    // The file is numbered from 1 while the record, the button and currGK count from 0, so 3 here
    // and 2 below mean the same level.
    WriteLevel(3, R"([{"type":"5","posx":"900","posy":"400","fangxiang":"1"}])", "[]");
    sim::Options o;
    // Without a record the third level would be locked and the tap would only click.
    o.presets["gkdata2"] = 1;
    Launch(o);
    Frames(1);
    Tap(kTitleStart.x, kTitleStart.y);
    const engine::Vec2 p = LevelButton(2);
    Tap(p.x, p.y);
    EXPECT_EQ(Screen(), "GameLayer");
    EXPECT_EQ(State().currGK, 2);
    EXPECT_EQ(State().totalTime, 2800);
    EXPECT_EQ(State().playerVoVec.size(), 1u);
    EXPECT_TRUE(Logged("shuchu2"));
}

TEST_F(Shell, SoundToggleIsSavedAndSurvivesARelaunch) {
    testing_support::TempDir saves;
    sim::Options o;
    // Both launches use this one file, so the second can know the setting only from what the first
    // saved.
    o.storeFile = saves.file("store.txt");
    Launch(o);
    Frames(1);
    ForgetSounds();
    Tap(kTitleSound.x, kTitleSound.y);  // sound off: the click still plays
    EXPECT_EQ(Effects(), (std::vector<std::string>{"anniu.mp3"}));
    EXPECT_EQ(State().shengYin, 1);
    EXPECT_FALSE(game->Backend().audio().isBackgroundMusicPlaying());

    Launch(o);
    Frames(1);
    EXPECT_EQ(State().shengYin, 1);
    EXPECT_FALSE(game->Backend().audio().isBackgroundMusicPlaying());
    // The click follows the setting in force before the switch: turning the sound off is still
    // heard, turning it on is not.
    ForgetSounds();
    Tap(kTitleSound.x, kTitleSound.y);  // sound on: silent, music starts
    EXPECT_EQ(Effects(), (std::vector<std::string>{}));
    EXPECT_EQ(game->Backend().audio().musicFile(), "startmusic.mp3");
    EXPECT_EQ(engine::store().getInt("shengyin", -1), 0);
}

TEST_F(Shell, StoredSoundOffCountsAnyNonZeroValue) {
    sim::Options o;
    // The toggle itself writes only 0 and 1; a 2 in the store must mute all the same.
    o.presets["shengyin"] = 2;
    Launch(o);
    Frames(1);
    ForgetSounds();
    Tap(kTitleStart.x, kTitleStart.y);
    EXPECT_EQ(Screen(), "ChooseGKLayer");
    EXPECT_EQ(Effects(), (std::vector<std::string>{}));
}

TEST_F(Shell, KeysChangeNothingAnywhere) {
    Launch();
    Frames(1);
    for (int key : {engine::keys::Back, engine::keys::Escape, engine::keys::Enter}) {
        game->Backend().key(key);
        Frames(1);
    }
    EXPECT_EQ(Screen(), "StartLayer");
    EXPECT_EQ(Dialog(), "");
    EXPECT_FALSE(engine::director().hasEnded());
    EXPECT_EQ(engine::events().keyboardListenerCount(), 1u) << "one router, one listener";
    // Asking for the router again must not register a second listener, or each key would be
    // handled twice.
    SceneManager::GetInteren();
    EXPECT_EQ(engine::events().keyboardListenerCount(), 1u);
}

TEST_F(Shell, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    Launch();
    Frames(1);
    game->Backend().engine().enterBackground();
    EXPECT_FALSE(engine::director().isAnimating());
    // Taken after the stop: the five frames asked for next must add nothing, and the return must
    // add exactly one, with no catching up.
    const long before = engine::director().frameCount();
    Frames(5);
    EXPECT_EQ(engine::director().frameCount(), before);
    game->Backend().engine().enterForeground();
    Frames(1);
    EXPECT_EQ(engine::director().frameCount(), before + 1);
}

TEST_F(Shell, LevelButtonsShowTheirRecords) {
    sim::Options o;
    // Keys count from 0 and levels from 1, so gkdata3 is level 4. Level 5 has no key and shows as
    // locked.
    o.presets = {{"gkdata0", 3}, {"gkdata1", 1}, {"gkdata2", 0}, {"gkdata3", 7}};
    Launch(o);
    Frames(1);
    Tap(kTitleStart.x, kTitleStart.y);
    // The search below compares text, so the order of the fields and the spacing matter, and only
    // the first five levels are looked at. The record 7 is none of the known ones: it shows all
    // three rings but no stars and no lock.
    const std::string json = game->StateJson();
    // Level 1: done with three stars; 2: one star; 3: open; 4: unknown record, all rings.
    EXPECT_NE(
        json.find(
            R"("levels": [{"done": true, "open": false, "locked": false, "stars": 3, "lock": false}, )"
            R"({"done": true, "open": false, "locked": false, "stars": 1, "lock": false}, )"
            R"({"done": false, "open": true, "locked": false, "stars": 0, "lock": false}, )"
            R"({"done": true, "open": true, "locked": true, "stars": 0, "lock": false}, )"
            R"({"done": false, "open": false, "locked": true, "stars": 0, "lock": true})"),
        std::string::npos)
        << json;
}

}  // namespace
