// The tutorial hand that points at the piece to touch.
#pragma once

#include <vector>

#include "engine/sprite.h"

class YinDaoSprite : public engine::Sprite {
  public:
    static engine::Ref<YinDaoSprite> create();
    bool init() override;

    std::vector<engine::Ref<engine::SpriteFrame>> frames;
};
