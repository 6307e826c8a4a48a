#include "state/scene_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "state/dan_li.h"

namespace {
// The key the router is attached to its engine under.
constexpr char kAttachKey = 0;

SceneManager* Attached(engine::Engine* e) {
    return e ? static_cast<SceneManager*>(e->attached(&kAttachKey)) : nullptr;
}
}  // namespace

SceneManager* SceneManager::GetInteren() {
    engine::Engine& e = *engine::Engine::current();
    if (SceneManager* router = Attached(&e))
        return router;
    return Of(e).get();
}

engine::Ref<SceneManager> SceneManager::Of(engine::Engine& e) {
    if (SceneManager* router = Attached(&e))
        return engine::Ref<SceneManager>(router);
    // The router's node and listener belong to the engine it is made for.
    const engine::Engine::Scope bound(&e);
    engine::Ref<SceneManager> router(new SceneManager());
    router->InitOnKeyEvent();
    e.attach(&kAttachKey, std::shared_ptr<SceneManager>(router.get(), [keep = router](auto*) {}));
    return router;
}

SceneManager::~SceneManager() {
    if (engine::Engine* e = engine())
        e->events.removeKeyboardListener(keyListener.get());
}

engine::Ref<engine::Scene> SceneManager::ChangedScene(int kind) {
    auto scene = engine::Scene::create();
    currScene = nullptr;
    engine::Ref<BaseScene> screen;
    if (makeScreen)
        screen = makeScreen(kind);
    else
        engine::log("no screen of kind %d: the router was given no screens", kind);
    if (!screen && kind == 2 && makeScreen) {
        // The level's files could not be read (the loader said why): it does not start, and
        // the player is on the level select, whichever screen asked for the level.
        engine::log("level %d cannot be played; showing the level select",
                    DanLi::GetDanLi()->currGK + 1);
        screen = makeScreen(1);
    } else if (!screen && kind == kOwnLevelsScreen && makeScreen) {
        screen = makeScreen(1);
    }
    currScene = screen.get();
    if (screen)
        scene->addChild(screen);
    return scene;
}

void SceneManager::ScreenReleased(const BaseScene* screen) {
    SceneManager* router = Attached(screen->engine());
    if (router && router->currScene == screen)
        router->currScene = nullptr;
}

void SceneManager::InitOnKeyEvent() {
    keyListener = engine::KeyboardListener::create();
    keyListener->onPressed = [this](int code) { setSceneDownKey(code); };
    keyListener->onReleased = [this](int code) { setSceneUpKey(code); };
    if (engine::Engine* e = engine())
        e->events.addKeyboardListener(keyListener, 1);
}

void SceneManager::setSceneDownKey(int keyCode) {
    if (currScene)
        currScene->SetOnKeyDown(keyCode);
}

void SceneManager::setSceneUpKey(int keyCode) {
    if (currScene)
        currScene->SetOnKeyUp(keyCode);
}
