#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_backend.h"
#include "sdl_fixture.h"
#include "support/pictures.h"

using namespace engine;

namespace {

// A short mono 16-bit PCM WAV file.
std::string tinyWav() {
    const std::uint32_t rate = 22050, samples = 2205;
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    std::string data;
    for (std::uint32_t i = 0; i < samples; ++i)
        data += u16(static_cast<std::uint16_t>((i % 50) * 600));
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt " + u32(16) +
           u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" +
           u32(static_cast<std::uint32_t>(data.size())) + data;
}

class SdlAudioTest : public ::testing::Test {
  protected:
    SdlAudioTest() {
        // SDL's dummy driver: a sound device that plays into nothing, on any machine.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        previous_ = setLogSink([this](std::string_view line) { log.emplace_back(line); });
        dir.write("beep.wav", tinyWav());
        dir.write("noise.mp3", "this is not an mp3 file");
        files.addSearchPath(dir.path());
    }
    ~SdlAudioTest() override {
        setLogSink(std::move(previous_));
        unsetenv("SDL_AUDIODRIVER");
    }
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : log)
            n += l.find(text) != std::string::npos;
        return n;
    }

    testing_support::TempDir dir;
    FileUtils files;
    std::vector<std::string> log;

  private:
    LogSink previous_;
};

TEST_F(SdlAudioTest, PlaysEffectsAndMusicAndSkipsBadFilesWithOneLogLine) {
    SdlAudio audio(true);
    ASSERT_TRUE(audio.hasDevice());
    audio.setFiles(&files);

    const unsigned first = audio.playEffect("beep.wav", false, 1, 0, 1);
    const unsigned second = audio.playEffect("beep.wav", false, 1, -0.5f, 0.5f);
    EXPECT_GT(first, 0u);
    EXPECT_GT(second, first);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.playEffect("missing.wav", false, 1, 0, 1), 0u);
        EXPECT_EQ(audio.playEffect("noise.mp3", false, 1, 0, 1), 0u);
    }
    EXPECT_EQ(logged("missing.wav"), 1);
    EXPECT_EQ(logged("noise.mp3"), 1);

    audio.playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a kept music starts again";
    audio.playBackgroundMusic("missing.mp3", true);
    audio.playBackgroundMusic("missing.mp3", false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(logged("missing.mp3"), 1);
    audio.stopBackgroundMusic(true);
}

// A bad sound file is reported for what is wrong with it, as an effect and as music.
TEST_F(SdlAudioTest, BadSoundFilesAreReportedForWhatTheyAre) {
    struct Case {
        const char* file;
        std::string content;
        const char* says;
    };
    const Case cases[] = {
        {"empty.mp3", "", "sound file \"empty.mp3\" is empty"},
        {"words.mp3", "this is not an mp3 file",
         "sound file \"words.mp3\" is not MP3, Ogg or WAV data"},
        {"zeros.wav", std::string(600, '\0'),
         "sound file \"zeros.wav\" is not MP3, Ogg or WAV data"},
    };
    for (const Case& c : cases)
        dir.write(c.file, c.content);
    for (const bool asMusic : {false, true}) {
        SCOPED_TRACE(asMusic ? "music" : "effect");
        SdlAudio audio(true);
        ASSERT_TRUE(audio.hasDevice());
        audio.setFiles(&files);
        log.clear();
        for (const Case& c : cases) {
            if (asMusic) {
                audio.playBackgroundMusic(c.file, true);
                EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << c.file;
            } else {
                EXPECT_EQ(audio.playEffect(c.file, false, 1, 0, 1), 0u) << c.file;
            }
            EXPECT_EQ(logged(c.says), 1) << c.file;
        }
        EXPECT_EQ(logged("missing"), 0);
        EXPECT_EQ(logged("ModPlug"), 0);
        EXPECT_EQ(log.size(), std::size(cases));
    }
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentButAnswersTheSame) {
    SdlAudio audio(false);
    EXPECT_FALSE(audio.hasDevice());
    audio.setFiles(&files);
    EXPECT_GT(audio.playEffect("beep.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("missing.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("missing.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(logged("missing.wav"), 1);
    audio.playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// Every sound the asset generator makes decodes with this mixer, as music and as an effect.
TEST_F(SdlAudioTest, TheGamesSoundsDecode) {
    FileUtils built;
    built.addSearchPath(KIRNO_BUILD_RESOURCES);
    SdlAudio audio(true);
    ASSERT_TRUE(audio.hasDevice());
    audio.setFiles(&built);
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KIRNO_BUILD_RESOURCES)) {
        if (entry.path().extension() != ".mp3")
            continue;
        const std::string name = entry.path().filename().string();
        ++sounds;
        EXPECT_GT(audio.playEffect(name, false, 1, 0, 1), 0u) << name;
        audio.playBackgroundMusic(name, false);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << name;
    }
    EXPECT_GE(sounds, 2);
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace

namespace {

// Opening the sound device can take a tenth of a second, so it opens once the first frame is
// on the screen; music asked for at the launch starts then.
TEST_F(SdlAudioTest, TheDeviceOpensAfterTheFirstFrameAndTheLaunchMusicStartsOnIt) {
    sdl_testing::DemoApp app;
    app.afterLaunch = [](sdl_testing::DemoApp&) { audio().playBackgroundMusic("beep.wav", true); };
    SdlOptions options;
    options.resourceDirs.push_back(dir.path());
    options.windowless = true;
    SdlBackend backend(options);
    ASSERT_TRUE(backend.launch(app)) << backend.error();
    EXPECT_FALSE(backend.audio().hasDevice()) << "nothing waits for the device before the frame";
    EXPECT_TRUE(backend.audio().isBackgroundMusicPlaying());
    backend.step();
    EXPECT_EQ(backend.presentedFrames(), 1);
    ASSERT_TRUE(backend.audio().hasDevice());
    EXPECT_TRUE(backend.audio().isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the launch's music plays on the device";
    app.scene = nullptr;
}

}  // namespace
