// The engine context: one per process, made by a backend, reached by the free accessors.
#pragma once

#include <memory>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/scheduler.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"

namespace engine {

class Application;

class Engine {
  public:
    // Becomes the current engine. Only one may exist at a time.
    Engine(std::unique_ptr<AudioEngine> audio, std::unique_ptr<KeyValueStore> store);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine, or null when none exists.
    static Engine* current();

    // Runs the application's launch: context attributes, then its launch hook.
    bool launch(Application& app);
    void enterBackground();
    void enterForeground();
    Application* application() const { return app_; }

    // Members are destroyed in reverse order: the director (and the scenes it holds) first.
    FileUtils files;
    TextureCache textures{files};
    SpriteFrameCache frames;
    Scheduler scheduler;
    ActionManager actions;
    EventDispatcher events;
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<KeyValueStore> store;
    Director director;

  private:
    Application* app_ = nullptr;
};

inline Director& director() {
    return Engine::current()->director;
}
inline Scheduler& scheduler() {
    return Engine::current()->scheduler;
}
inline ActionManager& actions() {
    return Engine::current()->actions;
}
inline EventDispatcher& events() {
    return Engine::current()->events;
}
inline FileUtils& files() {
    return Engine::current()->files;
}
inline TextureCache& textures() {
    return Engine::current()->textures;
}
inline SpriteFrameCache& spriteFrames() {
    return Engine::current()->frames;
}
inline AudioEngine& audio() {
    return *Engine::current()->audio;
}
inline KeyValueStore& store() {
    return *Engine::current()->store;
}

}  // namespace engine
