/*
 * Resizes in two steps: the side with the larger relative change sets the other through the
 * design's aspect, then a result too big for the limit is rebuilt from the limit side that binds
 * first.
 */
#include "engine/sdl/window_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

Size keepShape(Size now, Size before, Size design, Size limit) {
    if (now.width <= 0 || now.height <= 0 || design.width <= 0 || design.height <= 0)
        return now;
    const float aspect = design.width / design.height;
    const auto change = [](float to, float from) {
        // A side with no earlier size counts as wholly changed, which avoids dividing by zero.
        return from > 0 ? std::fabs(to - from) / from : 1.0f;
    };
    Size shaped;
    if (change(now.width, before.width) >= change(now.height, before.height)) {
        shaped = {now.width, std::max(1.0f, std::round(now.width / aspect))};
    } else {
        shaped = {std::max(1.0f, std::round(now.height * aspect)), now.height};
    }
    if (limit.width > 0 && limit.height > 0 &&
        (shaped.width > limit.width || shaped.height > limit.height)) {
        // For a 1280 by 720 design and a 1600 by 1000 limit, 1.6 is below 1.78, so the width binds
        // and the height becomes 900.
        if (limit.width / limit.height < aspect) {
            shaped = {limit.width,
                      std::clamp(std::round(limit.width / aspect), 1.0f, limit.height)};
        } else {
            shaped = {std::clamp(std::round(limit.height * aspect), 1.0f, limit.width),
                      limit.height};
        }
    }
    return shaped;
}

}  // namespace engine
