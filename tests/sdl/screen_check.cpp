/*
 * Rebuilds in software what the screen should show and counts how many pixels of a real picture
 * agree with it. looksLike turns the counts from compareScreen into a test result; compareScreen
 * places each layer on the screen, then blends the layers pixel by pixel in list order. The
 * pictures come through a cache shared by placement, blending and pictureSize, so each file is
 * decoded once. Layers and boxes arrive in design points with y growing upwards, while pictures
 * count rows from the top, so y is flipped before any pixel is read.
 */
#include "screen_check.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace sdl_testing {
namespace {

constexpr int kScreenHeight = 720;
constexpr int kTolerance = 3;  // per channel: blending rounds a little differently

// The game's pictures, decoded once per test program.
const Image& gamePicture(const std::string& file) {
    // The references handed out stay valid as more pictures are added, since a std::map never
    // moves its elements.
    static std::map<std::string, Image> cache;
    auto it = cache.find(file);
    if (it == cache.end()) {
        Image image = loadPng(std::string(KIRNO_BUILD_RESOURCES) + "/" + file);
        if (image.empty())
            throw std::runtime_error("no picture " + file + " in the build's resources");
        it = cache.emplace(file, std::move(image)).first;
    }
    return it->second;
}

// The screen pixel of a layer's top-left corner and its size in pixels, rounded as the
// renderer rounds the edges of an upright quad.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// A layer that names a picture takes the picture's size and its own size field is ignored. A 200
// by 100 picture centred on (640, 360) gets left 540 and top 720 - 410 = 310.
PixelBox placed(const Layer& layer) {
    const engine::Size size = layer.picture.empty() ? layer.size : pictureSize(layer.picture);
    const float left = layer.centre.x - size.width * 0.5f;
    const float top = static_cast<float>(kScreenHeight) - (layer.centre.y + size.height * 0.5f);
    return {static_cast<int>(std::round(left)), static_cast<int>(std::round(top)),
            static_cast<int>(std::round(size.width)), static_cast<int>(std::round(size.height))};
}

}  // namespace

Rgba Image::at(int x, int y) const {
    // Nothing checks the range here: x and y must lie inside the picture.
    const std::uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Image loadPng(const std::string& path) {
    Image image;
    int channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds, which the four bytes per pixel
    // below rely on.
    stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels)
        return {};
    image.rgba.assign(
        pixels, pixels + static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    stbi_image_free(pixels);
    return image;
}

engine::Size pictureSize(const std::string& file) {
    const Image& image = gamePicture(file);
    return {static_cast<float>(image.width), static_cast<float>(image.height)};
}

Match compareScreen(const Image& screen, const std::vector<Layer>& layers, bool complete,
                    engine::Rect box) {
    Match m;
    if (layers.empty() || screen.empty())
        return m;
    PixelBox area;
    // A box without area leaves area.width at 0, which asks for the derived box below.
    if (box.size.width > 0 && box.size.height > 0) {
        area = {static_cast<int>(std::round(box.origin.x)),
                static_cast<int>(std::round(kScreenHeight - box.maxY())),
                static_cast<int>(std::round(box.size.width)),
                static_cast<int>(std::round(box.size.height))};
    }
    std::vector<PixelBox> boxes;
    for (const Layer& layer : layers)
        boxes.push_back(placed(layer));
    if (area.width <= 0) {
        // Around everything listed that does not cover the whole screen.
        int x0 = 0, y0 = 0, x1 = screen.width, y1 = screen.height;
        bool any = false;
        for (const PixelBox& p : boxes) {
            // A background or a dialog's veil would stretch the box to the whole screen and drown
            // a small mismatch in matching pixels.
            if (p.x <= 0 && p.y <= 0 && p.x + p.width >= screen.width &&
                p.y + p.height >= screen.height) {
                continue;
            }
            x0 = any ? std::min(x0, p.x) : p.x;
            y0 = any ? std::min(y0, p.y) : p.y;
            x1 = any ? std::max(x1, p.x + p.width) : p.x + p.width;
            y1 = any ? std::max(y1, p.y + p.height) : p.y + p.height;
            any = true;
        }
        area = {x0, y0, x1 - x0, y1 - y0};
    }

    for (int y = std::max(0, area.y); y < std::min(screen.height, area.y + area.height); ++y) {
        for (int x = std::max(0, area.x); x < std::min(screen.width, area.x + area.width); ++x) {
            ++m.boxArea;
            float r = 0, g = 0, b = 0;
            // With a complete list the black start is itself a known colour; otherwise a pixel
            // stays undecided until an opaque layer covers it.
            bool known = complete;
            for (size_t i = 0; i < layers.size(); ++i) {
                const PixelBox& p = boxes[i];
                if (x < p.x || y < p.y || x >= p.x + p.width || y >= p.y + p.height)
                    continue;
                Rgba c = layers[i].color;
                if (!layers[i].picture.empty())
                    c = gamePicture(layers[i].picture).at(x - p.x, y - p.y);
                else
                    c.a = 255;
                // The veil's opacity of 200 gives about 0.78, so white under it becomes 55. Only
                // full alpha at full opacity reaches 1.
                const float a = c.a / 255.0f * layers[i].opacity / 255.0f;
                if (a <= 0)
                    continue;
                r = c.r * a + r * (1 - a);
                g = c.g * a + g * (1 - a);
                b = c.b * a + b * (1 - a);
                // Later translucent layers keep the pixel decided, because they blend over a known
                // colour.
                known = known || a >= 1;
            }
            if (!known)
                continue;
            ++m.checked;
            const Rgba s = screen.at(x, y);
            if (std::abs(s.r - std::lround(r)) <= kTolerance &&
                std::abs(s.g - std::lround(g)) <= kTolerance &&
                std::abs(s.b - std::lround(b)) <= kTolerance) {
                ++m.matching;
            }
        }
    }
    return m;
}

::testing::AssertionResult looksLike(const Image& screen, const std::vector<Layer>& layers,
                                     bool complete, double minFraction, engine::Rect box) {
    if (screen.empty())
        return ::testing::AssertionFailure() << "no picture of the screen";
    const Match m = compareScreen(screen, layers, complete, box);
    auto describe = [&](::testing::AssertionResult r) {
        return r << m.matching << " of " << m.checked << " decided pixels match (of " << m.boxArea
                 << " in the box)";
    };
    // A box of 8000 pixels needs at least 1000 decided ones. With nothing compared, the fraction
    // is 0 and fails any positive minimum.
    if (m.checked * 8 < m.boxArea || m.fraction() < minFraction)
        return describe(::testing::AssertionFailure());
    return describe(::testing::AssertionSuccess());
}

}  // namespace sdl_testing
