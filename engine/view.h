// The window seen from the game: title, design resolution and the stretch from window pixels.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    constexpr bool operator==(const ContextAttributes&) const = default;
};

enum class ResolutionFit {
    Stretch,    // the design area fills the window, with separate x and y factors
    Letterbox,  // one factor for both, the design area centred, bars beside or above it
};

class View : public RefCounted {
  public:
    // A view with the given title over a window of `frameSize` pixels.
    static Ref<View> create(const std::string& title, Size frameSize = {1280, 720});

    const std::string& title() const { return title_; }
    void setDesignResolution(Size design, ResolutionFit fit);
    Size designSize() const { return design_; }
    ResolutionFit fit() const { return fit_; }
    // The window's drawable size in pixels; backends update it when the window changes.
    Size frameSize() const { return frame_; }
    void setFrameSize(Size pixels) { frame_ = pixels; }
    // Where the design area lies in the window, in pixels from the top left: the whole window
    // when stretched.
    Rect designArea() const;
    float scaleX() const { return designArea().size.width / design_.width; }
    float scaleY() const { return designArea().size.height / design_.height; }
    // Window pixel (origin top left) to design point (origin bottom left).
    Vec2 windowToDesign(Vec2 pixel) const;
    Vec2 designToWindow(Vec2 point) const;

  private:
    std::string title_;
    Size design_{1280, 720};
    Size frame_{1280, 720};
    ResolutionFit fit_ = ResolutionFit::Stretch;
};

}  // namespace engine
