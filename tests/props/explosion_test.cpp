/*
 * Checks the BaoZha explosion: its six pictures, the frame in which it reports its end, and that
 * its time runs only while it is on the running scene. The helper creates explosions inside a
 * scheduled callback, so the frame of creation already counts as the first one shown.
 */
#include "props/explosion.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/headless_game.h"

namespace {

class ExplosionTest : public testing_support::HeadlessGame {
  protected:
    // Made during a frame step, as the play field adds its effects.
    std::vector<engine::Ref<BaoZha>> explodeNextFrame(int count) {
        std::vector<engine::Ref<BaoZha>> made;
        // The callback writes to the local vector by reference, so it must run and unschedule
        // itself before the helper returns. Left scheduled, it would run again in a later frame
        // with that vector gone.
        scene->schedule("explode", [&, count](float) {
            for (int i = 0; i < count; ++i) {
                auto b = BaoZha::create();
                scene->addChild(b, 2);
                made.push_back(b);
            }
            scene->unschedule("explode");
        });
        frames(1);
        return made;
    }
};

TEST_F(ExplosionTest, PlaysSixFramesOfATenthThenReportsItHasEnded) {
    auto made = explodeNextFrame(1);
    ASSERT_EQ(made.size(), 1u);
    BaoZha& b = *made[0];
    EXPECT_EQ(b.pictureName(), "bao15.png");
    EXPECT_EQ(b.contentSize(), (engine::Size{160, 147}));
    ASSERT_EQ(b.frames.size(), 6u);
    // The frame it was made in is its first; 6 frames each, so 36 frames on screen.
    std::vector<int> shown{shownNumber(b, "bao%d.png", 15, 20)};
    for (int f = 1; f < 36; ++f) {
        frames(1);
        shown.push_back(shownNumber(b, "bao%d.png", 15, 20));
        ASSERT_FALSE(b.isFinished) << "frame " << f;
    }
    // Integer division gives each picture six frames: 0 to 5 show 15, and 30 to 35 show 20.
    for (int f = 0; f < 36; ++f)
        EXPECT_EQ(shown[f], 15 + f / 6) << "frame " << f;
    frames(1);
    EXPECT_TRUE(b.isFinished) << "0.6 s after it was made";
    EXPECT_EQ(shownNumber(b, "bao%d.png", 15, 20), 20) << "the last picture stays";
    EXPECT_EQ(b.numberOfRunningActions(), 0);
    EXPECT_EQ(b.opacity(), 255);
}

TEST_F(ExplosionTest, TwoMadeInOneFrameFinishTogether) {
    auto made = explodeNextFrame(2);
    ASSERT_EQ(made.size(), 2u);
    frames(35);
    EXPECT_FALSE(made[0]->isFinished);
    EXPECT_FALSE(made[1]->isFinished);
    frames(1);
    EXPECT_TRUE(made[0]->isFinished);
    EXPECT_TRUE(made[1]->isFinished);
}

TEST_F(ExplosionTest, OffTheFieldItWaitsAndMakesNoSound) {
    auto b = BaoZha::create();
    frames(60);
    EXPECT_FALSE(b->isFinished) << "actions run only on the running scene";
    scene->addChild(b);
    // Added between frames, it needs one frame as its first and 36 more to finish, the same 37 as
    // an explosion made within a frame.
    frames(37);
    EXPECT_TRUE(b->isFinished);
    EXPECT_EQ(effectsPlayed(), 0);
}

}  // namespace
