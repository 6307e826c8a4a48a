/*
 * Refits a resized window to the design's proportions, letting the side with the larger relative
 * change decide.
 */
#include "engine/sdl/window_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

Size keepShape(Size now, Size before, Size design) {
    if (now.width <= 0 || now.height <= 0 || design.width <= 0 || design.height <= 0)
        return now;
    const float aspect = design.width / design.height;
    const auto change = [](float to, float from) {
        return from > 0 ? std::fabs(to - from) / from : 1.0f;
    };
    // For a 2:1 design, 400x200 dragged to 600x220 changes by 0.5 and 0.1, so width wins: 600x300.
    if (change(now.width, before.width) >= change(now.height, before.height)) {
        return {now.width, std::max(1.0f, std::round(now.width / aspect))};
    }
    return {std::max(1.0f, std::round(now.height * aspect)), now.height};
}

}  // namespace engine
