// Checks of what a player sees: a 1280 by 720 picture of the screen against the game's own
// pictures drawn where the game places them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "sdl_fixture.h"

namespace sdl_testing {

// An RGBA picture, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    Rgba at(int x, int y) const;
};

// A PNG file, or an empty image when it cannot be read.
Image loadPng(const std::string& path);

// Something the game draws, in drawing order: one of its pictures (read from the build's
// resource folder) centred on a design point, or a solid rectangle.
struct Layer {
    std::string picture;  // "" for a solid rectangle of `color`
    engine::Vec2 centre;
    std::uint8_t opacity = 255;
    Rgba color;
    engine::Size size;  // of a solid rectangle
};

inline Layer picture(const std::string& file, float x, float y) {
    return {file, {x, y}, 255, {}, {}};
}
// The black veil every dialog lays over the screen under it.
inline Layer dimmer() {
    return {"", {640, 360}, 200, kBlack, {1280, 720}};
}

// How a part of the screen compares with what the layers say should be there.
struct Match {
    int checked = 0;   // pixels whose colour the layers decide
    int matching = 0;  // of those, the ones within rounding of it
    int boxArea = 0;
    double fraction() const { return checked ? double(matching) / checked : 0; }
};

// Compares the pixels of `box` (design points; empty: around every layer that does not cover
// the whole screen) with the layers drawn in order over a black screen. With `complete` the layers
// are everything drawn in the box; otherwise only pixels where some listed layer is opaque, and
// everything after it is listed, are decided.
Match compareScreen(const Image& screen, const std::vector<Layer>& layers, bool complete,
                    engine::Rect box = {});

// The size of one of the game's pictures.
engine::Size pictureSize(const std::string& file);

// Passes when at least `minFraction` of the decided pixels match and they are at least an
// eighth of the box.
::testing::AssertionResult looksLike(const Image& screen, const std::vector<Layer>& layers,
                                     bool complete, double minFraction = 0.98,
                                     engine::Rect box = {});

}  // namespace sdl_testing
