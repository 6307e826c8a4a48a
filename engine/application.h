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

    // The engine that launched the application; null before the launch. It must outlive
    // every call of the hooks above.
    Engine* engine() const { return engine_; }

  private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

}  // namespace engine
