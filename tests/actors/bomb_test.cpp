/*
 * Runs the bomb through its life frame by frame: lit by a touch, a burning fuse, a blast, then
 * hidden and dead, and also caught, dropped and landed. watchBlast() schedules a step on the scene
 * that applies the play field's condition for a blast and records frame numbers in blastFrames, so
 * tests can check when the blast counts and for how long. It has to be called before the blast
 * starts, and the bomb must outlive the frames that follow, as it is held by reference.
 */
#include "actors/bomb.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "actors/headless_game.h"

namespace {

class BombTest : public testing_support::HeadlessGame {
  protected:
    engine::Ref<PlayerObj0> bomb(float x, float y) { return place(PlayerObj0::create(), x, y); }

    // The frames in which the play field, stepping after the pieces have moved, sees the bomb
    // blasting and runs its blast judgement.
    void watchBlast(PlayerObj0& b) {
        scene->schedule("field", [this, &b](float) {
            // isActive alone is not enough, as it stays set once the bomb is dead.
            if (!b.isDead && b.isActive && b.state == PlayerObj0::kStateBlasting)
                blastFrames.push_back(frameNow());
        });
    }

    std::vector<long> blastFrames;
};

// Touched in frame 0: the fuse burns through frame 71, the blast starts with its sound in
// frame 72, and in frame 132 the bomb is hidden and dead.
TEST_F(BombTest, FuseOf72FramesThenABlastOf60ThenGone) {
    auto b = bomb(600, 200);
    watchBlast(*b);
    frames(9);
    const long t0 = frameNow();
    b->SetTouch();
    EXPECT_TRUE(b->isActive);
    EXPECT_FALSE(b->grabbable) << "lit, it can no longer be caught";
    for (long f = 0; f <= 132; ++f) {
        frames(1);
        SCOPED_TRACE(testing::Message() << "frame " << f);
        if (f < 72) {
            ASSERT_EQ(b->state, PlayerObj0::kStateFuse);
            // Each picture lasts 12 frames: frame 0 shows 10 and frame 71 shows 10 + 71 / 12 = 15;
            // the blast goes on from 16 to 16 + 59 / 12 = 20.
            ASSERT_EQ(shownNumber(*b, "bao%d.png", 0, 20), 10 + f / 12);
            ASSERT_EQ(effectsPlayed(), 0);
        } else if (f < 132) {
            ASSERT_EQ(b->state, PlayerObj0::kStateBlasting);
            ASSERT_EQ(shownNumber(*b, "bao%d.png", 0, 20), 16 + (f - 72) / 12);
            ASSERT_TRUE(b->isVisible());
            ASSERT_EQ(effectsPlayed("baozha.mp3"), 1);
        }
    }
    EXPECT_EQ(b->state, PlayerObj0::kStateGone);
    EXPECT_TRUE(b->isDead);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(b->isActive) << "stays set after the blast";
    EXPECT_EQ(effectsPlayed(), 1);
    // The play field's judgement sees it blasting in exactly 60 frames, 1.0 s.
    ASSERT_EQ(blastFrames.size(), 60u);
    // The blast that starts in loop frame 72 is noted as t0 + 73 and its last frame, 131, as t0 +
    // 132; 73 to 132 makes 60 numbers.
    EXPECT_EQ(blastFrames.front() - t0, 73);
    EXPECT_EQ(blastFrames.back() - t0, 132);
    EXPECT_EQ(b->position(), (engine::Vec2{600, 200}));
}

TEST_F(BombTest, TouchesOnALitOrBlastedBombChangeNothing) {
    auto b = bomb(600, 200);
    watchBlast(*b);
    b->SetTouch();
    // The touches go on past frame 132, so they also reach the dead bomb; a restart would show in
    // the state, the count or the sound.
    for (int f = 0; f < 200; ++f) {
        b->SetTouch();
        frames(1);
    }
    EXPECT_EQ(blastFrames.size(), 60u);
    EXPECT_EQ(b->state, PlayerObj0::kStateGone);
    EXPECT_EQ(effectsPlayed(), 1);
}

TEST_F(BombTest, BumpsBlastsBulletsAndSwitchesChangeNothingLitOrNot) {
    struct Case {
        const char* name;
        std::function<void(PlayerObj0&)> poke;
    };
    const Case cases[] = {
        {"bumped", [](PlayerObj0& b) { b.SetPengHit(540, 0); }},
        {"in another bomb's blast", [](PlayerObj0& b) { b.SetPengHit(650, 200); }},
        {"hit by a bullet", [](PlayerObj0& b) { b.BeiZiDanPeng(630); }},
        {"switch 1", [](PlayerObj0& b) { b.SetQieHuanZhuangTai(1); }},
        {"switch 99", [](PlayerObj0& b) { b.SetQieHuanZhuangTai(99); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto idle = bomb(300, 200);
        auto lit = bomb(600, 200);
        lit->SetTouch();
        frames(30);
        c.poke(*idle);
        c.poke(*lit);
        // 30 + 50 = 80 frames since the touch lies between 72 and 132, so a bomb on time is
        // blasting now, while a fuse restarted by the poke would be at 50 and still burning.
        frames(50);
        EXPECT_FALSE(idle->isActive) << "not set off";
        EXPECT_EQ(idle->state, 0);
        EXPECT_TRUE(idle->grabbable);
        EXPECT_EQ(lit->state, PlayerObj0::kStateBlasting) << "on time";
        EXPECT_EQ(idle->position(), (engine::Vec2{300, 200}));
        EXPECT_EQ(lit->position(), (engine::Vec2{600, 200}));
    }
}

TEST_F(BombTest, CaughtUnlitItIsCarriedDroppedLandedAndThenLitLikeAFreshOne) {
    auto b = bomb(600, 400);
    watchBlast(*b);
    b->BeiZhua(300, 400);
    EXPECT_EQ(b->state, BaseHitPlayerNPC::kStateCaught);
    EXPECT_TRUE(b->isActive);
    frames(13);
    EXPECT_EQ(b->position(), (engine::Vec2{600 - 13 * 8, 400}));
    EXPECT_EQ(shownNumber(*b, "bao%d.png", 0, 9), 1) << "the idle pictures play on";
    b->SetTouch();
    EXPECT_EQ(b->state, BaseHitPlayerNPC::kStateCaught) << "a carried bomb cannot be lit";

    b->BeiFang();
    EXPECT_EQ(b->state, PlayerObj0::kStateFalling);
    frames(3);
    // The speed grows by 0.2 after each step: 4 + 4.2 + 4.4 = 12.6 down, to 387.4, while x stays
    // at 600 - 104 = 496.
    EXPECT_FLOAT_EQ(b->positionY(), 400 - 4 - 4.2f - 4.4f);
    EXPECT_FLOAT_EQ(b->positionX(), 496);
    // As the play field's landing does.
    b->isActive = false;
    b->state = 0;
    frames(5);
    EXPECT_FLOAT_EQ(b->positionY(), 400 - 4 - 4.2f - 4.4f) << "landed, it stays put";
    EXPECT_TRUE(b->grabbable);

    b->SetTouch();
    EXPECT_EQ(b->state, PlayerObj0::kStateFuse);
    // 72 frames of fuse, 60 of blast and one more in which it is hidden and dies.
    frames(133);
    EXPECT_EQ(blastFrames.size(), 60u);
    EXPECT_TRUE(b->isDead);
}

TEST_F(BombTest, DroppedOverNothingItLeavesPlayUnlit) {
    auto b = bomb(600, 100);
    b->BeiZhua(700, 100);
    frames(2);
    b->BeiFang();
    while (!b->isDead && frameNow() < 500)
        frames(1);
    EXPECT_TRUE(b->isDead);
    EXPECT_FALSE(b->isVisible());
    EXPECT_LT(b->positionY(), -80);
    EXPECT_EQ(b->state, PlayerObj0::kStateFalling) << "never lit";
    EXPECT_EQ(effectsPlayed(), 0);
}

TEST_F(BombTest, WithSoundOffItBlastsOnTimeInSilence) {
    // Set to 1, effects are silent; the blast must be timed by frames and not by its sound.
    DanLi::GetDanLi()->shengYin = 1;
    auto b = bomb(600, 200);
    watchBlast(*b);
    const long t0 = frameNow();
    b->SetTouch();
    frames(133);
    ASSERT_EQ(blastFrames.size(), 60u);
    EXPECT_EQ(blastFrames.front() - t0, 73);
    EXPECT_TRUE(b->isDead);
    EXPECT_EQ(effectsPlayed(), 0);
}

}  // namespace
