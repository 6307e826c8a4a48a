#include "engine/engine.h"

#include "engine/application.h"
#include "engine/log.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(std::unique_ptr<AudioEngine> a, std::unique_ptr<KeyValueStore> s)
    : audio(std::move(a)), store(std::move(s)) {
    if (currentEngine)
        log("a second engine replaces the current one");
    currentEngine = this;
}

Engine::~Engine() {
    // Scenes go first, while the services their nodes unregister from still exist.
    director.purge();
    if (currentEngine == this)
        currentEngine = nullptr;
}

Engine* Engine::current() {
    return currentEngine;
}

bool Engine::launch(Application& app) {
    app_ = &app;
    app.initContextAttributes();
    return app.applicationDidFinishLaunching();
}

void Engine::enterBackground() {
    if (app_)
        app_->applicationDidEnterBackground();
}

void Engine::enterForeground() {
    if (app_)
        app_->applicationWillEnterForeground();
}

}  // namespace engine
