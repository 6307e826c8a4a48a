#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend.h"
#include "engine/headless/headless.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

using BackendTest = testing_support::EngineTest;

TEST_F(BackendTest, TheHookSeesEachFrameNumberBeforeItsFrameAndNoneWhileStopped) {
    std::vector<long> hooked;
    long updates = 0;
    scene->schedule("count", [&](float) { ++updates; });
    backend->beforeFrame = [&](long frame) {
        EXPECT_EQ(updates, frame) << "the hook comes before the frame's updates";
        hooked.push_back(frame);
    };
    backend->stepFrames(3);
    director().stopAnimation();
    backend->stepFrames(2);
    director().startAnimation();
    backend->step();
    EXPECT_EQ(hooked, (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(updates, 4);
}

TEST_F(BackendTest, TheLoopEndsAtTheFrameLimit) {
    backend->setFrameLimit(3);
    backend->stepFrames(2);
    EXPECT_FALSE(backend->quitRequested());
    backend->step();
    EXPECT_TRUE(backend->quitRequested());
}

TEST_F(BackendTest, TheLoopEndsWithTheGame) {
    backend->step();
    director().end();
    EXPECT_FALSE(backend->quitRequested()) << "the end comes at the end of a frame";
    backend->step();
    EXPECT_TRUE(backend->quitRequested());
    EXPECT_EQ(director().runningScene(), nullptr);
}

// The frame loop on a clock of its own, as a backend with a screen drives it; ten ticks make
// one frame at 60 frames a second.
class ClockedBackend final : public Backend {
  public:
    static constexpr std::uint64_t kTicksPerSecond = 600;
    ClockedBackend() : Backend(kTicksPerSecond) {
        makeEngine(std::make_unique<RecordingAudio>(), std::make_unique<MemoryStore>());
        engine_->director.runWithScene(Scene::create());
    }
    ~ClockedBackend() override { engine_.reset(); }
    int run(std::uint64_t now, bool away = false) { return runDueFrames(now, away); }
    long presents = 0;

  private:
    void present() override { ++presents; }
};

TEST(ClockedFrameLoop, RunsTheFramesDueAndOwesNothingForTimeAwayOrStopped) {
    ClockedBackend b;
    Director& director = b.engine().director;
    long ran = 0;
    for (std::uint64_t t = 0; t <= 600; t += 5)
        ran += b.run(t);
    EXPECT_EQ(ran, 60) << "one second of small steps";
    EXPECT_EQ(director.frameCount(), 60);

    // A stall runs at most the catch-up limit, then the clock carries on from there.
    EXPECT_EQ(b.run(1600), 5);
    EXPECT_EQ(b.run(1610), 1);

    // Away (in the background) and stopped, no frame runs and the time is not owed later.
    EXPECT_EQ(b.run(2000, true), 0);
    EXPECT_EQ(b.run(3000, true), 0);
    EXPECT_EQ(b.run(3005), 1) << "half a frame from the return, as from a start";
    director.stopAnimation();
    EXPECT_EQ(b.run(4000), 0);
    director.startAnimation();
    EXPECT_EQ(b.run(4004), 0);
    EXPECT_EQ(b.run(4005), 1);

    // The frame limit ends the loop inside a catch-up.
    b.setFrameLimit(director.frameCount() + 2);
    EXPECT_EQ(b.run(9000), 2);
    EXPECT_TRUE(b.quitRequested());
    EXPECT_EQ(b.presents, 0) << "showing the frames is the backend's business";
}

}  // namespace
