// The settings dialog, its values in the store and what they do to the sound, the mute key
// and the pause dialog's sound toggle, through the whole game headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/engine.h"
#include "state/layer_manager.h"
#include "support/game_fixture.h"
#include "ui/game_pause_layer.h"
#include "ui/settings_layer.h"
#include "ui/start_layer.h"

namespace {

// The points tapped below have to agree with where the dialogs and screens put their buttons; when
// a button moves, its point moves here.
constexpr engine::Vec2 kTitleGear{1184, 640};
constexpr engine::Vec2 kPauseButton{1152, 648};
constexpr engine::Vec2 kPauseGear{720, 106}, kPauseSound{560, 106};
constexpr engine::Vec2 kMusicDown{560, 510}, kMusicUp{850, 510};
constexpr engine::Vec2 kEffectsDown{560, 425}, kEffectsUp{850, 425};
constexpr engine::Vec2 kFullscreen{640, 330}, kReset{540, 120}, kBack{740, 120};

class Settings : public testing_support::GameTest {
  protected:
    // The open dialog as a T; the test stops when it is not one.
    template <class T>
    T& Open() {
        // A dynamic_cast of a null pointer gives null, so no open dialog and a dialog of another
        // type both end in the failure below.
        auto* d = dynamic_cast<T*>(LayerManager::GetInsten()->currLayer);
        if (!d) {
            ADD_FAILURE() << "not the dialog expected";
            // There is no reference to return here, and gtest's ASSERT macros work only in
            // functions returning void, so the whole test program ends.
            std::abort();
        }
        return *d;
    }
    SettingsLayer& Dialog() { return Open<SettingsLayer>(); }
    StartLayer& Title() {
        auto* t = dynamic_cast<StartLayer*>(SceneManager::GetInteren()->currScene);
        if (!t) {
            ADD_FAILURE() << "not the title screen";
            std::abort();
        }
        return *t;
    }
    const engine::RecordingAudio& Audio() { return game->Backend().audio(); }
    // -100 lies outside the range of every setting, so a key that was never written fails a
    // comparison instead of reading as 0.
    int Stored(const char* key) { return engine::store().getInt(key, -100); }
    // The gain of the last effect played, or -1 when none was.
    float LastGain(const std::string& file) {
        float gain = -1;
        // The loop does not stop at a match: a later call overwrites an earlier one, which leaves
        // the gain of the last.
        for (const auto& c : Audio().calls()) {
            if (c.kind == engine::AudioCall::Kind::PlayEffect && c.file == file)
                gain = c.gain;
        }
        return gain;
    }
    void TapAt(engine::Vec2 p) { Tap(p.x, p.y); }
};

TEST_F(Settings, SavedValuesSetTheMusicVolumeAndTheEffectsGainFromTheStart) {
    sim::Options o;
    // Volumes are saved in steps of a tenth: 4 becomes a music volume of 0.4 and 5 an effects gain
    // of 0.5.
    o.presets = {{"yinyue", 4}, {"yinxiao", 5}};
    Launch(o);
    Frames(1);
    EXPECT_FLOAT_EQ(Audio().musicVolume(), 0.4f);
    // Opening the dialog makes the click whose gain is measured next, so no other sound is needed.
    TapAt(kTitleGear);
    EXPECT_FLOAT_EQ(LastGain("anniu.mp3"), 0.5f) << "the click at the effects volume";
    EXPECT_EQ(Dialog().MusicStepsShown(), 4);
    EXPECT_EQ(Dialog().EffectsStepsShown(), 5);
}

TEST_F(Settings, ValuesOutOfRangeAreLoggedAndTakeTheirDefaults) {
    sim::Options o;
    // Each value lies outside its own range, above or below, and each setting falls back by
    // itself: the volumes to full, the other two to 0.
    o.presets = {{"yinyue", 11}, {"yinxiao", -1}, {"quanping", 2}, {"yuyan", 7}};
    Launch(o);
    Frames(1);
    const DanLi& s = State();
    EXPECT_EQ(s.musicVolume, DanLi::kVolumeSteps);
    EXPECT_EQ(s.effectsVolume, DanLi::kVolumeSteps);
    EXPECT_EQ(s.fullscreen, 0);
    EXPECT_EQ(s.language, 0);
    // The log line names the key, the value found, the range and the value used instead.
    EXPECT_TRUE(Logged("the saved setting yinyue=11 is not from 0 to 10; using 10"));
    EXPECT_TRUE(Logged("the saved setting yuyan=7 is not from 0 to 2; using 0"));
}

TEST_F(Settings, TheVolumesMoveInStepsAreSavedAndHeardAtOnce) {
    Launch();
    Frames(1);
    TapAt(kTitleGear);
    ASSERT_EQ(Screen(), "StartLayer");
    ASSERT_EQ(sim::CurrentDialog(), "SettingsLayer");
    // Two steps down from the full 10 give 8, saved as 8 and heard as 0.8.
    TapAt(kMusicDown);
    TapAt(kMusicDown);
    EXPECT_EQ(Stored("yinyue"), 8);
    EXPECT_FLOAT_EQ(Audio().musicVolume(), 0.8f);
    EXPECT_TRUE(Audio().isBackgroundMusicPlaying()) << "the title music goes on, quieter";
    // From 8 the three presses give 9, 10 and 10 again.
    TapAt(kMusicUp);
    TapAt(kMusicUp);
    TapAt(kMusicUp);  // no further than full
    EXPECT_EQ(Stored("yinyue"), 10);
    EXPECT_EQ(Dialog().MusicStepsShown(), 10);

    // Drops the click that opened the dialog, so the counts below hold only the presses on the
    // effects buttons.
    ForgetSounds();
    // Ten presses take 10 down to 0. The last two change nothing but still play the sample, hence
    // twelve samples.
    for (int i = 0; i < 12; ++i)
        TapAt(kEffectsDown);  // no further than silent
    EXPECT_EQ(Stored("yinxiao"), 0);
    EXPECT_EQ(Dialog().EffectsStepsShown(), 0);
    EXPECT_EQ(TimesPlayed("tanhuang.mp3"), 12) << "a sample at every press";
    EXPECT_EQ(TimesPlayed("anniu.mp3"), 0) << "the sample instead of the click";
    TapAt(kEffectsUp);
    // One step up from silent. The sample is heard at the new volume, 0.1, so the change has to
    // come before the sound.
    EXPECT_FLOAT_EQ(LastGain("tanhuang.mp3"), 0.1f);

    TapAt(kBack);
    EXPECT_EQ(sim::CurrentDialog(), "");
    EXPECT_EQ(LayerManager::GetInsten()->currLayer, nullptr);
    // A piece's sound in play at the effects volume.
    TapAt({640, 144});
    game->Backend().tap(230.4f, 504);  // level 1
    Frames(2);
    ASSERT_EQ(Screen(), "GameLayer");
    EXPECT_FLOAT_EQ(LastGain("anniu.mp3"), 0.1f);
}

TEST_F(Settings, ResetPutsEverythingBackAndTheTitleToggleFollows) {
    sim::Options o;
    // Every value here is off its default. The fullscreen setting is left out, yet the reset must
    // leave a 0 for it in the store too.
    o.presets = {{"yinyue", 3}, {"yinxiao", 2}, {"yuyan", 2}, {"shengyin", 1}};
    Launch(o);
    Frames(1);
    EXPECT_TRUE(Title().soundOffButton->isVisible());
    EXPECT_FALSE(Audio().isBackgroundMusicPlaying());
    TapAt(kTitleGear);
    TapAt(kReset);
    EXPECT_EQ(Stored("yinyue"), 10);
    EXPECT_EQ(Stored("yinxiao"), 10);
    EXPECT_EQ(Stored("yuyan"), 0);
    EXPECT_EQ(Stored("quanping"), 0);
    EXPECT_EQ(Stored("shengyin"), 0);
    EXPECT_FLOAT_EQ(Audio().musicVolume(), 1.0f);
    // The title was built muted and stays on screen behind the dialog, so the reset has to swap
    // the buttons of the live title, not only the saved value.
    EXPECT_TRUE(Title().soundOnButton->isVisible()) << "the title's toggle in step";
    EXPECT_FALSE(Title().soundOffButton->isVisible());
    // The music was silent from the launch, so the reset has to start it and not just raise its
    // volume.
    EXPECT_TRUE(Audio().isBackgroundMusicPlaying());
    EXPECT_EQ(Audio().musicFile(), "startmusic.mp3");
    EXPECT_EQ(sim::CurrentDialog(), "SettingsLayer") << "still open";
}

TEST_F(Settings, TheFullscreenButtonIsThereOnlyWhereThePlatformHasOne) {
    Launch();
    Frames(1);
    TapAt(kTitleGear);
    EXPECT_EQ(Dialog().fullscreenButton, nullptr) << "headless: no window";
    TapAt(kBack);

    std::vector<bool> asked;
    bool full = false;
    auto& platform = game->Backend().engine().platform;
    // The hooks are set between two openings of the dialog: whether there is a button is decided
    // each time the dialog is built.
    platform.setFullscreen = [&](bool on) {
        asked.push_back(on);
        full = on;
    };
    platform.isFullscreen = [&] { return full; };
    TapAt(kTitleGear);
    ASSERT_NE(Dialog().fullscreenButton, nullptr);
    TapAt(kFullscreen);
    TapAt(kFullscreen);
    TapAt(kFullscreen);
    // Each tap asks for the opposite of the state before it, starting from a window: on, off, on.
    // The last one is what stays saved.
    EXPECT_EQ(asked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Stored("quanping"), 1);
    TapAt(kReset);
    // The reset must go through the platform hook as well; changing the saved value alone would
    // leave the screen full.
    EXPECT_FALSE(full);
    EXPECT_EQ(Stored("quanping"), 0);
}

TEST_F(Settings, ASavedFullscreenAsksForTheWholeScreenAtTheStart) {
    // A platform with a window: the hooks are set before the launch, as the backend does.
    engine::HeadlessOptions options;
    options.resourceDirs = {KIRNO_BUILD_RESOURCES};
    engine::HeadlessBackend backend(options);
    bool full = false;
    backend.engine().platform.setFullscreen = [&](bool on) { full = on; };
    // The setting is read while the app launches, so it has to be in the store before that.
    backend.engine().store->setInt("quanping", 1);
    auto app = NativeEntry();
    ASSERT_TRUE(backend.launch(*app));
    EXPECT_TRUE(full);
}

TEST_F(Settings, FromThePauseDialogAndBackToIt) {
    sim::Options o;
    // 1023 has the ten lowest bits set, one bit for each kind met.
    o.presets = {{"metpieces", 1023}};  // every kind met: no piece cards at the level's start
    Launch(o);
    Frames(1);
    TapAt({640, 144});
    game->Backend().tap(230.4f, 504);
    Frames(2);
    ASSERT_EQ(Screen(), "GameLayer");
    TapAt(kPauseButton);
    ASSERT_EQ(sim::CurrentDialog(), "GamePauseLayer");
    // Kept to check below that leaving the settings gives back this very dialog and not a new one
    // of the same type.
    auto* pause = LayerManager::GetInsten()->currLayer;
    const int left = State().leftTime;
    TapAt(kPauseGear);
    EXPECT_EQ(sim::CurrentDialog(), "SettingsLayer");
    TapAt(kMusicDown);
    EXPECT_FLOAT_EQ(Audio().musicVolume(), 0.9f);
    EXPECT_TRUE(Audio().isBackgroundMusicPlaying()) << "the level music goes on behind";
    // Thirty frames with the settings open over the pause: if opening them let the level run, its
    // clock would fall.
    Frames(30);
    EXPECT_EQ(State().leftTime, left) << "still paused";
    TapAt(kBack);
    EXPECT_EQ(sim::CurrentDialog(), "GamePauseLayer");
    EXPECT_EQ(LayerManager::GetInsten()->currLayer, pause);
    EXPECT_TRUE(State().isPause);
}

TEST_F(Settings, TheMuteKeyAndThePauseDialogsToggleHoldAndResumeTheMusic) {
    sim::Options o;
    o.presets = {{"metpieces", 1023}};  // every kind met: no piece cards at the level's start
    Launch(o);
    Frames(1);
    TapAt({640, 144});
    game->Backend().tap(230.4f, 504);
    Frames(2);
    ASSERT_EQ(Audio().musicFile(), "game.mp3");
    game->Backend().key('m');
    Frames(1);
    EXPECT_EQ(State().shengYin, 1);
    EXPECT_EQ(Stored("shengyin"), 1);
    // The key pauses the music and does not stop it, so that unmuting can go on with the same
    // track.
    EXPECT_TRUE(Audio().isBackgroundMusicPaused());
    ForgetSounds();
    TapAt(kPauseButton);
    EXPECT_EQ(Effects(), std::vector<std::string>{}) << "muted: no click";
    // The one pointer serves to the end of the test, so the dialog has to stay the same object
    // through both toggles.
    GamePauseLayer* pause = &Open<GamePauseLayer>();
    EXPECT_TRUE(pause->soundOffButton->isVisible());
    TapAt(kPauseSound);  // on again
    EXPECT_EQ(State().shengYin, 0);
    EXPECT_FALSE(Audio().isBackgroundMusicPaused());
    EXPECT_TRUE(Audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(pause->soundOnButton->isVisible());
    // The key does not go through the dialog's button, yet the button shown must change with it.
    game->Backend().key('m');  // and the key in the pause dialog
    Frames(1);
    EXPECT_EQ(State().shengYin, 1);
    EXPECT_TRUE(pause->soundOffButton->isVisible());
    // Pausing must be the last thing asked of the audio, with no sound or restart after it.
    const auto& calls = Audio().calls();
    EXPECT_EQ(calls.back().kind, engine::AudioCall::Kind::PauseMusic);
}

TEST_F(Settings, UnmutingALevelBegunInSilenceStartsItsMusic) {
    sim::Options o;
    // Muted from the start, the level never began its music, so there is nothing to resume and
    // unmuting has to start the track.
    o.presets = {{"shengyin", 1}};
    o.level = 1;
    Launch(o);
    Frames(1);
    EXPECT_FALSE(Audio().isBackgroundMusicPlaying());
    game->Backend().key('m');
    Frames(1);
    EXPECT_TRUE(Audio().isBackgroundMusicPlaying());
    EXPECT_EQ(Audio().musicFile(), "game.mp3");
}

}  // namespace
