// SDL backend tests: a small application of our own, coloured test pictures and pixel reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sprite.h"
#include "support/pictures.h"

namespace sdl_testing {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a)
              << ")";
}

constexpr Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kBlack{0, 0, 0};

// Whether two colours differ by at most 2 in every channel (rounding in blending).
inline bool near(Rgba a, Rgba b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= 2 && d(a.g, b.g) <= 2 && d(a.b, b.b) <= 2;
}

// Writes a PNG whose four quadrants have their own colours (as seen: top-left, top-right,
// bottom-left, bottom-right), so that orientation and mirroring show.
void writeQuadrantPng(const std::string& path, int width, int height, Rgba topLeft, Rgba topRight,
                      Rgba bottomLeft, Rgba bottomRight);
inline void writeSolidPng(const std::string& path, int width, int height, Rgba c) {
    writeQuadrantPng(path, width, height, c, c, c, c);
}

// Shows a view titled "KIRNO" over the stretched 1280 by 720 design area and runs `scene`.
// Records the background and foreground calls; in the background the loop stops.
class DemoApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Called at the end of the launch, with the scene running.
    std::function<void(DemoApp&)> afterLaunch;
    engine::Ref<engine::Scene> scene;
    int backgroundCalls = 0;
    int foregroundCalls = 0;
};

// A windowless SDL backend (software renderer, dummy video) over a folder of test pictures,
// launched with a DemoApp.
class SdlTest : public ::testing::Test {
  protected:
    SdlTest();
    ~SdlTest() override;

    // Makes and launches the backend with a picture of the given size.
    void start(engine::Size window = {1280, 720}, bool letterbox = false);
    // Draws the current state and returns the colour at a design point.
    Rgba at(float x, float y);
    // Adds a sprite of `file` with its centre at a design point.
    engine::Ref<engine::Sprite> addSprite(const std::string& file, float x, float y);

    testing_support::TempDir dir;
    // Settings read by start(): the resource folders (dir when empty), where files are read
    // from (SDL's streams when null), and whether to open a sound device.
    std::vector<std::string> resourceDirs;
    const engine::FileSource* files = nullptr;
    bool audio = false;
    DemoApp app;
    std::unique_ptr<engine::SdlBackend> backend;

  private:
    std::vector<std::uint8_t> pixels_;
};

}  // namespace sdl_testing
