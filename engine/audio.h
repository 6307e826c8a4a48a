// The audio interface the game plays through; each backend supplies one.
#pragma once

#include <string>

namespace engine {

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;
    // Starts `file` as the one background music, replacing any other.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Stops the background music; with release false it stays loaded for a later start.
    virtual void stopBackgroundMusic(bool release = false) = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Holds the background music where it is, and goes on with it from there; starting or
    // stopping the music meanwhile ends the hold.
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPaused() const = 0;
    // The music's loudness from 0 (silent) to 1 (as made), for the music playing and later.
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    // Plays a sound effect and returns its id (0 when it could not be played).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
};

}  // namespace engine
