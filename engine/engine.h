// The engine context of one game: its services, its director and the scenes it runs. A
// process may hold several, each used by one thread at a time.
#pragma once

#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/engine_link.h"
#include "engine/event_dispatcher.h"
#include "engine/file_utils.h"
#include "engine/focus.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scheduler.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"

namespace engine {

class Application;

class Engine {
  public:
    // Becomes the engine of this thread (see current()) until another one is made or bound.
    Engine(std::unique_ptr<AudioEngine> audio, std::unique_ptr<KeyValueStore> store);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine this thread works for: the one stepping a frame or launching on it, or
    // bound by a Scope, or else the one made last on this thread; null when none. Nodes
    // made on the thread belong to it. Only code above the engine asks for it: everything
    // inside the engine reaches its engine through the node, the director or a member.
    static Engine* current();

    // Binds an engine (or, with null, none) to this thread for the scope's lifetime and
    // restores the binding from before after it. Scope(Engine::current()) keeps the thread's
    // binding whatever the code in the scope binds or makes.
    class Scope {
      public:
        explicit Scope(Engine* engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Engine* previous_;
    };

    // Runs the application's launch, with this engine bound: context attributes, then its
    // launch hook.
    bool launch(Application& app);
    void enterBackground();
    void enterForeground();
    // The application's focus hooks, with this engine bound; regainFocus() comes through the
    // input queue (see Application).
    void loseFocus();
    void regainFocus();
    Application* application() const { return app_; }

    // The link handed to the nodes made for this engine.
    EngineLink* link() const { return link_.get(); }

    // Log lines written while this engine is bound go here first (see log()); empty: the
    // thread's or the process's sink.
    LogSink logSink;

    // Objects of the game that runs on this engine, found by a key of the game's own (the
    // address of something of its own), so that the game's front doors reach the objects of
    // the running game. An attached object shares its ownership with the engine; attaching
    // under a key already used replaces the object. They go right after the scenes, while
    // the services still exist.
    void attach(const void* key, std::shared_ptr<void> object);
    void* attached(const void* key) const;
    // The same object with a share of its ownership; null when none is attached.
    std::shared_ptr<void> shared(const void* key) const;

    // Members are destroyed in reverse order: the director (and the scenes it holds) first.
    FileUtils files;
    TextureCache textures{files};
    SpriteFrameCache frames;
    Scheduler scheduler;
    ActionManager actions;
    EventDispatcher events{*this};
    Focus focus{*this};
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<KeyValueStore> store;
    Platform platform;
    Director director{*this};

  private:
    Application* app_ = nullptr;
    Ref<EngineLink> link_;
    struct Attached {
        const void* key;
        std::shared_ptr<void> object;
    };
    std::vector<Attached> attached_;
};

// The services of the engine of this thread (Engine::current()), for the game's own code.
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
