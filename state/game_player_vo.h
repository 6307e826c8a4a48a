// One entry of a level's piece file: a piece, a teleporter door or the tutorial hand.
#pragma once

#include "engine/ref.h"
#include "engine/sprite.h"

// A sprite only for its reference count: it is never shown.
class GamePlayerVo : public engine::Sprite {
  public:
    static engine::Ref<GamePlayerVo> create() { return engine::makeInitialized<GamePlayerVo>(); }

    int type = 0;  // piece kind
    int posx = 0;  // centre, design points
    int posy = 0;
    int fangxiang = 0;  // facing, +1 or -1; also the horizontal scale
};
