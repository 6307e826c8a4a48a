/*
 * Gives screens key handlers that do nothing by default, and takes screen changes and releases
 * through SceneManager.
 */
#include "app/base_scene.h"

#include "app/scene_manager.h"
#include "engine/engine.h"

BaseScene::~BaseScene() {
    SceneManager::ScreenReleased(this);
}

void BaseScene::SetOnKeyDown(int) {}
void BaseScene::SetOnKeyUp(int) {}

void BaseScene::ChangeScene(int kind) {
    engine::director().replaceScene(SceneManager::GetInteren()->ChangedScene(kind));
}
