// A bar that shows part of a sprite's picture: the time bar of the play field.
#pragma once

#include "engine/sprite.h"

namespace engine {

class ProgressBar : public Node {
  public:
    // Shows `sprite`'s picture; centred on its position like a sprite.
    static Ref<ProgressBar> create(Ref<Sprite> sprite);

    // 0 to 100 (clamped). The shown part grows out of the midpoint.
    void setPercentage(float percent);
    float percentage() const { return percentage_; }
    // Where the bar starts, 0..1 on each axis of the picture (0, 0 is the bottom left).
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 midpoint() const { return midpoint_; }
    // Which axes shrink: (1, 0) changes only the width.
    void setChangeRate(Vec2 r) { changeRate_ = r; }
    Vec2 changeRate() const { return changeRate_; }
    Sprite* sprite() const { return sprite_.get(); }
    // The shown part in the bar's own space.
    Rect shownRect() const;

    void draw(Renderer& renderer, const Affine& world) const override;

  private:
    Ref<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
};

}  // namespace engine
