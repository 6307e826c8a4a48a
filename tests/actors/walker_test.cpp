/*
 * Checks a PlayerObj1 that walks 5 points a frame in the direction it faces once touched. A strike
 * stops and turns it, a tongue pulls it, and a release lets it fall. `walkState` remembers the
 * walking direction through a catch and a fall, and the tests land the piece by passing that value
 * back to SetQieHuanZhuangTai. Motion happens in the fixture's frame step, so a call shows its
 * effect on the position only after frames have run.
 */
#include "actors/walker.h"

#include <gtest/gtest.h>

#include "actors/headless_game.h"

namespace {

class WalkerTest : public testing_support::HeadlessGame {
  protected:
    // `fangxiang` sets the facing through the level entry: 1 is right, -1 is left, and 0 is
    // neither.
    engine::Ref<PlayerObj1> walker(float x, float y, int fangxiang = 1) {
        return place(PlayerObj1::create(), x, y, fangxiang);
    }
};

TEST_F(WalkerTest, TouchedFacingRightWalksRightAndIgnoresFurtherTouches) {
    auto w = walker(300, 200);
    frames(3);
    EXPECT_FLOAT_EQ(w->positionX(), 300) << "at rest it stays put";

    w->SetTouch();
    EXPECT_TRUE(w->isActive);
    EXPECT_EQ(w->state, PlayerObj1::kStateWalkRight);
    EXPECT_EQ(w->walkState, PlayerObj1::kWalkRight);
    frames(10);
    EXPECT_FLOAT_EQ(w->positionX(), 350);
    EXPECT_FLOAT_EQ(w->positionY(), 200);

    // The second touch comes in the middle of the walk; two more moves of 5 points show that
    // neither direction nor speed changed.
    w->SetTouch();
    frames(2);
    EXPECT_EQ(w->state, PlayerObj1::kStateWalkRight);
    EXPECT_FLOAT_EQ(w->positionX(), 360);
    EXPECT_EQ(effectsPlayed(), 0) << "the walker itself makes no sound";
}

TEST_F(WalkerTest, FacingLeftIsMirroredAndWalksLeft) {
    auto w = walker(300, 200, -1);
    EXPECT_EQ(w->facing, -1);
    EXPECT_FLOAT_EQ(w->scaleX(), -1);
    w->SetTouch();
    EXPECT_EQ(w->state, PlayerObj1::kStateWalkLeft);
    EXPECT_EQ(w->walkState, PlayerObj1::kWalkLeft);
    frames(4);
    EXPECT_FLOAT_EQ(w->positionX(), 280);
}

TEST_F(WalkerTest, FacingNeitherWayIsMadeActiveWithoutMoving) {
    // With no direction to choose, the touch still sets `isActive` but leaves the state at rest,
    // and that flag is what turns the later touches away.
    auto w = walker(300, 200, 0);
    w->SetTouch();
    EXPECT_TRUE(w->isActive);
    EXPECT_EQ(w->state, PlayerObj1::kStateRest);
    frames(5);
    w->SetTouch();
    frames(5);
    EXPECT_FLOAT_EQ(w->positionX(), 300);
    EXPECT_EQ(w->state, PlayerObj1::kStateRest);
    EXPECT_TRUE(w->isActive) << "so further touches stay ignored";
}

TEST_F(WalkerTest, StruckItStopsWhereItIsTurnsAndWalksBackOnTheNextTouch) {
    auto w = walker(300, 200);
    w->SetTouch();
    frames(2);
    // The strike comes after two moves, at x 310, and the walker stays there. Turning flips both
    // `facing` and the scale, so the next touch walks it back to 300 in two moves.
    w->SetPengHit(0, 0);
    EXPECT_FALSE(w->isActive);
    EXPECT_EQ(w->state, PlayerObj1::kStateRest);
    EXPECT_EQ(w->walkState, PlayerObj1::kWalkNone);
    EXPECT_EQ(w->facing, -1);
    EXPECT_FLOAT_EQ(w->scaleX(), -1);
    frames(3);
    EXPECT_FLOAT_EQ(w->positionX(), 310);

    w->SetTouch();
    frames(2);
    EXPECT_EQ(w->state, PlayerObj1::kStateWalkLeft);
    EXPECT_FLOAT_EQ(w->positionX(), 300);
}

TEST_F(WalkerTest, EachFrameOfABlastTurnsItAgainAndLeavesItAtRest) {
    for (int strikes : {1, 2, 3, 4}) {
        auto w = walker(300, 200);
        w->SetTouch();
        for (int i = 0; i < strikes; ++i) {
            // One frame passes before each strike, as in a blast. The first strike ends the walk,
            // and the later ones reach a walker already at rest, which turns all the same.
            frames(1);
            w->SetPengHit(350, 200);
        }
        // An odd number of turns leaves it facing left and an even number brings it back to the
        // right.
        EXPECT_EQ(w->facing, strikes % 2 ? -1 : 1) << strikes << " strikes";
        EXPECT_FLOAT_EQ(w->scaleX(), static_cast<float>(w->facing));
        EXPECT_FALSE(w->isActive);
        EXPECT_EQ(w->state, PlayerObj1::kStateRest);
    }
}

TEST_F(WalkerTest, FallsAtGrowingSpeedAndWalksOnTheSameWayAfterLanding) {
    auto w = walker(300, 400);
    w->SetTouch();
    // The release comes straight from a walk, without a catch, and must leave `walkState` alone,
    // since the landing below reads it.
    w->BeiFang();
    EXPECT_EQ(w->state, PlayerObj1::kStateFalling);
    EXPECT_EQ(w->walkState, PlayerObj1::kWalkRight);
    frames(3);
    // -4, then 0.2 more each frame; x does not change while falling.
    EXPECT_FLOAT_EQ(w->positionY(), 400 - 4 - 4.2f - 4.4f);
    EXPECT_FLOAT_EQ(w->positionX(), 300);
    // The speed grows after each move, so it already holds the size of the fourth step when three
    // have been made.
    EXPECT_NEAR(w->speedY, -4.6f, 1e-5);

    // Landing hands the remembered direction back. That also clears the falling speed, without
    // which the walker would go on sinking as it walks.
    w->SetQieHuanZhuangTai(w->walkState);
    EXPECT_EQ(w->state, PlayerObj1::kStateWalkRight);
    EXPECT_FLOAT_EQ(w->speedY, 0);
    EXPECT_TRUE(w->isActive);
    const float landedY = w->positionY();
    frames(2);
    EXPECT_FLOAT_EQ(w->positionX(), 310);
    EXPECT_FLOAT_EQ(w->positionY(), landedY);
}

TEST_F(WalkerTest, LandingSwitchTable) {
    struct Case {
        int value;
        int state;
        int walkState;
        float speedX;
    };
    // Values 1 and 2 resume walking right and left. The others, 0 among them, leave the piece
    // falling at its starting speed of -4, so putting a piece without a direction to rest is left
    // to the caller.
    for (const Case& c : {Case{1, PlayerObj1::kStateWalkRight, PlayerObj1::kWalkRight, 5},
                          Case{2, PlayerObj1::kStateWalkLeft, PlayerObj1::kWalkLeft, -5},
                          Case{0, PlayerObj1::kStateFalling, PlayerObj1::kWalkNone, 0},
                          Case{3, PlayerObj1::kStateFalling, PlayerObj1::kWalkNone, 0},
                          Case{99, PlayerObj1::kStateFalling, PlayerObj1::kWalkNone, 0}}) {
        auto w = walker(300, 400);
        w->BeiFang();
        // Cleared so that the speedX checked below can only come from the switch.
        w->speedX = 0;
        w->SetQieHuanZhuangTai(c.value);
        EXPECT_EQ(w->state, c.state) << "value " << c.value;
        EXPECT_EQ(w->walkState, c.walkState) << "value " << c.value;
        EXPECT_FLOAT_EQ(w->speedX, c.speedX) << "value " << c.value;
        // The condition groups as (value is 1 or 2) ? 0 : -4.
        EXPECT_FLOAT_EQ(w->speedY, c.value == 1 || c.value == 2 ? 0 : -4) << "value " << c.value;
    }
}

TEST_F(WalkerTest, CaughtWhileWalkingLeftIsPulledThenFallsAndWalksLeftAgain) {
    auto w = walker(500, 300, -1);
    w->SetTouch();
    // One step to the left, from 500 to 495, where the pull begins.
    frames(1);
    w->BeiZhua(700, 300);
    EXPECT_EQ(w->state, BaseHitPlayerNPC::kStateCaught);
    EXPECT_EQ(w->walkState, PlayerObj1::kWalkLeft);
    frames(5);
    // The tongue at 700 is to the right, so five moves of 8 points lead against the walking
    // direction, which `walkState` still holds.
    EXPECT_FLOAT_EQ(w->positionX(), 495 + 40);
    EXPECT_FLOAT_EQ(w->positionY(), 300) << "pulled level";

    w->BeiFang();
    frames(1);
    EXPECT_FLOAT_EQ(w->positionY(), 296);
    w->SetQieHuanZhuangTai(w->walkState);
    frames(1);
    EXPECT_EQ(w->state, PlayerObj1::kStateWalkLeft);
    // One walking move to the left from 535, which shows that the pull did not turn it.
    EXPECT_FLOAT_EQ(w->positionX(), 530);
}

TEST_F(WalkerTest, CaughtAtRestPullsTowardsTheTongueAndKeepsNoWalkingDirection) {
    struct Case {
        float tongueX;
        float speedX;
    };
    // Level with the tongue counts as not less, so it goes left.
    for (const Case& c : {Case{600, 8}, Case{400, -8}, Case{500, -8}}) {
        // It is never touched, so there is no walking direction to remember and the catch must not
        // make one up from the pull.
        auto w = walker(500, 300);
        w->BeiZhua(c.tongueX, 300);
        EXPECT_TRUE(w->isActive);
        EXPECT_FLOAT_EQ(w->speedX, c.speedX) << "tongue at " << c.tongueX;
        EXPECT_EQ(w->walkState, PlayerObj1::kWalkNone);
        w->BeiFang();
        EXPECT_EQ(w->walkState, PlayerObj1::kWalkNone) << "so it rests when it lands";
    }
}

TEST_F(WalkerTest, ABulletChangesNothing) {
    auto w = walker(300, 200);
    w->SetTouch();
    w->BeiZiDanPeng(320);
    // Two moves of 5 points from 300, the same as without the bullet.
    frames(2);
    EXPECT_EQ(w->state, PlayerObj1::kStateWalkRight);
    EXPECT_FLOAT_EQ(w->positionX(), 310);
}

TEST_F(WalkerTest, IdleAnimationKeepsPlayingWhileItWalksAndAfterItIsStruck) {
    auto w = walker(300, 200);
    EXPECT_EQ(shownNumber(*w, "player%d.png", 0, 5), 0);
    frames(12);
    EXPECT_EQ(shownNumber(*w, "player%d.png", 0, 5), 0);
    // Frame 12 is the 13th to run and the first to show picture 1, since picture 0 takes frames 0
    // to 11.
    frames(1);
    EXPECT_EQ(shownNumber(*w, "player%d.png", 0, 5), 1);
    w->SetTouch();
    w->SetPengHit(0, 0);
    // This makes 73 frames in all, the last being frame 72, where six pictures of 12 frames start
    // over.
    frames(12 * 5);
    EXPECT_EQ(shownNumber(*w, "player%d.png", 0, 5), 0) << "wrapped after six pictures";
    EXPECT_EQ(w->numberOfRunningActions(), 1);
}

}  // namespace
