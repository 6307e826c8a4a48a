// The game's side of the application: launch and background/foreground hooks.
#pragma once

namespace engine {

class Engine;

class Application {
  public:
    virtual ~Application() = default;
    // Asked before the view exists; set the director's context attributes here.
    virtual void initContextAttributes() {}
    // Called once when the backend is ready; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The player went away: the window lost its focus or was hidden, or the app went to the
    // background. Called at once.
    virtual void applicationDidLoseFocus() {}
    // The player is back. Called in the input phase of the next frame, after the input that
    // came while the player was away (the pause that losing the focus pressed).
    virtual void applicationDidRegainFocus() {}

    // The engine that launched the application; null before the launch. It must outlive
    // every call of the hooks above.
    Engine* engine() const { return engine_; }

  private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

}  // namespace engine
