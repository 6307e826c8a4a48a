// One entry of a level's map file: a ground tile.
#pragma once

#include "engine/ref.h"
#include "engine/sprite.h"

// A sprite only for its reference count: it is never shown.
class CaoPingVo : public engine::Sprite {
  public:
    static engine::Ref<CaoPingVo> create() { return engine::makeInitialized<CaoPingVo>(); }

    int type = 0;  // tile kind, 0 to 5
    int posx = 0;  // centre, design points
    int posy = 0;
};
