// The headless backend: no window and no sound device. Frames advance only when asked,
// audio calls and log lines are recorded, so tests and tools can run the game exactly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

struct AudioCall {
    enum class Kind { PlayMusic, StopMusic, PlayEffect, PauseMusic, ResumeMusic };
    Kind kind;
    std::string file;  // empty for StopMusic
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
};

// Records every call in order and keeps the state of the background music.
class RecordingAudio : public AudioEngine {
  public:
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    bool isBackgroundMusicPlaying() const override { return playing_ && !paused_; }
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPaused() const override { return paused_; }
    void setMusicVolume(float volume) override { volume_ = volume; }
    float musicVolume() const override { return volume_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    const std::string& musicFile() const { return music_; }
    bool musicLoops() const { return loop_; }
    void clearCalls() { calls_.clear(); }

  private:
    std::vector<AudioCall> calls_;
    std::string music_;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1;
    unsigned nextEffect_ = 1;
};

// Counts quads instead of drawing them.
class CountingRenderer : public Renderer {
  public:
    void drawQuad(const Quad&) override { ++quads; }
    long quads = 0;
};

struct HeadlessOptions {
    // The folders pictures, sounds and levels are read from, searched in this order: the
    // program or test that makes the backend knows where its resources are.
    std::vector<std::string> resourceDirs;
    // Empty: the store lives in memory. Otherwise a FileStore on this path.
    std::string storeFile;
    // Draw every frame into the counting renderer (the drawing code runs as in a window);
    // tools that only look at the game's state leave it out.
    bool draw = true;
};

class HeadlessBackend final : public Backend {
  public:
    explicit HeadlessBackend(const HeadlessOptions& options = {});
    ~HeadlessBackend() override;

    RecordingAudio& audio() { return *audio_; }
    // Log lines written since the backend was made (or since takeLog()).
    const std::vector<std::string>& logLines() const { return log_; }
    std::vector<std::string> takeLog();

    // Backend::step() runs one frame, then draws it into a counting renderer unless drawing
    // is left out.

    // Input in design points, delivered at the next frame's input phase.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void tap(float x, float y, int id = 0);
    void key(int keyCode);

    long quadsDrawn() const { return renderer_.quads; }

  private:
    void present() override;

    RecordingAudio* audio_;
    std::vector<std::string> log_;
    CountingRenderer renderer_;
    bool draw_ = true;
};

}  // namespace engine
