#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/director.h"
#include "sdl_fixture.h"
#include "support/counted_new.h"

// Every allocation of the process: ours through operator new (support/counted_new.cpp), SDL's
// through the memory functions it is given.
namespace {
std::atomic<long>& ours = testing_support::newCalls;
std::atomic<long> sdls{0};

void* countedMalloc(size_t n) {
    ++sdls;
    return std::malloc(n);
}
void* countedCalloc(size_t n, size_t size) {
    ++sdls;
    return std::calloc(n, size);
}
void* countedRealloc(void* p, size_t n) {
    ++sdls;
    return std::realloc(p, n);
}
void plainFree(void* p) {
    std::free(p);
}
}  // namespace

using namespace engine;
using namespace sdl_testing;

namespace {

class FrameAllocations : public SdlTest {
  protected:
    void addSprites(int count, float y, float rotation, float scaleX, bool tinted) {
        for (int i = 0; i < count; ++i) {
            auto s = addSprite("quad.png", 60 + 48.0f * static_cast<float>(i), y);
            s->setRotation(rotation * static_cast<float>(i + 1));
            s->setScaleX(scaleX);
            if (!tinted)
                continue;
            s->setOpacity(static_cast<std::uint8_t>(255 - i * 5));
            s->setColor({255, static_cast<std::uint8_t>(i * 10), 255});
        }
    }
    // Allocations while running and drawing frames through both loop entries.
    void runFrames(long& ourCount, long& sdlCount) {
        const long ourBefore = ours, sdlBefore = sdls;
        backend->stepFrames(60);
        for (int i = 0; i < 30; ++i)
            backend->iterate();
        ourCount = ours - ourBefore;
        sdlCount = sdls - sdlBefore;
    }
};

// Once every picture is loaded, running and drawing frames allocates nothing.
TEST_F(FrameAllocations, NoneOnceThePicturesAreLoaded) {
    ASSERT_EQ(SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, plainFree), 0);
    writeQuadrantPng(dir.file("quad.png"), 64, 32, kRed, kGreen, kBlue, kWhite);
    start({1000, 500});                // stretched unevenly, so turned sprites are sheared too
    addSprites(24, 200, 0, 1, false);  // upright
    addSprites(24, 400, 17, 1, true);  // turned (no whole quarter turns), tinted and faded
    auto dimmer = Sprite::create();
    dimmer->setTextureRect({0, 0, 1280, 720});
    dimmer->setAnchorPoint({0, 0});
    dimmer->setColor({0, 0, 0});
    dimmer->setOpacity(128);
    app.scene->addChild(dimmer, 8);
    backend->stepFrames(3);
    long ourCount = 0, sdlCount = 0;
    runFrames(ourCount, sdlCount);
    EXPECT_EQ(ourCount, 0);
    EXPECT_EQ(sdlCount, 0);

    // SDL's software renderer draws some pictures through a scratch picture each time:
    // mirrored or quarter-turned ones, scaled ones that are tinted or faded, and ones cut by
    // the edge of the window. Accelerated renderers do not, and ours still allocates nothing.
    addSprites(10, 600, 0, -1, false);
    addSprites(4, 100, 90, 1, false);
    addSprites(10, 300, 0, 1, true);
    addSprite("quad.png", 0, 0);
    backend->stepFrames(3);
    runFrames(ourCount, sdlCount);
    EXPECT_EQ(ourCount, 0);
    EXPECT_GE(director().frameCount(), 126);
}

}  // namespace
