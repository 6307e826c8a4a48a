/*
 * Turns the bytes of a picture file into RGBA pixels no larger than kMaxIconSide on either side.
 * decodeIcon() has stb_image decode them, then either copies the result or passes it to
 * scaledDown(), and frees the decoder's buffer once the pixels are in the returned vector.
 */
#include "engine/sdl/window_icon.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// Each pixel of the smaller picture averages the box of source pixels it covers, the colours
// weighted by their opacity so that clear pixels lend no colour to the edges.
IconPixels scaledDown(const unsigned char* rgba, int width, int height) {
    const int longest = std::max(width, height);
    IconPixels out;
    // The longer side becomes kMaxIconSide and the other rounds down: 1000 by 300 gives 256 by 76.
    // A very thin picture would round to 0, as 2048 by 4 does, so each side is kept at 1 or more.
    out.width = std::max(1, width * kMaxIconSide / longest);
    out.height = std::max(1, height * kMaxIconSide / longest);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        // A box ends where the next begins, so every source row counts exactly once; the columns
        // below work alike.
        const int y0 = y * height / out.height,
                  y1 = std::max(y0 + 1, (y + 1) * height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * width / out.width,
                      x1 = std::max(x0 + 1, (x + 1) * width / out.width);
            unsigned long long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const unsigned char* p =
                    rgba + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x0)) *
                               4;
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    for (int c = 0; c < 3; ++c)
                        sum[c] += static_cast<unsigned long long>(p[c]) * p[3];
                    sum[3] += p[3];
                }
            }
            const unsigned long long count =
                static_cast<unsigned long long>(x1 - x0) * static_cast<unsigned long long>(y1 - y0);
            std::uint8_t* q =
                &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                           static_cast<std::size_t>(x)) *
                          4];
            // An opaque pixel of red 255 beside a clear one sums to 65025 and 255, giving red 255
            // with opacity 127. A wholly clear box has no weight to divide by and becomes 0.
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>(sum[3] ? sum[c] / sum[3] : 0);
            q[3] = static_cast<std::uint8_t>(sum[3] / count);
        }
    }
    return out;
}

}  // namespace

IconPixels decodeIcon(std::string_view bytes) {
    IconPixels icon;
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.empty() || bytes.size() > 0x7fffffff)
        return icon;
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!rgba)
        return icon;
    if (width > kMaxIconSide || height > kMaxIconSide) {
        icon = scaledDown(rgba, width, height);
    } else {
        icon.width = width;
        icon.height = height;
        icon.rgba.assign(
            rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }
    stbi_image_free(rgba);
    return icon;
}

}  // namespace engine
