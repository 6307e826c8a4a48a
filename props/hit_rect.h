// The invisible solid box under a ground or platform tile, which pieces stand and land on.
#pragma once

#include "engine/sprite.h"

class HitRect : public engine::Sprite {
  public:
    static constexpr int kTypeCount = 6;
    static constexpr int kHeight = 64;
    // The obstacle sits this far below the centre of its tile's picture.
    static constexpr int kBelowTile = 20;

    // An obstacle for tile type 0 to 5. Any other type is logged (once per level set-up) and
    // gets type 0, the narrowest box, so a bad map entry cannot make a wide false floor.
    static engine::Ref<HitRect> CreateRect(int type);
    HitRect();
    ~HitRect() override;
    virtual bool init(int type);

    int rectType = 0;
    int width = 0;
    int height = 0;
    engine::Sprite* fillSprite = nullptr;  // child of the rect, fully transparent

  private:
    using engine::Sprite::init;
};
