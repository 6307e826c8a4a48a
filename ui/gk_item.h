// One level button of the level select: rings, number, ribbon, stars or lock, touch area.
#pragma once

#include "engine/sprite.h"

class ChooseGKLayer;

class GKItem : public engine::Sprite {
  public:
    using Callback = void (ChooseGKLayer::*)(int levelIndex);

    // `record` is the level's saved value, `number` the level number 1 to 24.
    static engine::Ref<GKItem> CreatGKItem(int record, int number, Callback callback,
                                           ChooseGKLayer* target);
    virtual bool init(int record, int number, Callback callback, ChooseGKLayer* target);
    void SetLevel(int record);
    void BtnCallBack(engine::Node* sender);

    engine::Sprite* doneRing = nullptr;    // child of the item
    engine::Sprite* lockedRing = nullptr;  // child of the item
    engine::Sprite* openRing = nullptr;    // child of the item
    int gkRecord = 0;
    ChooseGKLayer* target = nullptr;  // the level-select screen, which owns this item
    Callback callback = nullptr;

  private:
    using engine::Sprite::init;
    void AddSprite(const char* file, float x, float y, float scale = 1, float rotation = 0);
};
