/*
 * Checks how SDL's input and window events reach the engine, from single conversions up to a
 * running backend. The conversion tests call windowPointToDesign, engineKeyCode and FingerIds
 * directly, with no backend. The event tests start the fixture's backend, push hand-made events
 * into SDL's queue and then step or iterate, since a pushed event has no effect until the backend
 * takes it from the queue; what the listeners saw is compared as a list of strings. The window
 * tests build their own SdlBackend on SDL's off-screen driver, and set the environment first
 * because SDL picks its video driver when it is initialised.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/sdl/sdl_input.h"
#include "engine/view.h"
#include "sdl_fixture.h"

using namespace engine;
using namespace sdl_testing;

namespace {

// One point to convert. Window units and pixels are separate because on a high-DPI screen they
// differ: the point is a share of windowUnits, while the view is made with the pixel size.
struct MapCase {
    const char* name;
    Size windowUnits;  // what SDL gives mouse positions in
    Size pixels;       // the drawable size
    Vec2 point;        // window units, origin top left
    Vec2 design;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in
// failures; without it the struct would be shown as raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowToDesign : public ::testing::TestWithParam<MapCase> {};

// The expected values follow x = px / width * 1280 and y = 720 - py / height * 720, with the sizes
// in window units. For "wide", (500, 100) in 2000 by 500 gives 500 / 2000 * 1280 = 320 and 720 -
// 100 / 500 * 720 = 576. For "highDpi", (160, 90) in 640 by 360 gives (320, 540); dividing by the
// pixel size instead would halve both distances from the top left corner.
TEST_P(WindowToDesign, StretchesEachAxisOnItsOwnAndTurnsYUp) {
    const MapCase& c = GetParam();
    auto view = View::create("KIRNO", c.pixels);
    const Vec2 d = windowPointToDesign(c.point, c.windowUnits, *view);
    EXPECT_NEAR(d.x, c.design.x, 1e-3);
    EXPECT_NEAR(d.y, c.design.y, 1e-3);
}

// The last argument turns each case's name into the test's suffix, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SdlInput, WindowToDesign,
    ::testing::Values(MapCase{"topLeft", {1280, 720}, {1280, 720}, {0, 0}, {0, 720}},
                      MapCase{"bottomRight", {1280, 720}, {1280, 720}, {1280, 720}, {1280, 0}},
                      MapCase{"centre", {1280, 720}, {1280, 720}, {640, 360}, {640, 360}},
                      MapCase{"wide", {2000, 500}, {2000, 500}, {500, 100}, {320, 576}},
                      MapCase{"tall", {600, 900}, {600, 900}, {150, 675}, {320, 180}},
                      // A high-DPI window: 640 by 360 units over 1280 by 720 pixels.
                      MapCase{"highDpi", {640, 360}, {1280, 720}, {160, 90}, {320, 540}},
                      MapCase{
                          "highDpiStretched", {500, 500}, {1000, 1000}, {125, 375}, {320, 180}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SdlInput, KeyCodesAndFingerIds) {
    EXPECT_EQ(engineKeyCode(SDLK_ESCAPE), keys::Escape);
    EXPECT_EQ(engineKeyCode(SDLK_AC_BACK), keys::Back);
    EXPECT_EQ(engineKeyCode(SDLK_RETURN), keys::Enter);
    EXPECT_EQ(engineKeyCode(SDLK_KP_ENTER), keys::Enter);
    EXPECT_EQ(engineKeyCode(SDLK_SPACE), keys::Space);
    EXPECT_EQ(engineKeyCode(SDLK_a), 'a');
    EXPECT_EQ(engineKeyCode(SDLK_F11), keys::F11);
    // The engine's function keys are numbered without gaps, so F1 lies ten below F11.
    EXPECT_EQ(engineKeyCode(SDLK_F1), keys::F11 - 10);
    // A key the engine has no code for gives -1, which the event tests expect to be dropped before
    // it reaches a listener.
    EXPECT_EQ(engineKeyCode(SDLK_LSHIFT), -1);

    // Finger ids start at 1 because the mouse reports its touches as id 0, so the two cannot be
    // confused. SDL's own finger numbers can be any size; here they are mapped to the smallest
    // free id.
    FingerIds ids;
    EXPECT_EQ(ids.press(7001), 1);
    EXPECT_EQ(ids.press(42), 2);
    EXPECT_EQ(ids.press(7001), 1) << "a finger keeps its id";
    EXPECT_EQ(ids.release(7001), 1);
    EXPECT_EQ(ids.find(7001), -1);
    EXPECT_EQ(ids.press(99), 1) << "freed ids are reused";
    // Fingers 42 and 99 are still down at this point, so kMaxFingers - 2 further presses take
    // exactly the remaining slots and the next new finger must be turned away.
    for (int i = 0; i < FingerIds::kMaxFingers - 2; ++i)
        EXPECT_GT(ids.press(1000 + i), 0);
    EXPECT_EQ(ids.press(5), -1) << "all slots taken";
}

// Events pushed into SDL's queue reach the engine's listeners as design points.
class SdlEvents : public SdlTest {
  protected:
    // Registers one touch and one keyboard listener that write everything to `seen`. The tests
    // call it after start() and before pushing events, so that nothing they push is missed.
    void listen() {
        auto touches = TouchListener::create();
        touches->onBegan = [this](const Touch& t) {
            record("began", t);
            return true;
        };
        touches->onMoved = [this](const Touch& t) { record("moved", t); };
        touches->onEnded = [this](const Touch& t) { record("ended", t); };
        touches->onCancelled = [this](const Touch& t) { record("cancelled", t); };
        events().addTouchListener(touches, -1);
        auto keyboard = KeyboardListener::create();
        keyboard->onPressed = [this](int code) { seen.push_back("down " + std::to_string(code)); };
        keyboard->onReleased = [this](int code) { seen.push_back("up " + std::to_string(code)); };
        events().addKeyboardListener(keyboard, 1);
    }
    // Writes a touch as "phase id x,y", for example "began 0 320,540". Rounding to whole points
    // lets the tests compare text exactly: a plain cast would turn 319.9999 into 319.
    void record(const char* phase, const Touch& t) {
        seen.push_back(std::string(phase) + " " + std::to_string(t.id) + " " +
                       std::to_string(static_cast<int>(std::lround(t.location.x))) + "," +
                       std::to_string(static_cast<int>(std::lround(t.location.y))));
    }

    // SDL_Event is a union, so motion and button events must each fill their own member. A motion
    // event leaves its button state at zero, so a drag can only be recognised from the press that
    // came before it. SDL_PushEvent copies the event, which lets `e` be a local.
    static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // Finger positions are shares of the window from 0 to 1 with the origin at the top left, not
    // window units as for the mouse: (0.25, 0.75) is design point (320, 180) whatever the window's
    // size.
    static void finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        SDL_PushEvent(&e);
    }
    // `repeat` marks the extra key-down events SDL sends while a key is held.
    static void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    // Touches and keys go into one list in order of arrival, and it is not cleared between steps,
    // so a comparison also catches events that are extra or out of order.
    std::vector<std::string> seen;
};

TEST_F(SdlEvents, MouseAndFingersBecomeTouchesInDesignPoints) {
    // The uneven window makes a mix-up of the two axes show. A press at (250, 125) becomes 250 *
    // 1280 / 1000 = 320 and 720 - 125 * 720 / 500 = 540.
    start({1000, 500});  // x factor 1000/1280, y factor 500/720
    listen();
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: not a touch
    mouse(SDL_MOUSEBUTTONDOWN, 250, 125);
    mouse(SDL_MOUSEMOTION, 500, 250);
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT);  // other buttons do nothing
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a touch's copy
    mouse(SDL_MOUSEBUTTONUP, 750, 375);
    finger(SDL_FINGERDOWN, 777, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 777, 0.25f, 0.75f);
    finger(SDL_FINGERUP, 777, 1.0f, 0.0f);
    // One step takes in the whole queue, in the order of the pushes. The right button and the
    // copied touch would add entries at the window's corner if they were let through.
    backend->step();
    const std::vector<std::string> expected{"began 0 320,540", "moved 0 640,360",
                                            "ended 0 960,180", "began 1 640,360",
                                            "moved 1 320,180", "ended 1 1280,720"};
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlEvents, KeysReachTheGameButF11AndRepeatsDoNot) {
    start();
    listen();
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYUP, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_LSHIFT);
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    backend->step();
    // 27 is Escape and 6 is Back, which stay separate codes. The repeated press, both F11 events
    // and Shift leave nothing behind, and Back has no "up" because none was pushed.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 27", "up 27", "down 6"}));
}

TEST_F(SdlEvents, MinimisingStopsTheGameAndRestoringStartsItAgain) {
    start();
    listen();
    backend->stepFrames(3);
    EXPECT_EQ(director().frameCount(), 3);
    // The press comes before the minimising in the queue, so a touch is already held when the
    // window goes away. The window is 1280 by 720, so only y changes: 720 - 100 = 620.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_HIDDEN);  // already away: no second call
    backend->step();
    EXPECT_TRUE(backend->inBackground());
    EXPECT_EQ(app.backgroundCalls, 1);
    EXPECT_FALSE(director().isAnimating()) << "the application stopped its loop";
    backend->stepFrames(10);
    EXPECT_EQ(director().frameCount(), 3) << "no frames run in the background";
    EXPECT_TRUE(backend->iterate()) << "the loop goes on, idle";

    window(SDL_WINDOWEVENT_RESTORED);
    // The same step both brings the application back and runs a frame, taking the count from 3 to
    // 4.
    backend->step();
    EXPECT_EQ(app.foregroundCalls, 1);
    EXPECT_FALSE(backend->inBackground());
    EXPECT_EQ(director().frameCount(), 4);
    // The touch held when the window went away was cancelled, not left hanging.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 100,620", "cancelled 0 100,620"}));

    // Mobile systems announce the same change with application events instead of window events.
    // They must lead to the same two calls, so each counter goes from 1 to 2.
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    EXPECT_TRUE(backend->iterate());
    EXPECT_EQ(app.backgroundCalls, 2);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    EXPECT_TRUE(backend->iterate());
    EXPECT_EQ(app.foregroundCalls, 2);
}

// Covers three separate ways for iterate() to return false: SDL's quit event, the director's end,
// and the frame limit.
TEST_F(SdlEvents, ClosingTheWindowOrEndingTheGameEndsTheLoop) {
    start();
    EXPECT_TRUE(backend->iterate());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(backend->iterate());

    // Destroys the finished backend before start() makes the next one, so that two backends never
    // exist side by side.
    backend.reset();
    start();
    director().end();
    backend->step();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_FALSE(backend->iterate());

    backend.reset();
    start();
    backend->setFrameLimit(2);
    backend->step();
    backend->step();
    EXPECT_FALSE(backend->iterate()) << "the frame limit is reached";
}

// A real window, on SDL's off-screen video driver: title, size, resizing, drawing.
TEST(SdlWindow, OpensTitledResizableAndFollowsItsSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The window's pixels stay in memory instead of going through a GL driver (which the
    // off-screen driver would load, and which keeps memory it never frees).
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    testing_support::TempDir dir;
    writeSolidPng(dir.file("white.png"), 64, 64, kWhite);
    // Declared outside the inner block so that the application outlives the backend launched with
    // it.
    DemoApp app;
    {
        SdlOptions options;
        options.resourceDirs.push_back(dir.path());
        options.softwareRenderer = true;
        options.audio = false;
        SdlBackend backend(options);
        if (!backend.ok())
            GTEST_SKIP() << "no off-screen video driver: " << backend.error();
        ASSERT_TRUE(backend.launch(app)) << backend.error();
        ASSERT_NE(backend.window(), nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(backend.window()), "KIRNO");
        const Uint32 flags = SDL_GetWindowFlags(backend.window());
        EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
        EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
        EXPECT_TRUE(flags & SDL_WINDOW_SHOWN) << "made hidden, shown once its renderer exists";
        EXPECT_EQ(director().view()->frameSize(), (Size{1280, 720}));

        auto s = Sprite::create("white.png");
        s->setPosition(640, 360);
        app.scene->addChild(s);
        SDL_SetWindowSize(backend.window(), 800, 300);
        // The new size reaches the view during this step, which also draws the frame that is read
        // back below.
        backend.step();
        EXPECT_EQ(director().view()->frameSize(), (Size{800, 300}));
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(backend.readPixels(rgba, w, h));
        ASSERT_EQ(w, 800);
        ASSERT_EQ(h, 300);
        // Pixels lie row by row, four bytes each, so (400, 150) starts at byte (150 * 800 + 400) *
        // 4 = 481600.
        auto pixel = [&](int x, int y) {
            const std::uint8_t* p =
                &rgba[(static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4];
            return Rgba{p[0], p[1], p[2], p[3]};
        };
        // The 64-point square now covers 64 * 800 / 1280 = 40 by 64 * 300 / 720 = about 27 pixels,
        // so it reaches 20 sideways and 13 up and down from the centre. The probe at 30 would
        // still be white if the width had not been scaled, since half of 64 is 32.
        EXPECT_PRED2(near, pixel(400, 150), kWhite);
        EXPECT_PRED2(near, pixel(400 + 30, 150), kBlack) << "64 points are 40 pixels wide here";
        EXPECT_PRED2(near, pixel(400 + 15, 150 + 10), kWhite);

        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&e);
        EXPECT_FALSE(backend.iterate());
        // The application lives on after this block, so its scene is let go here, while the
        // backend still exists.
        app.scene = nullptr;
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}

// A phone's window: full screen from the start, with the orientations it allows given to SDL
// before it opens.
TEST(SdlWindow, OpensFullScreenWithTheOrientationsItIsGiven) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    DemoApp app;
    // The desktop case runs first, so its check for an empty orientation hint comes before this
    // loop has given any orientations to SDL.
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "a phone's window" : "a desktop's window");
        SdlOptions options;
        options.softwareRenderer = true;
        options.audio = false;
        if (phone) {
            options.fullscreen = true;
            options.orientations = "LandscapeLeft LandscapeRight";
        }
        SdlBackend backend(options);
        if (!backend.ok())
            GTEST_SKIP() << "no off-screen video driver: " << backend.error();
        ASSERT_TRUE(backend.launch(app)) << backend.error();
        ASSERT_NE(backend.window(), nullptr);
        const Uint32 flags = SDL_GetWindowFlags(backend.window());
        // SDL's desktop full-screen flag is made of more than one bit and includes the ordinary
        // full-screen bit, so the whole mask is compared; a plain non-zero test would accept the
        // other mode too.
        EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, phone);
        const char* hint = SDL_GetHint(SDL_HINT_ORIENTATIONS);
        // SDL_GetHint returns null for a hint that is not set, and a std::string must not be made
        // from null.
        EXPECT_EQ(std::string(hint ? hint : ""), phone ? "LandscapeLeft LandscapeRight" : "");
        app.scene = nullptr;
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}

// The window's icon comes from the resources and is set once the first frame is on the screen;
// a picture that is missing or does not decode is named in the log and the window keeps the
// system's icon.
TEST(SdlWindow, AnIconThatCannotBeReadIsLoggedAndTheWindowOpensAnyway) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    testing_support::TempDir dir;
    dir.write("broken.png", "not a picture");
    writeSolidPng(dir.file("icon.png"), 32, 32, kWhite);
    for (const char* icon : {"icon.png", "broken.png", "missing.png"}) {
        SCOPED_TRACE(icon);
        std::vector<std::string> lines;
        // The sink collects the log by reference into `lines`, so the previous sink has to be put
        // back before `lines` goes out of scope, also when the test is skipped.
        LogSink previous = setLogSink([&lines](std::string_view l) { lines.emplace_back(l); });
        DemoApp app;
        {
            SdlOptions options;
            options.resourceDirs.push_back(dir.path());
            options.softwareRenderer = true;
            options.audio = false;
            options.windowIcon = icon;
            SdlBackend backend(options);
            if (!backend.ok()) {
                setLogSink(std::move(previous));
                GTEST_SKIP() << "no off-screen video driver: " << backend.error();
            }
            ASSERT_TRUE(backend.launch(app)) << backend.error();
            EXPECT_NE(backend.window(), nullptr);
            // The icon is read only after the first frame, so without this step there would be no
            // message to count.
            backend.step();
            EXPECT_EQ(backend.presentedFrames(), 1);
            app.scene = nullptr;
        }
        // Restored after the backend is gone, so the count below covers its whole life.
        setLogSink(std::move(previous));
        int iconLines = 0;
        for (const std::string& line : lines)
            iconLines += line.find("window icon") != std::string::npos ? 1 : 0;
        // A good icon is silent; a broken or missing one is reported exactly once.
        EXPECT_EQ(iconLines, std::string(icon) == "icon.png" ? 0 : 1)
            << ::testing::PrintToString(lines);
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}

}  // namespace
