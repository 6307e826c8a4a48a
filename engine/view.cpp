/*
 * Converts between window pixels and design points, both ways through the area that designArea
 * works out from the current frame size.
 */
#include "engine/view.h"

#include <algorithm>

namespace engine {
Ref<View> View::create(const std::string& title, Size frameSize) {
    Ref<View> v(new View());
    v->title_ = title;
    v->frame_ = frameSize;
    return v;
}

void View::setDesignResolution(Size design, ResolutionFit fit) {
    // An empty or negative size keeps the earlier one, since the scales divide by it; the fit
    // still changes.
    if (design.width > 0 && design.height > 0)
        design_ = design;
    fit_ = fit;
}

Rect View::designArea() const {
    if (fit_ == ResolutionFit::Stretch)
        return {0, 0, frame_.width, frame_.height};
    // A 1280 by 720 design in a 1280 by 960 window gets scale 1 and bars of 120 above and below.
    const float scale = std::min(frame_.width / design_.width, frame_.height / design_.height);
    const float w = design_.width * scale, h = design_.height * scale;
    return {(frame_.width - w) / 2, (frame_.height - h) / 2, w, h};
}

Vec2 View::windowToDesign(Vec2 pixel) const {
    const Rect area = designArea();
    return {(pixel.x - area.minX()) / scaleX(), (area.maxY() - pixel.y) / scaleY()};
}

Vec2 View::designToWindow(Vec2 point) const {
    const Rect area = designArea();
    return {area.minX() + point.x * scaleX(), area.maxY() - point.y * scaleY()};
}

}  // namespace engine
