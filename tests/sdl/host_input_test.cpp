// The whole game on the SDL backend, driven by SDL events pushed into SDL's own queue: the
// host keys, the pause when the window loses focus, and the guard against double-clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_hit_player_npc.h"
#include "app/app_delegate.h"
#include "desktop/runner.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "field/game_layer.h"
#include "state/dan_li.h"
#include "state/layer_manager.h"
#include "state/scene_manager.h"
#include "support/pictures.h"
#include "tools/sim/sim.h"
#include "ui/piece_cards.h"

namespace {

// Level 1 has no enemy here, so it is won in its first frame. Level 2's walker stands right
// under level 2's button on the level select, where a double-click's second click lands.
constexpr engine::Vec2 kLevel2Button{230.4f + 160, 504};

class HostGame : public ::testing::Test {
  protected:
    void SetUp() override {
        levels.write("guanka1.json", "[]");
        levels.write("map1.json", "[]");
        levels.write("guanka2.json",
                     R"([{"type":"0","posx":"390","posy":"504","fangxiang":"1"},)"
                     R"( {"type":"5","posx":"1000","posy":"372","fangxiang":"-1"}])");
        levels.write("map2.json", R"([{"type":"1","posx":"390","posy":"434"},)"
                                  R"( {"type":"1","posx":"1000","posy":"300"}])");
        engine::SdlOptions options;
        options.resourceDirs.push_back(levels.path());
        for (const std::string& dir : desktop::builtInResourceDirs())
            options.resourceDirs.push_back(dir);
        options.windowless = true;
        options.audio = false;
        options.pauseOnFocusLoss = pauseOnFocusLoss;
        backend = std::make_unique<engine::SdlBackend>(options);
        ASSERT_TRUE(backend->ok()) << backend->error();
        engine::store().setInt("gkdata1", 0);  // level 2 open
        // Every kind of piece met, so no card stands between a level and its play.
        engine::store().setInt(PieceCardLayer::kMetKey, -1);
        app = NativeEntry();
        ASSERT_TRUE(backend->launch(*app)) << backend->error();
        backend->step();
    }
    void TearDown() override {
        backend.reset();
        app.reset();
    }

    static void push(SDL_Event e) {
        if (e.common.timestamp == 0) {
            SDL_PushEvent(&e);
        } else {
            // SDL_PushEvent would stamp it with the time now.
            SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0);
        }
    }
    // A key pressed and released, the frame that handles it and one more for a new screen
    // to settle.
    void press(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            push(e);
        }
        backend->stepFrames(2);
    }
    // A left click at a design point of the 1280 by 720 window (origin at the top left for
    // SDL), stamped `at` (0: now), and the frame that handles it.
    void click(float x, float y, Uint32 at = 0) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.common.timestamp = at;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(720 - y);
            push(e);
        }
        backend->step();
    }
    void focusLost() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(e);
        backend->step();
    }
    std::string screen() const { return sim::CurrentScreen(); }
    std::string dialog() const { return sim::CurrentDialog(); }
    DanLi& state() const { return *DanLi::GetDanLi(); }
    GameLayer* field() const {
        auto* screen = dynamic_cast<GameLayer*>(SceneManager::GetInteren()->currScene);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    void openLevel(int number) {
        ASSERT_TRUE(StartLevel(number));
        backend->step();
        ASSERT_EQ(screen(), "GameLayer");
    }

    bool pauseOnFocusLoss = true;  // set before SetUp
    testing_support::TempDir levels;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(HostGame, KeysPressTheButtonsOfTheTitleTheLevelSelectAndTheQuitDialog) {
    ASSERT_EQ(screen(), "StartLayer");
    press(SDLK_RETURN);  // start
    EXPECT_EQ(screen(), "ChooseGKLayer");
    press(SDLK_ESCAPE);  // the back button
    EXPECT_EQ(screen(), "StartLayer");
    press(SDLK_ESCAPE);  // exit: asks first
    EXPECT_EQ(dialog(), "GameOutLayer");
    press(SDLK_BACKSPACE);  // no
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(screen(), "StartLayer");
    press(SDLK_a);  // not a host key
    press(SDLK_p);  // nothing to pause here
    press(SDLK_r);
    EXPECT_EQ(screen(), "StartLayer");
    EXPECT_EQ(dialog(), "");
    press(SDLK_AC_BACK);  // the phone's Back key
    EXPECT_EQ(dialog(), "GameOutLayer");
    EXPECT_FALSE(engine::director().hasEnded());
    press(SDLK_KP_ENTER);  // yes
    EXPECT_TRUE(engine::director().hasEnded());
}

TEST_F(HostGame, KeysPauseResumeAndRestartALevel) {
    openLevel(2);
    const engine::Scene* first = engine::director().runningScene();
    press(SDLK_r);  // no restart button while playing
    EXPECT_EQ(engine::director().runningScene(), first);
    press(SDLK_p);
    EXPECT_EQ(dialog(), "GamePauseLayer");
    EXPECT_TRUE(state().isPause);
    press(SDLK_p);  // the pause button lies under the dialog, which takes the touch
    EXPECT_EQ(dialog(), "GamePauseLayer");
    press(SDLK_ESCAPE);  // continue
    EXPECT_EQ(dialog(), "");
    EXPECT_FALSE(state().isPause);
    press(SDLK_ESCAPE);  // in play, Back is the pause button
    EXPECT_EQ(dialog(), "GamePauseLayer");
    press(SDLK_RETURN);  // continue is the pause dialog's main button
    EXPECT_EQ(dialog(), "");
    press(SDLK_SPACE);  // nothing to confirm in play: Space pauses
    EXPECT_EQ(dialog(), "GamePauseLayer");
    press(SDLK_SPACE);
    EXPECT_EQ(dialog(), "");
    press(SDLK_p);
    press(SDLK_r);  // restart
    EXPECT_EQ(screen(), "GameLayer");
    EXPECT_EQ(dialog(), "");
    EXPECT_NE(engine::director().runningScene(), first) << "a new play field";
    EXPECT_FALSE(state().isPause);
    EXPECT_EQ(state().currGK, 1);
}

TEST_F(HostGame, KeysPressTheResultDialogsButtons) {
    openLevel(1);  // won at once
    ASSERT_EQ(dialog(), "GameWinLayer");
    press(SDLK_r);  // replay
    EXPECT_EQ(dialog(), "GameWinLayer") << "won again";
    EXPECT_EQ(state().currGK, 0);
    press(SDLK_ESCAPE);  // to the level select
    EXPECT_EQ(screen(), "ChooseGKLayer");

    openLevel(1);
    press(SDLK_RETURN);  // next level
    EXPECT_EQ(screen(), "GameLayer");
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(state().currGK, 1);

    // The lose dialog as the play field shows it.
    const auto showLoseDialog = [this] {
        state().isPause = true;
        field()->addChild(LayerManager::GetInsten()->AddOneLayer(3), kDialogZOrder);
        backend->step();
    };
    showLoseDialog();
    ASSERT_EQ(dialog(), "GameLoseLayer");
    press(SDLK_RETURN);  // replay is its main button
    EXPECT_EQ(screen(), "GameLayer");
    EXPECT_EQ(dialog(), "");
    EXPECT_EQ(state().currGK, 1);
    showLoseDialog();
    press(SDLK_r);
    EXPECT_EQ(dialog(), "");
    showLoseDialog();
    press(SDLK_ESCAPE);
    EXPECT_EQ(screen(), "ChooseGKLayer");
}

TEST_F(HostGame, LosingFocusInPlayOpensThePauseDialog) {
    focusLost();  // the title has nothing to pause
    EXPECT_EQ(screen(), "StartLayer");
    EXPECT_EQ(dialog(), "");

    openLevel(2);
    const int left = state().leftTime;
    focusLost();
    EXPECT_EQ(dialog(), "GamePauseLayer");
    EXPECT_TRUE(state().isPause);
    backend->stepFrames(30);
    EXPECT_EQ(state().leftTime, left) << "paused before the frame's countdown";
    focusLost();  // again, with the dialog open: it stays paused
    EXPECT_EQ(dialog(), "GamePauseLayer");
    EXPECT_TRUE(state().isPause);
}

// As a demo runs it: its planned touches would land on the pause dialog.
class HostGameReplaying : public HostGame {
  protected:
    HostGameReplaying() { pauseOnFocusLoss = false; }
};

TEST_F(HostGameReplaying, LosingFocusLeavesPlayRunning) {
    openLevel(2);
    focusLost();
    EXPECT_EQ(dialog(), "");
    EXPECT_FALSE(state().isPause);
}

TEST_F(HostGame, TheSecondClickOfADoubleClickOnALevelReachesNoPiece) {
    press(SDLK_RETURN);
    ASSERT_EQ(screen(), "ChooseGKLayer");
    // Both clicks are stamped, so that a slow frame between them (a loaded machine, a
    // sanitizer) cannot space them further apart than a double-click.
    const Uint32 opening = SDL_GetTicks();
    click(kLevel2Button.x, kLevel2Button.y, opening);
    ASSERT_EQ(screen(), "GameLayer");
    auto* walker = field()->playerVec.at(0).get();
    const engine::Vec2 at = walker->position();
    ASSERT_TRUE(walker->boundingBox().containsPoint(kLevel2Button));
    click(at.x, at.y, opening + 100);  // the second click
    backend->step();
    EXPECT_FALSE(walker->isActive);
    // One that began before the new screen showed is kept out too, whenever it arrives.
    const Uint32 before = SDL_GetTicks() - 100;
    click(at.x, at.y, before);
    EXPECT_FALSE(walker->isActive);

    // A touch a double-click's time after the opening click goes through.
    click(at.x, at.y, SDL_GetTicks() + engine::TouchGuard::kDoubleClickMs + 50);
    backend->step();
    EXPECT_TRUE(walker->isActive);
}

TEST_F(HostGame, TheSecondClickOfADoubleClickOnNextReachesNoPiece) {
    openLevel(1);
    ASSERT_EQ(dialog(), "GameWinLayer");
    const Uint32 opening = SDL_GetTicks();
    click(640, 100.8f, opening);  // next: level 2
    ASSERT_EQ(screen(), "GameLayer");
    ASSERT_EQ(state().currGK, 1);
    auto* walker = field()->playerVec.at(0).get();
    click(walker->positionX(), walker->positionY(), opening + 100);
    backend->step();
    EXPECT_FALSE(walker->isActive);
}

TEST(TouchGuard, KeepsOutTouchesNearTheClickThatOpenedAScreen) {
    engine::TouchGuard guard;
    EXPECT_TRUE(guard.admits(0)) << "nothing to guard before any screen";
    guard.screenShown(1000);  // a screen that no click opened
    EXPECT_FALSE(guard.admits(999));
    EXPECT_TRUE(guard.admits(1000));

    guard.released(2000);
    guard.screenShown(2017);
    struct Case {
        Uint32 began;
        bool admitted;
    };
    for (const Case c : {Case{2010, false}, Case{2100, false}, Case{2299, false}, Case{2300, true},
                         Case{5000, true}}) {
        EXPECT_EQ(guard.admits(c.began), c.admitted) << c.began;
    }
    // A slow screen that showed after the double-click's time keeps out only what began
    // before it.
    guard.released(10000);
    guard.screenShown(10500);
    EXPECT_FALSE(guard.admits(10499));
    EXPECT_TRUE(guard.admits(10500));
}

}  // namespace
