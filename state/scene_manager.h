// The screen router: builds each screen in a fresh scene and routes keys to the newest one.
#pragma once

#include <functional>

#include "engine/event_dispatcher.h"
#include "state/base_scene.h"

// The screen of the player's own levels and the levels kept from links: the programs that
// have one (the desktop's, the browser's) give the router a maker for this kind; elsewhere the
// level select stands in for it.
constexpr int kOwnLevelsScreen = 4;

class SceneManager : public engine::Layer {
  public:
    // The router of the running game (the game whose engine this thread works for; see
    // app/app_delegate.h), made with Of() on the game's first use.
    static SceneManager* GetInteren();
    // The router of the game on `engine`, made (with its keyboard listener) on the first
    // call; the engine keeps it (with whoever else holds it) until it shuts down.
    static engine::Ref<SceneManager> Of(engine::Engine& engine);
    ~SceneManager() override;

    // A new scene holding a new screen of `kind`; the screen becomes current at once. A play
    // field whose level files could not be read is not made, nor is the player's levels
    // screen in a program without it: the level select stands in.
    engine::Ref<engine::Scene> ChangedScene(int kind);
    // Called as a screen is destroyed: the router of its game stops naming it, if it did.
    // Makes no router.
    static void ScreenReleased(const BaseScene* screen);
    void InitOnKeyEvent();
    void setSceneDownKey(int keyCode);
    void setSceneUpKey(int keyCode);

    // Builds a new screen of `kind`, or returns null when it cannot; the application sets it
    // before the first ChangedScene, since the screens are built on this layer, not below it.
    std::function<engine::Ref<BaseScene>(int kind)> makeScreen;
    // The program makes the player's levels screen (kOwnLevelsScreen): the level select shows
    // the way to it.
    bool ownLevelsScreen = false;
    // The newest screen; owned by its scene, null until the first ChangedScene and once the
    // screen is released.
    BaseScene* currScene = nullptr;
    engine::Ref<engine::KeyboardListener> keyListener;
};
