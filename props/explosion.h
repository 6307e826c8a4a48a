// The explosion shown where a bullet hits: plays once, then tells the play field it is over.
#pragma once

#include <vector>

#include "engine/sprite.h"

class BaoZha : public engine::Sprite {
  public:
    static engine::Ref<BaoZha> create();
    bool init() override;

    bool isFinished = false;  // set when the animation has played; the play field removes it
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
};
