// The desktop window's shape: a window resized by hand keeps the design area's proportions.
#pragma once

#include "engine/geometry.h"

namespace engine {

// The size nearest to `now` with the proportions of `design`, keeping the side the player
// changed more (measured from `before`, the size before the resize) and fitting the other;
// made smaller, in the same proportions, where it would not fit in `limit` (the screen's
// room for windows; none when empty).
Size keepShape(Size now, Size before, Size design, Size limit = {});

}  // namespace engine
