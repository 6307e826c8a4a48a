#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "assetgen/assetgen.h"
#include "engine/log.h"
#include "engine/posix/posix_files.h"
#include "engine/sdl/peak_limiter.h"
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
        files.setSource(engine::posixFiles());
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
    built.setSource(engine::posixFiles());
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

// A sound as the mixer holds it: interleaved float stereo.
struct Stereo {
    std::string name;
    std::vector<float> samples;
    std::size_t loudest = 0;   // the index of the largest sample
    std::size_t quietest = 0;  // the index of the smallest (most negative) sample
};

// Every sound the game has, decoded by the open mixer.
std::vector<Stereo> decodeTheGamesSounds() {
    std::vector<Stereo> sounds;
    for (const auto& entry : std::filesystem::directory_iterator(KIRNO_BUILD_RESOURCES)) {
        if (entry.path().extension() != ".mp3")
            continue;
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
        if (!chunk)
            continue;
        Stereo s{entry.path().filename().string(), {}, 0, 0};
        const auto* f = reinterpret_cast<const float*>(chunk->abuf);
        s.samples.assign(f, f + chunk->alen / sizeof(float));
        Mix_FreeChunk(chunk);
        const auto [low, high] = std::minmax_element(s.samples.begin(), s.samples.end());
        s.quietest = static_cast<std::size_t>(low - s.samples.begin()) & ~std::size_t{1};
        s.loudest = static_cast<std::size_t>(high - s.samples.begin()) & ~std::size_t{1};
        sounds.push_back(std::move(s));
    }
    return sounds;
}

// The worst the mixer can be asked to sum: the game's music under every effect channel playing
// the effect with the largest swing, all started so that their largest samples of one sign
// meet in the same frame. Every other combination of the game's sounds stays under it. Through
// the limiter it stays under the ceiling, and the limiter lets go again once it is over.
TEST_F(SdlAudioTest, TheLoudestPossibleMixOfTheGamesSoundsStaysUnderFullScale) {
    SdlAudio audio(true);
    ASSERT_TRUE(audio.hasDevice());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_F32SYS);
    ASSERT_EQ(channels, 2);
    const std::vector<Stereo> sounds = decodeTheGamesSounds();
    ASSERT_GE(sounds.size(), 12u);

    for (const bool positive : {true, false}) {
        SCOPED_TRACE(positive ? "largest samples" : "smallest samples");
        auto peakOf = [positive](const Stereo& s) {
            return std::abs(s.samples[positive ? s.loudest : s.quietest]);
        };
        const Stereo* music = nullptr;
        const Stereo* effect = nullptr;
        for (const Stereo& s : sounds) {
            const bool isMusic = s.name == "game.mp3" || s.name == "startmusic.mp3";
            const Stereo*& best = isMusic ? music : effect;
            if (!best || peakOf(s) > peakOf(*best))
                best = &s;
        }
        ASSERT_TRUE(music && effect);
        // Each sound starts so that its peak lands on frame `meet`.
        std::vector<std::pair<const Stereo*, int>> playing{{music, 1}};
        playing.emplace_back(effect, SdlAudio::kEffectChannels);
        std::size_t meet = 0;
        for (const auto& [s, copies] : playing)
            meet = std::max(meet, positive ? s->loudest : s->quietest);
        std::vector<float> mix(meet + music->samples.size() + effect->samples.size(), 0.0f);
        for (const auto& [s, copies] : playing) {
            const std::size_t start = meet - (positive ? s->loudest : s->quietest);
            for (std::size_t i = 0; i < s->samples.size(); ++i)
                mix[start + i] += static_cast<float>(copies) * s->samples[i];
        }
        float before = 0.0f;
        for (float v : mix)
            before = std::max(before, std::abs(v));
        EXPECT_GT(before, 1.5f) << "the test's mix would not even clip";

        PeakLimiter limiter(rate, channels);
        // In the blocks the device asks for, then two seconds of silence.
        mix.resize(mix.size() + static_cast<std::size_t>(2 * rate * channels), 0.0f);
        const int frames = static_cast<int>(mix.size()) / channels;
        for (int at = 0; at < frames; at += 1024)
            limiter.process(&mix[static_cast<std::size_t>(at * channels)],
                            std::min(1024, frames - at));
        float after = 0.0f;
        for (float v : mix)
            after = std::max(after, std::abs(v));
        EXPECT_LE(after, PeakLimiter::kCeiling * 1.000001f)
            << effect->name << " on every channel over " << music->name;
        EXPECT_GT(after, 0.9f * PeakLimiter::kCeiling) << "limited far more than needed";
        EXPECT_EQ(limiter.gain(), 1.0f) << "still holding the sound down two seconds on";
    }

    // Each sound on its own reaches the ear as it is.
    for (const Stereo& s : sounds) {
        SCOPED_TRACE(s.name);
        PeakLimiter limiter(rate, channels);
        std::vector<float> copy = s.samples;
        limiter.process(copy.data(), static_cast<int>(copy.size()) / channels);
        EXPECT_TRUE(copy == s.samples);
    }
}

// The music as the game's mixer decodes it is the music the generator wrote, sample for sample
// in time: no encoder delay in front, no padding behind. So the title loop joins as smoothly as
// anywhere within it, and the level music starts at once. The level music is kept at 32 kHz,
// and the mixer's conversion to the device's rate leaves it within 50 ms of its length over its
// three minutes (a drift no ear hears, but one that puts samples out of step within seconds),
// so it is compared over its first quarter of a second.
TEST_F(SdlAudioTest, TheMusicDecodesWithoutAGapAtEitherEnd) {
    SdlAudio audio(true);
    ASSERT_TRUE(audio.hasDevice());
    for (const char* name : {"startmusic.mp3", "game.mp3"}) {
        SCOPED_TRACE(name);
        const std::vector<float> written = kirno::assetgen::SoundSamples(name);
        ASSERT_FALSE(written.empty());
        Mix_Chunk* chunk = Mix_LoadWAV((std::string(KIRNO_BUILD_RESOURCES) + "/" + name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* stereo = reinterpret_cast<const float*>(chunk->abuf);
        std::vector<float> decoded(chunk->alen / sizeof(float) / 2);
        for (std::size_t i = 0; i < decoded.size(); ++i)
            decoded[i] = stereo[2 * i];
        Mix_FreeChunk(chunk);
        const bool loop = std::string(name) == "startmusic.mp3";
        ASSERT_NEAR(static_cast<double>(decoded.size()), static_cast<double>(written.size()),
                    loop ? 1.0 : 0.05 * 44100);

        // Shifted by even a millisecond the difference would be as loud as the music itself.
        double signal = 0.0, error = 0.0;
        const std::size_t compared =
            std::min({decoded.size(), written.size(), loop ? written.size() : 44100 / 4});
        for (std::size_t i = 0; i < compared; ++i) {
            signal += double(written[i]) * written[i];
            error += (double(decoded[i]) - written[i]) * (double(decoded[i]) - written[i]);
        }
        EXPECT_LT(std::sqrt(error / signal), 0.2) << "the decoded music is out of step";

        float largestStep = 0.0f;
        for (std::size_t i = 1; i < decoded.size(); ++i)
            largestStep = std::max(largestStep, std::abs(decoded[i] - decoded[i - 1]));
        if (loop) {
            EXPECT_LE(std::abs(decoded.front() - decoded.back()), largestStep)
                << "the loop's join jumps";
        }
    }
}

// The real mixer, through SDL's disk driver (which writes what the device would play into a
// file): the music with every effect channel playing the blast stays under full scale.
TEST_F(SdlAudioTest, TheDeviceGetsTheLimitedMix) {
    const std::string out = dir.file("device.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // milliseconds per block: faster than real time
    FileUtils built;
    built.setSource(engine::posixFiles());
    built.addSearchPath(KIRNO_BUILD_RESOURCES);
    int channels = 0;
    Uint16 format = 0;
    {
        SdlAudio audio(true);
        ASSERT_TRUE(audio.hasDevice());
        int rate = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        audio.setFiles(&built);
        audio.playBackgroundMusic("game.mp3", false);
        for (int i = 0; i < SdlAudio::kEffectChannels; ++i)
            EXPECT_GT(audio.playEffect("baozha.mp3", false, 1, 0, 1), 0u);
        // The blast lasts about a second; wait until the device has played two.
        const auto wanted = static_cast<std::uintmax_t>(2 * rate * channels) * sizeof(float);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::error_code ec;
        while (std::filesystem::file_size(out, ec) < wanted &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::string bytes;
    ASSERT_TRUE(readWholeFile(out, bytes));
    ASSERT_EQ(format, AUDIO_F32SYS);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 44100u) << "the device played less than half a second";
    float peak = 0.0f;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, PeakLimiter::kCeiling * 1.000001f);
    EXPECT_GT(peak, 0.5f) << "hardly anything played";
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
