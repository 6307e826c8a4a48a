/*
 * Draws the part of a sprite's picture that a percentage leaves visible: shownRect() turns
 * percentage, midpoint and change rate into a rectangle in the bar's own space, and draw() cuts
 * the matching region out of the sprite's texture and passes it on as one quad.
 */
#include "engine/progress_bar.h"

#include <algorithm>

#include "engine/renderer.h"

namespace engine {

Ref<ProgressBar> ProgressBar::create(Ref<Sprite> sprite) {
    if (!sprite)
        return nullptr;
    Ref<ProgressBar> bar(new ProgressBar());
    bar->setAnchorPoint({0.5f, 0.5f});
    // Must come before the move below, which leaves sprite null.
    bar->setContentSize(sprite->contentSize());
    bar->sprite_ = std::move(sprite);
    return bar;
}

void ProgressBar::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

Rect ProgressBar::shownRect() const {
    const float f = percentage_ / 100.0f;
    // An axis with rate 0 keeps its full length. Otherwise, at 25 percent of a length of 200, size
    // is 50 and from is 0 for mid 0, 75 for mid 0.5 and 150 for mid 1.
    auto span = [f](float mid, float rate, float length, float& from, float& size) {
        const float shown = rate != 0 ? f : 1.0f;
        from = (mid - mid * shown) * length;
        size = shown * length;
    };
    const Size s = contentSize();
    Rect r;
    span(std::clamp(midpoint_.x, 0.0f, 1.0f), changeRate_.x, s.width, r.origin.x, r.size.width);
    span(std::clamp(midpoint_.y, 0.0f, 1.0f), changeRate_.y, s.height, r.origin.y, r.size.height);
    return r;
}

void ProgressBar::draw(Renderer& renderer, const Affine& world) const {
    const Texture* tex = sprite_->texture();
    const Rect shown = shownRect();
    if (!tex || shown.size.width <= 0 || shown.size.height <= 0)
        return;
    const Rect src = sprite_->textureRect();
    const Size s = contentSize();
    Quad q;
    q.texture = tex;
    // Picture regions count from the top, the bar's space from the bottom.
    q.source = {src.origin.x + shown.origin.x, src.origin.y + (s.height - shown.maxY()),
                shown.size.width, shown.size.height};
    q.local = shown;
    q.world = world;
    q.color = sprite_->color();
    q.opacity = opacity();
    renderer.drawQuad(q);
}

}  // namespace engine
