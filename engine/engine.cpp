/*
 * Ties one game's services to the thread working for it through a thread-local pointer, which
 * Scope swaps and puts back, so bindings nest. Launch and the application's hooks run under such a
 * binding, except regaining focus, which waits in the input queue. Teardown keeps an order:
 * scenes, then the game's attached objects, then the link that outliving nodes share.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/application.h"

namespace engine {
namespace {
// The only per-thread state of the engine: which engine this thread works for.
thread_local Engine* threadEngine = nullptr;
}  // namespace

Engine::Engine(std::unique_ptr<AudioEngine> a, std::unique_ptr<KeyValueStore> s)
    : audio(std::move(a)), store(std::move(s)), link_(new EngineLink()) {
    link_->engine = this;
    threadEngine = this;
}

Engine::~Engine() {
    {
        // Scenes go first, while the services their nodes unregister from still exist, and
        // so do the game's objects, whose nodes and lines still belong to this engine.
        const Scope bound(this);
        director.purge();
        // Moved out before clearing, so that a destructor calling attached() or shared() finds an
        // empty list and not one being torn down.
        std::vector<Attached> objects = std::move(attached_);
        objects.clear();
    }
    // Nodes that outlive the engine see null from here on.
    link_->engine = nullptr;
    // Another engine may have been bound here since; its binding stays.
    if (threadEngine == this)
        threadEngine = nullptr;
}

Engine* Engine::current() {
    return threadEngine;
}

Engine::Scope::Scope(Engine* engine) : previous_(threadEngine) {
    threadEngine = engine;
}

Engine::Scope::~Scope() {
    threadEngine = previous_;
}

bool Engine::launch(Application& app) {
    const Scope bound(this);
    app_ = &app;
    app.engine_ = this;
    app.initContextAttributes();
    return app.applicationDidFinishLaunching();
}

void Engine::enterBackground() {
    const Scope bound(this);
    if (app_)
        app_->applicationDidEnterBackground();
}

void Engine::enterForeground() {
    const Scope bound(this);
    if (app_)
        app_->applicationWillEnterForeground();
}

void Engine::loseFocus() {
    const Scope bound(this);
    if (app_)
        app_->applicationDidLoseFocus();
}

void Engine::regainFocus() {
    // app_ is read when the call is delivered, not when it is queued.
    events.queueCall([this] {
        if (app_)
            app_->applicationDidRegainFocus();
    });
}

void Engine::attach(const void* key, std::shared_ptr<void> object) {
    auto it = std::find_if(attached_.begin(), attached_.end(),
                           [key](const Attached& a) { return a.key == key; });
    if (it != attached_.end()) {
        // The engine gives up its share of the old object here.
        it->object = std::move(object);
    } else {
        attached_.push_back({key, std::move(object)});
    }
}

void* Engine::attached(const void* key) const {
    for (const Attached& a : attached_) {
        if (a.key == key)
            return a.object.get();
    }
    return nullptr;
}

std::shared_ptr<void> Engine::shared(const void* key) const {
    for (const Attached& a : attached_) {
        if (a.key == key)
            return a.object;
    }
    return nullptr;
}

}  // namespace engine
