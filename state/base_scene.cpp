/*
 * Reports a destroyed screen to SceneManager, and has ChangeScene run the screen SceneManager
 * supplies.
 */
#include "state/base_scene.h"

#include "engine/engine.h"
#include "state/scene_manager.h"

BaseScene::~BaseScene() {
    SceneManager::ScreenReleased(this);
}

void BaseScene::SetOnKeyDown(int) {}
void BaseScene::SetOnKeyUp(int) {}

void BaseScene::ChangeScene(int kind) {
    engine::director().replaceScene(SceneManager::GetInteren()->ChangedScene(kind));
}
