/*
 * Steps a PlayerObj7 frame by frame in a headless game and checks its hop timing, its look and
 * what strikes do to it. Tests find their moments by stepping until a state is reached, so
 * durations are differences between frame numbers. The armour toggles at the top of each hop, so
 * the first descent is the earliest a strike can work, and tests that need a bare hopper step
 * there first.
 */
#include "actors/armoured_hopper.h"

#include <gtest/gtest.h>

#include <functional>

#include "actors/headless_game.h"

namespace {

class ArmouredHopperTest : public testing_support::HeadlessGame {
  protected:
    engine::Ref<PlayerObj7> hopper(float x, float y) { return place(PlayerObj7::create(), x, y); }

    // Steps until the hopper is next in `state` at the end of a frame; that frame's number.
    long stepUntilState(PlayerObj7& h, int state, long limit = 2000) {
        const long until = frameNow() + limit;
        // The state is read only after a frame has run, so a hopper already in it still advances
        // by one. By then frameNow() names the next frame, hence the minus one.
        while (frameNow() < until) {
            frames(1);
            if (h.state == state)
                return frameNow() - 1;
        }
        return -1;
    }

    // Armoured: the armoured picture and nothing animating it.
    static bool showsArmour(const PlayerObj7& h) {
        return h.pictureName() == "npc3-0.png" && h.textureRect() == engine::Rect{0, 0, 233, 124};
    }
};

TEST_F(ArmouredHopperTest, RestsThreeSecondsBetweenHopsAndSwapsItsLookAtEachTop) {
    auto h = hopper(600, 300);
    EXPECT_TRUE(h->isArmoured);
    EXPECT_TRUE(showsArmour(*h));
    // The rest counts from the next frame to run; at 60 frames a second the 180 below are three
    // seconds.
    long restFrom = frameNow();
    for (int hop = 1; hop <= 6; ++hop) {
        SCOPED_TRACE(testing::Message() << "hop " << hop);
        // It starts armoured, so odd hops take off armoured and even ones bare.
        const bool armouredBefore = hop % 2 == 1;
        const long start = stepUntilState(*h, PlayerObj7::kStateHopRising);
        ASSERT_EQ(start - restFrom, 180);
        EXPECT_TRUE(h->isActive);
        EXPECT_EQ(h->isArmoured, armouredBefore) << "the look holds until the top";

        const long top = stepUntilState(*h, PlayerObj7::kStateHopComingDown);
        EXPECT_EQ(top - start, 26);
        EXPECT_NEAR(h->positionY(), 300 + 65, 0.01);
        EXPECT_EQ(h->isArmoured, !armouredBefore);
        if (h->isArmoured) {
            EXPECT_TRUE(showsArmour(*h));
            // It is still in the air here, so neither the descent nor the armoured look may depend
            // on a running action.
            EXPECT_EQ(h->numberOfRunningActions(), 0);
        } else {
            EXPECT_EQ(shownNumber(*h, "npc1-%d.png", 0, 5), 0) << "the bare pictures";
        }

        const long end = stepUntilState(*h, 0);
        EXPECT_EQ(end - top, 25);
        EXPECT_FALSE(h->isActive);
        EXPECT_NEAR(h->positionY(), 300, 0.01);
        // The next rest counts from the landing frame, which makes a full cycle 180 + 26 + 25 =
        // 231 frames.
        restFrom = end;
    }
    EXPECT_EQ(h->width, 140) << "its box never changes";
    EXPECT_EQ(h->height, 124);
    EXPECT_FLOAT_EQ(h->positionX(), 600);
    EXPECT_EQ(effectsPlayed(), 0) << "it hops in silence";
}

TEST_F(ArmouredHopperTest, BareItLoopsTheRestingPicturesEveryFifthOfASecond) {
    auto h = hopper(600, 300);
    ASSERT_GE(stepUntilState(*h, PlayerObj7::kStateHopComingDown), 0);
    // Each picture lasts 12 frames and the loop 72: frame 71 shows picture 5, frame 72 picture 0
    // again. The 95 frames run past the landing, 25 after the top, and end before the next hop, so
    // landing must not restart the loop.
    for (int f = 1; f < 12 * 8; ++f) {
        frames(1);
        ASSERT_EQ(shownNumber(*h, "npc1-%d.png", 0, 5), f / 12 % 6) << "frame " << f;
    }
}

TEST_F(ArmouredHopperTest, ArmouredItIgnoresEveryStrike) {
    auto h = hopper(600, 300);
    // Well inside the 180-frame rest, so the first strike meets it standing; the second comes 10
    // frames into the 26-frame rise.
    frames(100);
    h->SetPengHit(500, 0);
    EXPECT_EQ(h->state, 0);
    EXPECT_FALSE(h->isActive);
    const long start = stepUntilState(*h, PlayerObj7::kStateHopRising);
    EXPECT_GE(start, 0) << "the hop that was due still comes";
    frames(10);
    const float y = h->positionY();
    h->SetPengHit(650, 300);
    EXPECT_EQ(h->state, PlayerObj7::kStateHopRising);
    frames(1);
    EXPECT_GT(h->positionY(), y) << "rising on as before";
}

TEST_F(ArmouredHopperTest, StruckBareItFliesOffAwayFromTheStrikeAndNeverComesBack) {
    struct Case {
        const char* when;
        int waitState;  // struck in the first frame that ends in this state after the first top
        float fromX;
        float speedX;
    };
    // It flies away from fromX: struck from 500 while at 600 it moves at +4, from 700 at -4. A
    // strike from exactly 600 counts as coming from the right.
    const Case cases[] = {
        {"coming down", PlayerObj7::kStateHopComingDown, 500, 4},
        {"resting bare", 0, 700, -4},
        {"level with the strike", 0, 600, -4},
        {"rising in its second hop", PlayerObj7::kStateHopRising, 500, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        auto h = hopper(600, 300);
        ASSERT_GE(stepUntilState(*h, PlayerObj7::kStateHopComingDown), 0);
        ASSERT_FALSE(h->isArmoured);
        if (c.waitState != PlayerObj7::kStateHopComingDown) {
            ASSERT_GE(stepUntilState(*h, c.waitState), 0);
        }
        if (c.waitState == 0)
            frames(60);
        h->SetPengHit(c.fromX, 0);
        EXPECT_TRUE(h->isActive);
        EXPECT_EQ(h->state, PlayerObj7::kStateKnocked);
        EXPECT_FLOAT_EQ(h->speedX, c.speedX);
        EXPECT_FLOAT_EQ(h->speedY, 8);
        EXPECT_EQ(h->numberOfRunningActions(), 0) << "hop timer and animation stopped";
        const float fromX = h->positionX();
        int moves = 0;
        // The cap ends the loop if the hopper never dies; the isDead check below then fails.
        while (!h->isDead && moves < 500) {
            frames(1);
            ++moves;
        }
        EXPECT_TRUE(h->isDead);
        EXPECT_FALSE(h->isVisible());
        EXPECT_LT(h->positionY(), -80);
        // The sideways speed is per frame and never decays: 50 moves at 4 end 200 points to the
        // right.
        EXPECT_FLOAT_EQ(h->positionX(), fromX + c.speedX * static_cast<float>(moves));
        // Longer than a whole 231-frame hop cycle, so a hop timer that survived the strike would
        // show.
        frames(400);
        EXPECT_EQ(h->state, PlayerObj7::kStateKnocked) << "no hop ever comes";
    }
}

// A blast strikes every frame; it takes the hopper in the first frame in which it is bare.
TEST_F(ArmouredHopperTest, ABlastTakesItAsSoonAsItsArmourDrops) {
    auto h = hopper(600, 300);
    const long placed = frameNow();
    frames(150);
    long struck = -1;
    // The blast starts 30 frames before take-off, so it also strikes the armoured hopper at rest
    // and all the way up, without effect.
    scene->schedule("blast", [&](float) {
        h->SetPengHit(500, 300);
        if (struck < 0 && h->state == PlayerObj7::kStateKnocked)
            struck = frameNow();
    });
    const long knocked = stepUntilState(*h, PlayerObj7::kStateKnocked);
    EXPECT_EQ(knocked - placed, 180 + 26) << "at the top of its first hop";
    // Inside the callback frameNow() is still the running frame's number, the same one
    // stepUntilState returns.
    EXPECT_EQ(struck, knocked) << "in the frame its armour dropped";
    EXPECT_FALSE(h->isArmoured);
}

TEST_F(ArmouredHopperTest, BulletsTonguesTouchesAndSwitchesLeaveItAsItWas) {
    struct Case {
        const char* name;
        std::function<void(PlayerObj7&)> poke;
    };
    const Case cases[] = {
        {"hit by a bullet", [](PlayerObj7& h) { h.BeiZiDanPeng(650); }},
        {"caught by a tongue", [](PlayerObj7& h) { h.BeiZhua(200, 300); }},
        {"let go by a tongue", [](PlayerObj7& h) { h.BeiFang(); }},
        {"touched", [](PlayerObj7& h) { h.SetTouch(); }},
        {"switch 1", [](PlayerObj7& h) { h.SetQieHuanZhuangTai(1); }},
    };
    for (const Case& c : cases) {
        // Both looks are tried, each on a fresh hopper, because armour alone could hide a
        // reaction.
        for (bool bare : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (bare ? ", bare" : ", armoured"));
            auto h = hopper(600, 300);
            // Resting from the first frame it is on the field, or from the end of its first hop.
            long restFrom = frameNow();
            if (bare) {
                ASSERT_GE(stepUntilState(*h, PlayerObj7::kStateHopComingDown), 0);
                restFrom = stepUntilState(*h, 0);
                ASSERT_FALSE(h->isArmoured);
            }
            c.poke(*h);
            EXPECT_EQ(h->state, 0);
            EXPECT_FALSE(h->isActive);
            EXPECT_EQ(h->isArmoured, !bare);
            EXPECT_EQ(stepUntilState(*h, PlayerObj7::kStateHopRising) - restFrom, 180)
                << "its next hop keeps its time";
            EXPECT_FLOAT_EQ(h->positionX(), 600);
        }
    }
}

}  // namespace
