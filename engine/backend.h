// What every backend is: the engine it drives and the one frame loop around it. A backend
// supplies the sound, the store, the files and the picture; stepping a frame is written here
// once, so the headless backend and the one with a window run the same frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/frame_clock.h"

namespace engine {

class Application;

class Backend {
  public:
    virtual ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The engine; it exists from construction until the backend goes.
    Engine& engine() { return *engine_; }

    // Runs the application's launch; false when it fails (a backend may refuse more: no
    // window could be opened).
    virtual bool launch(Application& app);

    // Exactly one game frame whatever the clock says, then the picture: input waiting at the
    // backend, the hook below, the frame itself, and the picture unless the game has ended.
    void step();
    void stepFrames(int n);

    // Called just before each game frame with that frame's number (0 for the first); not
    // while the game is stopped or has ended, when no frame runs.
    std::function<void(long frame)> beforeFrame;
    // Ends the loop once this many frames have run in all (0: no limit).
    void setFrameLimit(long frames) { frameLimit_ = frames; }
    // Ends the loop after the current pass.
    void quit() { quit_ = true; }
    // Whether the loop is to end: asked for, the frame limit reached, or the game ended (or,
    // with a window, the window closed or a signal came).
    bool quitRequested() const { return quit_; }

  protected:
    // `ticksPerSecond` is the resolution of the times given to runDueFrames().
    explicit Backend(std::uint64_t ticksPerSecond = 1);

    // Makes the engine over the backend's sound and store (once, in the backend's constructor).
    void makeEngine(std::unique_ptr<AudioEngine> audio, std::unique_ptr<KeyValueStore> store);

    // Runs the game frames the clock says are due at `now` (at most its catch-up limit) and
    // returns how many ran. While the game is stopped or `away` holds, none run and the time
    // is not owed to the game.
    int runDueFrames(std::uint64_t now, bool away);
    FrameClock& clock() { return clock_; }

    // Whether the backend can run frames at all (its picture was set up).
    virtual bool ready() const { return true; }
    // Takes the input waiting at the platform into the engine's queues.
    virtual void pollInput() {}
    // Called after each game frame.
    virtual void frameDone() {}
    // Shows the frame: draws it, and presents it when the backend has a screen.
    virtual void present() = 0;

    std::unique_ptr<Engine> engine_;

  private:
    void runFrame();

    FrameClock clock_;
    long frameLimit_ = 0;
    bool quit_ = false;
};

}  // namespace engine
