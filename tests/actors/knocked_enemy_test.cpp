/*
 * Checks how a PlayerObj4, which does nothing by itself, reacts to strikes, bullets and tongues. A
 * strike starts an arc that rises and comes down at a slant, a bullet starts a level slide that
 * turns into a fall, and a tongue drags it until it is let go. Each call sets speeds and state,
 * and the fixture's frame step then carries the motion out. The piece does not find the ground
 * itself here, so a test that needs a landing writes `isActive` and `state` directly.
 */
#include "actors/knocked_enemy.h"

#include <gtest/gtest.h>

#include "actors/headless_game.h"
#include "actors/walker.h"

namespace {

class KnockedEnemyTest : public testing_support::HeadlessGame {
  protected:
    // The last argument goes into the level entry and decides the mirroring; 1 leaves the picture
    // as drawn.
    engine::Ref<PlayerObj4> enemy(float x, float y, int fangxiang = 1) {
        return place(PlayerObj4::create(), x, y, fangxiang);
    }
};

TEST_F(KnockedEnemyTest, StandsStillAndIgnoresTouchesAndSwitches) {
    auto e = enemy(500, 300);
    e->SetTouch();
    // The touch and the switch come in one go, so the 30 frames after them would show motion
    // started by either.
    e->SetQieHuanZhuangTai(1);
    frames(30);
    EXPECT_EQ(e->position(), (engine::Vec2{500, 300}));
    EXPECT_EQ(e->state, 0);
    EXPECT_FALSE(e->isActive);
}

TEST_F(KnockedEnemyTest, BumpedByAWalkerItFliesAnArcAwayFromIt) {
    auto w = place(PlayerObj1::create(), 300, 300);
    auto e = enemy(500, 300);
    w->SetTouch();
    // What the play field does when the walker reaches the enemy's box.
    const float nx = 500 - 70 - 60 - 2;
    w->setPositionX(nx);
    w->SetPengHit(0, 0);
    e->SetPengHit(nx, 0);
    EXPECT_TRUE(e->isActive);
    EXPECT_EQ(e->state, PlayerObj4::kStateRising);
    EXPECT_FLOAT_EQ(e->speedX, 4);
    EXPECT_FLOAT_EQ(e->speedY, 8);

    // speedY falls by 0.3 a frame and first drops below 0 after the 27th move.
    frames(26);
    EXPECT_EQ(e->state, PlayerObj4::kStateRising);
    frames(1);
    EXPECT_EQ(e->state, PlayerObj4::kStateComingDown);
    EXPECT_FLOAT_EQ(e->positionX(), 500 + 27 * 4);
    // Each move uses the speed from before its own loss of 0.3, so the losses add up as 0 + 1 +
    // ... + 26 = 351 steps: 216 - 105.3 = 110.7 points up.
    EXPECT_NEAR(e->positionY(), 300 + 27 * 8 - 0.3 * (26 * 27 / 2), 1e-2);
    const engine::Vec2 top = e->position();
    frames(1);
    EXPECT_FLOAT_EQ(e->positionX(), top.x + 4) << "comes down at a slant";
    EXPECT_LT(e->positionY(), top.y);
}

TEST_F(KnockedEnemyTest, StruckItFliesAwayFromThePointAndLeftWhenLevel) {
    struct Case {
        float fromX;
        float speedX;
    };
    // The third case has the striking point level with the enemy, which counts as struck from the
    // right.
    for (const Case& c : {Case{400, 4}, Case{600, -4}, Case{500, -4}}) {
        auto e = enemy(500, 300);
        e->SetPengHit(c.fromX, 900);
        EXPECT_FLOAT_EQ(e->speedX, c.speedX) << "struck from " << c.fromX;
    }
}

TEST_F(KnockedEnemyTest, StruckEveryFrameOfABlastItKeepsRisingAt8) {
    auto e = enemy(500, 300);
    // The blast comes after the enemy's own move in each frame step.
    scene->schedule("blast", [&](float) { e->SetPengHit(560, 300); });
    // In this frame the enemy moves before the first strike and so stays in place; the five frames
    // after it are the ones that count.
    frames(1);
    frames(5);
    scene->unschedule("blast");
    EXPECT_EQ(e->state, PlayerObj4::kStateRising);
    // Each strike puts speedY back to 8 after the move has lowered it. A single strike would give
    // 40 - 3 = 37 points over the same five moves.
    EXPECT_FLOAT_EQ(e->positionY(), 300 + 5 * 8);
    EXPECT_FLOAT_EQ(e->positionX(), 500 - 5 * 4);
}

TEST_F(KnockedEnemyTest, ABulletPushesIt50PointsThenItFalls) {
    auto e = enemy(500, 300);
    e->BeiZiDanPeng(530);  // from the right
    EXPECT_EQ(e->state, PlayerObj4::kStateSliding);
    // The slide takes ten moves of 5 points, so nine leave it one move short and the tenth changes
    // the state.
    frames(9);
    EXPECT_EQ(e->state, PlayerObj4::kStateSliding);
    frames(1);
    EXPECT_EQ(e->state, PlayerObj4::kStateFalling);
    EXPECT_FLOAT_EQ(e->positionX(), 450);
    EXPECT_FLOAT_EQ(e->positionY(), 300) << "the slide ignores the ground";
    EXPECT_FLOAT_EQ(e->speedY, -4);
    frames(2);
    // The fall starts at 4 points and grows by 0.3 a frame, while the sideways speed of the slide
    // no longer has any effect.
    EXPECT_FLOAT_EQ(e->positionY(), 300 - 4 - 4.3f);
    EXPECT_FLOAT_EQ(e->positionX(), 450);
    EXPECT_EQ(effectsPlayed(), 0) << "the enemy itself makes no sound";
}

TEST_F(KnockedEnemyTest, ABulletPushesAwayFromItAndRightWhenLevel) {
    struct Case {
        float bulletX;
        float speedX;
    };
    // Level with the bullet it goes right, the opposite of the level case for a strike, so the two
    // comparisons must not be merged.
    for (const Case& c : {Case{530, -5}, Case{470, 5}, Case{500, 5}}) {
        auto e = enemy(500, 300);
        e->BeiZiDanPeng(c.bulletX);
        EXPECT_FLOAT_EQ(e->speedX, c.speedX) << "bullet at " << c.bulletX;
        EXPECT_EQ(e->slideFrames, 10);
    }
}

TEST_F(KnockedEnemyTest, AStrikeReplacesASlideAndABulletReplacesAnArc) {
    auto e = enemy(500, 300);
    e->BeiZiDanPeng(530);
    frames(3);
    // Three moves into the slide the strike takes over both direction and state; the enemy was
    // going left and now goes right.
    e->SetPengHit(400, 0);
    EXPECT_EQ(e->state, PlayerObj4::kStateRising);
    EXPECT_FLOAT_EQ(e->speedX, 4);
    frames(3);
    e->BeiZiDanPeng(600);
    EXPECT_EQ(e->state, PlayerObj4::kStateSliding);
    const float y = e->positionY();
    // Ten frames are the full length of a new slide, so the bullet has started its count afresh.
    frames(10);
    EXPECT_FLOAT_EQ(e->positionY(), y) << "no arc left in the slide";
    EXPECT_EQ(e->state, PlayerObj4::kStateFalling);
}

TEST_F(KnockedEnemyTest, DraggedByATongueAndDroppedOverNothingItLeavesPlay) {
    auto e = enemy(500, 100);
    e->BeiZhua(200, 100);
    EXPECT_EQ(e->state, BaseHitPlayerNPC::kStateCaught);
    frames(10);
    EXPECT_EQ(e->position(), (engine::Vec2{420, 100}));
    e->BeiFang();
    // Let go by a tongue it starts falling at 5 points a frame, not at the 4 that follow a slide.
    EXPECT_FLOAT_EQ(e->speedY, -5);
    frames(1);
    EXPECT_FLOAT_EQ(e->positionY(), 95);
    // The count starts at 1 because one falling frame has already run; the limit of 200 stops an
    // endless fall.
    int fallFrames = 1;
    while (!e->isDead && fallFrames < 200) {
        frames(1);
        ++fallFrames;
    }
    EXPECT_TRUE(e->isDead);
    EXPECT_FALSE(e->isVisible());
    EXPECT_FALSE(e->isActive);
    EXPECT_LT(e->positionY(), -80);
    EXPECT_FLOAT_EQ(e->positionX(), 420);
}

TEST_F(KnockedEnemyTest, LandedByThePlayFieldItRestsUntilKnockedAgain) {
    auto e = enemy(500, 300);
    e->SetPengHit(400, 0);
    // 27 moves reach the top and 13 more bring it part of the way down.
    frames(40);
    ASSERT_EQ(e->state, PlayerObj4::kStateComingDown);
    e->isActive = false;  // as the play field's landing does
    // With the state back at 0 and `isActive` off, the frame step no longer moves it, although the
    // speeds from the arc have not been cleared here.
    e->state = 0;
    const engine::Vec2 landed = e->position();
    frames(10);
    EXPECT_EQ(e->position(), landed);
    EXPECT_FALSE(e->isDead);
}

TEST_F(KnockedEnemyTest, MirroredEntryAndIdleAnimation) {
    auto e = enemy(500, 300, -1);
    EXPECT_FLOAT_EQ(e->scaleX(), -1);
    std::vector<int> shown;
    for (int f = 0; f < 12 * 7; ++f) {
        frames(1);
        shown.push_back(shownNumber(*e, "npc1-%d.png", 0, 5));
    }
    // A picture lasts 12 frames and there are six, so frame 71 still shows picture 5 and frame 72
    // is back at picture 0. The seventh round is there to catch the wrap.
    for (int f = 0; f < 12 * 7; ++f)
        EXPECT_EQ(shown[f], f / 12 % 6) << "frame " << f;
    e->SetPengHit(400, 0);
    frames(1);
    EXPECT_EQ(e->numberOfRunningActions(), 1) << "nothing stops the animation";
}

}  // namespace
