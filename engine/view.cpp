#include "engine/view.h"

namespace engine {
namespace {
ContextAttributes& attributes() {
    static ContextAttributes a;
    return a;
}
}  // namespace

Ref<View> View::create(const std::string& title, Size frameSize) {
    Ref<View> v(new View());
    v->title_ = title;
    v->frame_ = frameSize;
    return v;
}

void View::setDesignResolution(Size design, ResolutionFit) {
    if (design.width > 0 && design.height > 0)
        design_ = design;
}

Vec2 View::windowToDesign(Vec2 pixel) const {
    return {pixel.x / scaleX(), (frame_.height - pixel.y) / scaleY()};
}

Vec2 View::designToWindow(Vec2 point) const {
    return {point.x * scaleX(), frame_.height - point.y * scaleY()};
}

void View::setContextAttributes(const ContextAttributes& attrs) {
    attributes() = attrs;
}
ContextAttributes View::contextAttributes() {
    return attributes();
}

}  // namespace engine
