// Sound through SDL2_mixer: one background music and up to kEffectChannels effects at once,
// their sum kept under full scale by a limiter.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio.h"
#include "engine/sdl/peak_limiter.h"

namespace engine {

class FileUtils;
struct MixerLibrary;

class SdlAudio : public AudioEngine {
  public:
    // At most this many effects sound at once; a further one is not played.
    static constexpr int kEffectChannels = 16;

    // Opens the default sound device when `useDevice` is set. Without a device every call
    // is silent (said once in the log) but the music's state is kept as if it played.
    explicit SdlAudio(bool useDevice = true);
    // Stops and frees every sound, then closes the device.
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Where sound files are looked up; `files` must outlive this object. Nothing plays until
    // it is set.
    void setFiles(const FileUtils* files) { files_ = files; }
    bool hasDevice() const { return device_; }
    // Opens the default sound device now (false when there is none); music asked for before
    // goes on from its start.
    bool openDevice();

    // A file that is missing or cannot be decoded is logged once and then skipped.
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    bool isBackgroundMusicPlaying() const override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPaused() const override { return musicPaused_; }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    // Effects are decoded once and kept. Pitch is not supported and is ignored.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;

  private:
    // The file's bytes, or empty (logged the first time, saying what is wrong) when it cannot
    // be found or read, is empty, or holds no sound data the mixer reads.
    std::vector<std::uint8_t> readSound(const std::string& file);
    // Whether the file can be found (logged the first time it cannot).
    bool soundExists(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    void freeMusic();

    const FileUtils* files_ = nullptr;
    bool device_ = false;
    const MixerLibrary* mix_ = nullptr;  // the mixer's functions, once the device is open
    Mix_Music* music_ = nullptr;
    std::vector<std::uint8_t> musicBytes_;  // the music streams from these while it plays
    std::string musicFile_;
    std::string wantedMusic_;  // asked for while there was no device
    bool wantedLoop_ = false;
    bool musicOn_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> effects_;  // null: the file is unusable
    std::unordered_set<std::string> reported_;             // files already logged as bad
    unsigned nextEffectId_ = 1;
    // Keeps the sum of the music and every effect under full scale.
    std::unique_ptr<PeakLimiter> limiter_;
};

}  // namespace engine
