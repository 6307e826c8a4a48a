#include <gtest/gtest.h>

#include "engine/director.h"
#include "sdl_fixture.h"

using namespace engine;
using namespace sdl_testing;

namespace {

class Redraw : public SdlTest {
  protected:
    Redraw() { writeQuadrantPng(dir.file("quad.png"), 200, 100, kRed, kGreen, kBlue, kWhite); }

    // Runs `n` frames and returns how many of them were presented.
    long presentedIn(int n) {
        const long before = backend->presentedFrames();
        backend->stepFrames(n);
        return backend->presentedFrames() - before;
    }
};

// The game steps every frame, but a frame that looks like the one on the screen is neither
// drawn nor presented; any visible change is.
TEST_F(Redraw, OnlyFramesThatLookDifferentArePresented) {
    start();
    auto sprite = addSprite("quad.png", 640, 360);
    EXPECT_EQ(presentedIn(60), 1) << "a still screen: the first frame only";
    EXPECT_EQ(director().frameCount(), 60) << "every frame still ran";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"moved", [&] { sprite->setPositionX(641); }},
        {"mirrored", [&] { sprite->setScaleX(-1); }},
        {"faded", [&] { sprite->setOpacity(100); }},
        {"tinted",
         [&] {
             sprite->setColor({10, 20, 30});
         }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"shown", [&] { sprite->setVisible(true); }},
        {"another on top", [&] { addSprite("quad.png", 100, 100); }},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_EQ(presentedIn(1), 1) << c.what;
        EXPECT_EQ(presentedIn(20), 0) << c.what << ", then still";
    }
    sprite->setPositionX(700);
    sprite->setPositionX(641);
    EXPECT_EQ(presentedIn(1), 0) << "moved and back within the frame: nothing to show";
}

TEST_F(Redraw, TheWindowAskingForAPictureGetsOneEvenWhenNothingChanged) {
    start();
    addSprite("quad.png", 640, 360);
    ASSERT_EQ(presentedIn(5), 1);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    EXPECT_EQ(presentedIn(5), 1);
    // The picture read back is the scene's, and the screen keeps showing it.
    EXPECT_PRED2(near, at(590, 385), kRed);
    EXPECT_EQ(presentedIn(5), 0);
}

}  // namespace
