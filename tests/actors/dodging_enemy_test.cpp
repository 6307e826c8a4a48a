/*
 * Checks an enemy that rests, hops straight up and comes down, again and again, and that can also
 * be knocked, caught and dropped. Tests follow it with stepUntilState(), which gives the number of
 * the frame in which a state is next seen, and measure the gaps between such numbers. landAt()
 * schedules the play field's landing on the scene and records landedAt, since an enemy in its
 * falling state has no floor of its own and would leave play. A rest of 150 frames starts at
 * placing, at the end of a hop and at a landing.
 */
#include "actors/dodging_enemy.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/headless_game.h"

namespace {

class DodgingEnemyTest : public testing_support::HeadlessGame {
  protected:
    engine::Ref<PlayerObj6> enemy(float x, float y) { return place(PlayerObj6::create(), x, y); }

    // The play field's landing after the pieces have moved: a falling enemy that comes down to
    // `floorY` is put there, made to rest and told so.
    void landAt(PlayerObj6& e, float floorY) {
        scene->schedule("field", [this, &e, floorY](float) {
            // A hop coming down has another state and is passed over, as it ends by itself; the
            // floor counts for a fall after a knock or a release.
            if (e.isDead || !e.isActive || e.state != PlayerObj6::kStateFalling ||
                e.positionY() > floorY)
                return;
            e.setPositionY(floorY);
            e.isActive = false;
            e.state = 0;
            // This call, and not the cleared fields, restores the box and the speeds and starts
            // the next rest.
            e.SetQieHuanZhuangTai(PlayerObj6::kLanded);
            landedAt = frameNow();
        });
    }

    // Steps until the enemy is next in `state` at the end of a frame; that frame's number.
    long stepUntilState(PlayerObj6& e, int state, long limit = 2000) {
        const long until = frameNow() + limit;
        while (frameNow() < until) {
            // Steps before it looks, so a state already held at the call is not reported at once.
            // The counter has then passed the frame just run, hence the 1 taken off; -1 means the
            // limit ran out.
            frames(1);
            if (e.state == state)
                return frameNow() - 1;
        }
        return -1;
    }

    long landedAt = -1;
};

// The rest is 150 frames every time, measured from the frame a hop ends to the frame the next
// one starts, so the hops never drift however long the level runs.
TEST_F(DodgingEnemyTest, HopsAfterExactly150FramesOfRestInALongRun) {
    auto e = enemy(600, 300);
    const long placed = frameNow();
    long restFrom = placed;
    for (int hop = 1; hop <= 12; ++hop) {
        SCOPED_TRACE(testing::Message() << "hop " << hop);
        const long start = stepUntilState(*e, PlayerObj6::kStateHopRising);
        ASSERT_EQ(start - restFrom, 150);
        EXPECT_EQ(effectsPlayed("direntiao.mp3"), hop);
        EXPECT_TRUE(e->isActive);
        EXPECT_EQ(shownNumber(*e, "npc2-%d.png", 0, 5), 0) << "the hopping pictures";

        const long top = stepUntilState(*e, PlayerObj6::kStateHopComingDown);
        EXPECT_EQ(top - start, 61) << "0.1 off 6 each move, with float's rounding";
        // The box shrinks to 40 by 40 for the way down and ends up wider than at set-up, 142
        // against 140.
        EXPECT_EQ(e->width, 40);
        EXPECT_EQ(e->height, 40);
        // The height of the hop is 6 + 5.9 + ... + 0.1 = 183.
        EXPECT_NEAR(e->positionY(), 300 + 183, 0.05);

        const long end = stepUntilState(*e, 0);
        EXPECT_EQ(end - top, 60);
        EXPECT_FALSE(e->isActive);
        EXPECT_EQ(e->width, 142) << "not 140";
        EXPECT_EQ(e->height, 124);
        EXPECT_NEAR(e->positionY(), 300, 0.05) << "down by its speed, not on the ground";
        EXPECT_EQ(shownNumber(*e, "npc1-%d.png", 0, 5), 0) << "the resting pictures";
        restFrom = end;
    }
    EXPECT_FLOAT_EQ(e->positionX(), 600);
    EXPECT_EQ(effectsPlayed(), 12);
}

TEST_F(DodgingEnemyTest, PicturesChangeEveryTenthOfASecond) {
    auto e = enemy(600, 300);
    for (int f = 0; f < 150; ++f) {
        frames(1);
        // 6 frames a picture and 6 pictures: frame 13 shows 2 and frame 36 is back at 0.
        ASSERT_EQ(shownNumber(*e, "npc1-%d.png", 0, 5), f / 6 % 6) << "resting, frame " << f;
    }
    // Starts with frame 150, the first of the hop; 100 frames fit in its 61 + 60, so it is still
    // in the air at the end.
    for (int f = 0; f < 100; ++f) {
        frames(1);
        ASSERT_EQ(shownNumber(*e, "npc2-%d.png", 0, 5), f / 6 % 6) << "hopping, frame " << f;
    }
}

TEST_F(DodgingEnemyTest, KnockedWhileRestingItFliesAnArcAndTheHopDueIsCancelled) {
    auto e = enemy(600, 300);
    frames(100);
    e->SetPengHit(480, 300);
    EXPECT_TRUE(e->isActive);
    EXPECT_EQ(e->state, PlayerObj6::kStateKnocked);
    EXPECT_FLOAT_EQ(e->speedX, 4);
    EXPECT_FLOAT_EQ(e->speedY, 8);
    EXPECT_EQ(e->numberOfRunningActions(), 0) << "the animation stops too";
    const int picture = shownNumber(*e, "npc1-%d.png", 0, 5);
    // 0.3 off 8 each move: below 0 after the 27th.
    frames(26);
    EXPECT_EQ(e->state, PlayerObj6::kStateKnocked);
    frames(1);
    EXPECT_EQ(e->state, PlayerObj6::kStateFalling);
    EXPECT_FLOAT_EQ(e->positionX(), 600 + 27 * 4);
    // Move n adds 8 - 0.3 * (n - 1): 27 * 8 = 216 less 0.3 * 351 = 105.3 gives 110.7, so y is
    // about 410.7.
    EXPECT_NEAR(e->positionY(), 300 + 27 * 8 - 0.3 * (26 * 27 / 2), 0.01);
    EXPECT_EQ(e->width, 140) << "the box keeps its size";

    int moves = 27;
    while (!e->isDead && moves < 500) {
        frames(1);
        ++moves;
    }
    EXPECT_TRUE(e->isDead);
    EXPECT_FALSE(e->isVisible());
    EXPECT_LT(e->positionY(), -80);
    EXPECT_FLOAT_EQ(e->positionX(), 600 + static_cast<float>(moves) * 4) << "away all the way";
    EXPECT_EQ(shownNumber(*e, "npc1-%d.png", 0, 5), picture);
    EXPECT_EQ(effectsPlayed(), 0) << "no hop came";
}

TEST_F(DodgingEnemyTest, BumpsBlastsAndBulletsKnockItAwayFromThePointAndLeftWhenLevel) {
    struct Case {
        bool bullet;
        float fromX;
        float speedX;
    };
    const Case cases[] = {{false, 500, 4}, {false, 700, -4}, {false, 600, -4},
                          {true, 500, 4},  {true, 700, -4},  {true, 600, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bullet ? "bullet" : "strike") << " from " << c.fromX);
        auto e = enemy(600, 300);
        if (c.bullet) {
            e->BeiZiDanPeng(c.fromX);
        } else {
            e->SetPengHit(c.fromX, 0);
        }
        EXPECT_EQ(e->state, PlayerObj6::kStateKnocked) << "an arc, not a slide";
        EXPECT_FLOAT_EQ(e->speedX, c.speedX);
        EXPECT_FLOAT_EQ(e->speedY, 8);
        // A knock uses 0.3 where the hop uses 0.1, so a landing has to put the hop's value back.
        EXPECT_FLOAT_EQ(e->gravity, 0.3f);
    }
}

TEST_F(DodgingEnemyTest, LandedAfterAKnockItIsFullSizeAndHops150FramesLater) {
    auto e = enemy(600, 300);
    landAt(*e, 300);
    ASSERT_GE(stepUntilState(*e, PlayerObj6::kStateHopComingDown), 0);
    frames(10);
    e->SetPengHit(700, 0);
    EXPECT_EQ(e->width, 40) << "struck on the way down, it flies small";
    while (landedAt < 0 && frameNow() < 1000) {
        frames(1);
        if (landedAt < 0) {
            ASSERT_EQ(e->width, 40);
        }
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_EQ(e->width, 140);
    EXPECT_EQ(e->height, 124);
    // The knock left a sideways speed of -4 and a gravity of 0.3; without this reset the next hop
    // would drift and be cut short.
    EXPECT_FLOAT_EQ(e->speedX, 0);
    EXPECT_FLOAT_EQ(e->speedY, 6);
    EXPECT_FLOAT_EQ(e->gravity, 0.1f);
    const float landedX = e->positionX();
    const int hops = effectsPlayed("direntiao.mp3");
    const long start = stepUntilState(*e, PlayerObj6::kStateHopRising);
    EXPECT_EQ(start - landedAt, 150);
    EXPECT_EQ(effectsPlayed("direntiao.mp3"), hops + 1);
    // At 4 a frame, a left-over sideways speed would have moved it 120 by now.
    frames(30);
    EXPECT_FLOAT_EQ(e->positionX(), landedX) << "hops straight up";
}

TEST_F(DodgingEnemyTest, CaughtInMidHopItIsPulledLevelWithTheTongueAndDroppedStraightDown) {
    auto e = enemy(600, 300);
    landAt(*e, 100);
    ASSERT_GE(stepUntilState(*e, PlayerObj6::kStateHopComingDown), 0);
    frames(5);
    e->BeiZhua(300, 340);
    EXPECT_TRUE(e->isActive);
    EXPECT_EQ(e->state, BaseHitPlayerNPC::kStateCaught);
    EXPECT_FLOAT_EQ(e->positionY(), 340) << "at once at the tongue's height";
    EXPECT_EQ(e->width, 140);
    EXPECT_EQ(e->height, 124);
    EXPECT_EQ(e->numberOfRunningActions(), 0);
    // Twice the rest of 150, so a hop timer still running would have gone off. The pull does not
    // end at the tongue's x of 300: the enemy goes on to 600 - 2400 = -1800 until BeiFang() is
    // called.
    frames(300);
    EXPECT_EQ(e->position(), (engine::Vec2{600 - 300 * 8, 340})) << "level, 8 a frame";

    const int hops = effectsPlayed();
    e->BeiFang();
    EXPECT_EQ(e->state, PlayerObj6::kStateFalling);
    frames(2);
    // 4 + 4.3 = 8.3 down, to 331.7; the fall gains 0.3 a frame.
    EXPECT_FLOAT_EQ(e->positionY(), 340 - 4 - 4.3f);
    EXPECT_FLOAT_EQ(e->positionX(), 600 - 300 * 8) << "straight down";
    EXPECT_EQ(effectsPlayed(), hops) << "no hop while it was held";
    while (landedAt < 0 && frameNow() < 2000)
        frames(1);
    EXPECT_FLOAT_EQ(e->positionY(), 100);
    EXPECT_EQ(stepUntilState(*e, PlayerObj6::kStateHopRising) - landedAt, 150);
}

TEST_F(DodgingEnemyTest, OnlyTheLandingSwitchRestartsItsRest) {
    // The knock has stopped the running actions, so a count of 0 shows that these values started
    // neither a rest nor an animation.
    for (int value : {0, 2, 99}) {
        auto e = enemy(600, 300);
        e->SetPengHit(500, 0);
        e->SetQieHuanZhuangTai(value);
        EXPECT_EQ(e->state, PlayerObj6::kStateKnocked) << "value " << value;
        EXPECT_EQ(e->numberOfRunningActions(), 0) << "value " << value;
    }
}

TEST_F(DodgingEnemyTest, WithSoundOffItHopsOnTimeInSilence) {
    DanLi::GetDanLi()->shengYin = 1;
    auto e = enemy(600, 300);
    const long placed = frameNow();
    EXPECT_EQ(stepUntilState(*e, PlayerObj6::kStateHopRising) - placed, 150);
    EXPECT_EQ(effectsPlayed(), 0);
}

}  // namespace
