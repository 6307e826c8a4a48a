// The window's icon: decoded from its picture file and brought to a size the window system
// takes (an X server refuses a property as large as a 2048-pixel icon's).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// The largest icon side handed to the window system; the game's own icon has this size.
constexpr int kMaxIconSide = 256;

struct IconPixels {
    std::vector<std::uint8_t> rgba;  // empty when the file could not be decoded
    int width = 0, height = 0;
};

// Decodes a picture file; a picture with a side over kMaxIconSide is scaled down to fit, its
// shape kept, each pixel the average of the ones it covers. The caller checks the header
// against the picture limits first.
IconPixels decodeIcon(std::string_view bytes);

}  // namespace engine
