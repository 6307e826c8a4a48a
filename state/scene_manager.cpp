#include "state/scene_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "state/dan_li.h"

namespace {
engine::Ref<SceneManager>& instance() {
    static engine::Ref<SceneManager> router;
    return router;
}
}  // namespace

SceneManager* SceneManager::GetInteren() {
    if (!instance()) {
        instance() = engine::Ref<SceneManager>(new SceneManager());
        instance()->InitOnKeyEvent();
    }
    return instance().get();
}

void SceneManager::Reset() {
    if (instance() && engine::Engine::current()) {
        engine::events().removeKeyboardListener(instance()->keyListener.get());
    }
    instance() = nullptr;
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
    }
    currScene = screen.get();
    if (screen)
        scene->addChild(screen);
    return scene;
}

void SceneManager::ScreenReleased(const BaseScene* screen) {
    if (instance() && instance()->currScene == screen)
        instance()->currScene = nullptr;
}

void SceneManager::InitOnKeyEvent() {
    keyListener = engine::KeyboardListener::create();
    keyListener->onPressed = [this](int code) { setSceneDownKey(code); };
    keyListener->onReleased = [this](int code) { setSceneUpKey(code); };
    engine::events().addKeyboardListener(keyListener, 1);
}

void SceneManager::setSceneDownKey(int keyCode) {
    if (currScene)
        currScene->SetOnKeyDown(keyCode);
}

void SceneManager::setSceneUpKey(int keyCode) {
    if (currScene)
        currScene->SetOnKeyUp(keyCode);
}
