// The desktop window's shape and the picture in it: 16:9 kept on a hand resize, letterbox
// bars on request, and the view following the real drawable size through fullscreen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/sdl/window_shape.h"
#include "engine/view.h"
#include "sdl_fixture.h"

using namespace engine;
using namespace sdl_testing;

namespace {

// Each row gives a new size, the size before it and the size the design shape of 1280 by 720 turns
// it into. The side that changed more is kept and the other is worked out from it. Changes are
// weighed in proportion, not in units: from 1280 by 720 to 1000 by 900 the width loses 280 of
// 1280, about 22 percent, and the height gains 180 of 720, 25 percent, so the height stays and the
// width becomes 900 * 16 / 9 = 1600.
TEST(WindowShape, KeepsTheSideThePlayerChangedMore) {
    struct Case {
        Size now, before, shaped;
    };
    for (const Case& c : {
             Case{{1600, 720}, {1280, 720}, {1600, 900}},  // wider
             Case{{1280, 900}, {1280, 720}, {1600, 900}},  // taller
             Case{{1000, 900}, {1280, 720}, {1600, 900}},  // both; the height more
             Case{{1001, 700}, {1280, 720}, {1001, 563}},  // both; the width more
             Case{{1280, 720}, {1280, 720}, {1280, 720}},  // already 16:9
             Case{{1, 500}, {1280, 720}, {1, 1}},          // never below one unit
             Case{{800, 450}, {0, 0}, {800, 450}},         // nothing before
         }) {
        EXPECT_EQ(keepShape(c.now, c.before, {1280, 720}), c.shaped)
            << c.now.width << "x" << c.now.height;
    }
}

// The shape is worked out first and then shrunk to fit the limit. For 1280 by 1400 the height is
// kept, which asks for 2489 by 1400; the limit of 1050 then cuts the height, and the width becomes
// 1050 * 16 / 9 = 1866.7, rounded to 1867. An empty limit means no cap.
TEST(WindowShape, NeverGrowsPastTheScreensRoom) {
    struct Case {
        Size now, before, limit, shaped;
    };
    for (const Case& c : {
             Case{{2400, 1000}, {1280, 720}, {1920, 1080}, {1920, 1080}},  // as wide as it may
             Case{{1280, 1400}, {1280, 720}, {1920, 1050}, {1867, 1050}},  // a panel takes 30
             Case{{1900, 720}, {1280, 720}, {1920, 1080}, {1900, 1069}},   // fits: as asked
             Case{{3000, 1200}, {1280, 720}, {1024, 768}, {1024, 576}},
             Case{{3000, 1200}, {1280, 720}, {}, {3000, 1688}},  // no screen known
         }) {
        EXPECT_EQ(keepShape(c.now, c.before, {1280, 720}, c.limit), c.shaped)
            << c.now.width << "x" << c.now.height << " in " << c.limit.width << "x"
            << c.limit.height;
    }
}

// A real window on SDL's dummy video driver, drawn with the software renderer.
class Windowed : public ::testing::Test {
  protected:
    void start(bool letterbox = false, float minTouchSize = 0) {
        // SDL reads this hint when its video part starts, so it has to be set before the backend
        // exists.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SdlOptions options;
        options.resourceDirs.push_back(dir.path());
        options.softwareRenderer = true;
        options.audio = false;
        options.letterbox = letterbox;
        options.minTouchSize = minTouchSize;
        backend = std::make_unique<SdlBackend>(options);
        // A failing ASSERT leaves start() alone and not the test that called it, so after a
        // failure here the test body still runs on.
        ASSERT_TRUE(backend->ok()) << backend->error();
        ASSERT_TRUE(backend->launch(app)) << backend->error();
        ASSERT_NE(backend->window(), nullptr);
        backend->step();
    }
    ~Windowed() override {
        // Members are destroyed in reverse order, so without this the app would still hold its
        // scene after the backend is gone. The scene goes first, then the backend.
        app.scene = nullptr;
        backend.reset();
    }
    // The player (or the window manager) gives the window a size.
    void resizeTo(int w, int h) {
        // SDL reports a size set by the program as SIZE_CHANGED and keeps RESIZED for changes from
        // outside, so the second event is pushed by hand to pass for a drag by the player.
        SDL_SetWindowSize(backend->window(), w, h);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(backend->window());
        e.window.event = SDL_WINDOWEVENT_RESIZED;
        e.window.data1 = w;
        e.window.data2 = h;
        SDL_PushEvent(&e);
        backend->step();
    }
    void pressF11() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&e);
        }
        backend->step();
    }
    Size windowSize() const { return backend->windowSize(); }
    Size frameSize() const { return director().view()->frameSize(); }

    testing_support::TempDir dir;
    DemoApp app;
    std::unique_ptr<SdlBackend> backend;
};

// Within the dummy driver's 1024 by 768 screen.
TEST_F(Windowed, AWindowResizedByHandKeepsSixteenByNine) {
    start();
    // The first resize gives a 16:9 start inside the screen. Then 760 by 500 changes the width by
    // 5 percent and the height by 11, so the height is kept: 500 * 16 / 9 = 888.9, rounded to 889.
    resizeTo(800, 450);
    resizeTo(760, 500);
    EXPECT_EQ(windowSize(), (Size{889, 500}));
    EXPECT_EQ(frameSize(), (Size{889, 500})) << "the view follows";
    resizeTo(1000, 500);
    EXPECT_EQ(windowSize(), (Size{1000, 563}));
    resizeTo(600, 563);  // narrower: the width was changed more
    EXPECT_EQ(windowSize(), (Size{600, 338}));
    // A window system that answers with its own size again has the last word.
    resizeTo(600, 563);
    // The height changed more here, so the shaping rule alone would answer 1001 by 563. The same
    // size coming a second time is taken as it is instead.
    EXPECT_EQ(windowSize(), (Size{600, 563}));
    EXPECT_EQ(frameSize(), (Size{600, 563}));
}

TEST_F(Windowed, AWindowResizedByHandStaysWithinTheScreen) {
    start();
    SDL_Rect room{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &room), 0) << SDL_GetError();
    // The width is far too large and changes more than the height, so both the shaping and the cap
    // are at work. The tolerance on the ratio below leaves room for sides rounded to whole units.
    resizeTo(room.w + 1000, room.h);
    const Size size = windowSize();
    EXPECT_LE(size.width, static_cast<float>(room.w));
    EXPECT_LE(size.height, static_cast<float>(room.h));
    EXPECT_NEAR(size.width / size.height, 16.0f / 9.0f, 0.01f);
}

TEST_F(Windowed, LeavingFullscreenPutsTheWindowBackWhereAndAsLargeAsItWas) {
    start();
    // The size is set directly and not through resizeTo(). It is 16:9 already, so shaping would
    // leave it alone, and neither it nor the position is the one a fresh window has.
    SDL_SetWindowSize(backend->window(), 960, 540);
    SDL_SetWindowPosition(backend->window(), 40, 30);
    backend->step();
    pressF11();
    pressF11();
    int x = 0, y = 0;
    SDL_GetWindowPosition(backend->window(), &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    EXPECT_EQ(windowSize(), (Size{960, 540}));
    // The settings' switch does the same through the platform's hooks.
    engine::Platform& platform = backend->engine().platform;
    // No step runs between the hooks and the checks, so a switch must take effect before
    // setFullscreen returns.
    ASSERT_TRUE(platform.setFullscreen);
    platform.setFullscreen(true);
    EXPECT_TRUE(platform.isFullscreen());
    platform.setFullscreen(false);
    EXPECT_FALSE(platform.isFullscreen());
    SDL_GetWindowPosition(backend->window(), &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(windowSize(), (Size{960, 540}));
}

TEST_F(Windowed, WithLetterboxTheWindowTakesAnyShape) {
    start(true);
    // Without the letterbox option this size would be reshaped; here the window keeps it and the
    // view fits the picture inside.
    resizeTo(1000, 900);
    EXPECT_EQ(windowSize(), (Size{1000, 900}));
    EXPECT_EQ(director().view()->fit(), ResolutionFit::Letterbox);
}

TEST_F(Windowed, TheLeastTouchSizeFollowsTheWindowsScale) {
    start(true, 48);
    EXPECT_FLOAT_EQ(events().minTouchSize(), 48);
    // A phone's 844 by 390: the design area is 693 by 390 window units.
    resizeTo(844, 390);
    // The least size is given in window units and kept in design units, so it is divided by the
    // scale of the picture. At 844 by 390 the height is the tighter side: the scale is 390 / 720 =
    // 0.54 and 48 becomes about 88.6. At 2560 by 1440 the scale is 2 and 48 becomes 24.
    EXPECT_NEAR(events().minTouchSize(), 48 * 720 / 390.0f, 0.01f);
    resizeTo(2560, 1440);
    EXPECT_NEAR(events().minTouchSize(), 24, 0.01f);
}

TEST_F(Windowed, WithoutALeastTouchSizeTouchAreasStayThePictures) {
    start(true);
    resizeTo(844, 390);
    EXPECT_EQ(events().minTouchSize(), 0);
}

TEST_F(Windowed, AfterFullscreenAndBackTheViewIsTheWindowsSize) {
    start();
    pressF11();
    // The fullscreen size depends on the screen, so it is read from the renderer and not written
    // as a number.
    EXPECT_EQ(frameSize(), backend->renderer()->outputSize());
    pressF11();
    EXPECT_EQ(windowSize(), (Size{1280, 720}));
    EXPECT_EQ(frameSize(), (Size{1280, 720}));
    EXPECT_EQ(backend->renderer()->outputSize(), (Size{1280, 720}));
}

class Letterbox : public SdlTest {};

TEST_F(Letterbox, BarsAroundTheWholeDesignAreaAndTouchesMappedIntoIt) {
    writeSolidPng(dir.file("white.png"), 1280, 720, kWhite);
    start({1000, 1000}, true);
    // The picture is as large as the design area and centred in it, so a pixel inside the area is
    // white and one in the bars is black.
    addSprite("white.png", 640, 360);
    // The design area is 1000 by 562.5 pixels, from y = 218.75 down.
    const Rect area = director().view()->designArea();
    EXPECT_FLOAT_EQ(area.minY(), 218.75f);
    EXPECT_FLOAT_EQ(area.size.width, 1000);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(backend->readPixels(rgba, w, h));
    ASSERT_EQ(w, 1000);
    auto pixel = [&](int x, int y) {
        // Four bytes to a pixel and 1000 pixels to a row, which is why the width is asserted
        // first.
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * 1000 + static_cast<size_t>(x)) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_PRED2(near, pixel(500, 100), kBlack) << "bar above";
    EXPECT_PRED2(near, pixel(500, 900), kBlack) << "bar below";
    EXPECT_PRED2(near, pixel(500, 500), kWhite);
    EXPECT_PRED2(near, pixel(2, 222), kWhite);

    std::vector<Vec2> began;
    auto touches = TouchListener::create();
    touches->onBegan = [&began](const Touch& t) {
        began.push_back(t.location);
        return false;
    };
    events().addTouchListener(touches, -1);
    // Window y grows downwards and design y upwards. The scale is 1000 / 1280 = 0.78125, so y =
    // 500 becomes (781.25 - 500) / 0.78125 = 360, and y = 219, just inside the upper edge, becomes
    // about 719.7.
    for (int y : {500, 219}) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 500;
        e.button.y = y;
        SDL_PushEvent(&e);
        // The release ends the first touch, so that the second press begins one of its own.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
    }
    backend->step();
    ASSERT_EQ(began.size(), 2u);
    EXPECT_NEAR(began[0].x, 640, 1);
    EXPECT_NEAR(began[0].y, 360, 1.5f);
    EXPECT_NEAR(began[1].y, 720, 1.5f);
}

}  // namespace
