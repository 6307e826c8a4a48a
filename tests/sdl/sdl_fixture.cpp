/*
 * Writes the coloured test pictures and drives an engine over a windowless SDL backend for the
 * tests. A test calls start(), which launches the DemoApp, whose launch hook builds the view and
 * scene; addSprite() then fills that scene, and at() reads back single pixels by design point. The
 * scene held in the app ties these steps together, so start() comes before the other two.
 */
#include "sdl_fixture.h"

#include <stb/stb_image_write.h>

#include <cmath>
#include <stdexcept>

#include "engine/director.h"
#include "engine/view.h"

namespace sdl_testing {

// With odd sizes the right and bottom halves get the extra pixel: at width 5, columns 0 and 1 are
// left and 2 to 4 are right. A failed write throws, so a test stops before it uses the picture.
void writeQuadrantPng(const std::string& path, int width, int height, Rgba topLeft, Rgba topRight,
                      Rgba bottomLeft, Rgba bottomRight) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            const bool top = y < height / 2;
            const Rgba c = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                                     static_cast<size_t>(x)) *
                                    4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("cannot write " + path);
    }
}

bool DemoApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::director();
    director.setView(engine::View::create("KIRNO"));
    director.view()->setDesignResolution({1280, 720}, engine::ResolutionFit::Stretch);
    scene = engine::Scene::create();
    director.runWithScene(scene);
    if (afterLaunch)
        afterLaunch(*this);
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    ++backgroundCalls;
    engine::director().stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    ++foregroundCalls;
    engine::director().startAnimation();
}

SdlTest::SdlTest() = default;

SdlTest::~SdlTest() {
    // The scene goes with the engine, before the backend closes SDL.
    app.scene = nullptr;
    // Members go in reverse order of declaration, so app outlives backend; hence the explicit
    // release of the scene first.
    backend.reset();
}

void SdlTest::start(engine::Size window, bool letterbox) {
    engine::SdlOptions options;
    options.letterbox = letterbox;
    options.resourceDirs = resourceDirs.empty() ? std::vector{dir.path()} : resourceDirs;
    options.windowless = true;
    options.windowSize = window;
    options.audio = audio;
    options.files = files;
    backend = std::make_unique<engine::SdlBackend>(options);
    ASSERT_TRUE(backend->ok()) << backend->error();
    // A failed assertion returns from start() only, and the calling test body goes on.
    ASSERT_TRUE(backend->launch(app)) << backend->error();
}

Rgba SdlTest::at(float x, float y) {
    int w = 0, h = 0;
    if (!backend->readPixels(pixels_, w, h))
        return {};
    // The pixel whose centre is nearest to the design point.
    const engine::Vec2 p = engine::director().view()->designToWindow({x, y});
    // Flooring picks the pixel that contains the point. The clamp keeps a point on the far edge
    // inside: at width 1280, x 1280 becomes column 1279.
    const int px = std::clamp(static_cast<int>(std::floor(p.x)), 0, w - 1);
    const int py = std::clamp(static_cast<int>(std::floor(p.y)), 0, h - 1);
    const std::uint8_t* c =
        &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4];
    return {c[0], c[1], c[2], c[3]};
}

engine::Ref<engine::Sprite> SdlTest::addSprite(const std::string& file, float x, float y) {
    auto sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(x, y);
    app.scene->addChild(sprite);
    return sprite;
}

}  // namespace sdl_testing
