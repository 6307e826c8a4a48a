/*
 * Gives dialogs a touch barrier, a dimming sprite, a picture helper and a close that also clears
 * the layer manager's current dialog. The key and sound hooks do nothing here, so a dialog
 * overrides just those it needs.
 */
#include "state/base_layer.h"

#include "engine/engine.h"
#include "state/layer_manager.h"

BaseLayer::~BaseLayer() {
    // A dialog that goes with its screen, never closed, must not stay named as current.
    LayerManager::ForgetIfCurrent(this);
}

void BaseLayer::SetOnKeyDown(int) {}
void BaseLayer::SetOnKeyUp(int) {}
void BaseLayer::SoundSettingChanged() {}

void BaseLayer::InitTouchInfo() {
    auto barrier = engine::TouchListener::create();
    barrier->swallow = true;
    barrier->onBegan = [](const engine::Touch&) { return true; };
    engine::events().addTouchListener(barrier, this);
    setModal(true);
}

void BaseLayer::AddDimmer() {
    auto dimmer = engine::Sprite::create();
    dimmer->setColor({0, 0, 0});
    dimmer->setTextureRect({0, 0, 1280, 720});
    dimmer->setPosition(640, 360);
    dimmer->setOpacity(200);
    addChild(dimmer);
}

engine::Sprite* BaseLayer::AddPicture(const std::string& file, float x, float y) {
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(x, y);
    addChild(sprite);
    // The raw pointer stays valid only while the parent holds the child.
    return sprite.get();
}

void BaseLayer::Close() {
    removeFromParent();
    // No member may be used after the removal, which may have destroyed this dialog.
    LayerManager::GetInsten()->OnClear();
}
