/*
 * Plays a PlayerObj3 through its jump on the headless engine and checks height, box size, state,
 * sound and shots frame by frame. A test places the piece, touches it and steps frames; the
 * fixture's "move" callback advances it first, and a "field" callback then stands in for the
 * surrounding game, turning the piece at a ceiling and taking its shot. Tests that need no ceiling
 * or shot leave that callback out, and one writes the landing state by hand. The expected numbers
 * follow from a jump that starts at speed 10 and loses 0.2 with each move.
 */
#include "actors/jumping_shooter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "actors/headless_game.h"

namespace {

class JumpingShooterTest : public testing_support::HeadlessGame {
  protected:
    engine::Ref<PlayerObj3> shooter(float x, float y) { return place(PlayerObj3::create(), x, y); }

    // The play field's side after the pieces have moved: a ceiling `ceilingAfter` rising moves
    // up (never, when 0), and the shot at the top.
    void playFieldFor(PlayerObj3& s, int ceilingAfter = 0) {
        // The callback holds the piece by reference for as long as the scene runs it; the
        // fixture's `pieces` list keeps the piece alive meanwhile. It is registered after "move",
        // so it sees the state that this frame's move left behind.
        scene->schedule("field", [this, &s, ceilingAfter](float) {
            if (!s.isActive)
                return;
            // The count goes up before the comparison, so it starts at 1 and never matches the
            // default of 0. It belongs to the fixture and is not reset between jumps, so a ceiling
            // works for the first jump of a test.
            if (s.state == PlayerObj3::kStateRising && ++risingMoves == ceilingAfter) {
                s.state = PlayerObj3::kStateTop;
                s.SetQieHuanZhuangTai(PlayerObj3::kHitCeiling);
            }
            // This is a second check and not an else branch, so a top set by the ceiling just
            // above is fired from in the same frame. Moving the state on is what keeps it to one
            // shot per jump.
            if (s.state == PlayerObj3::kStateTop) {
                s.state = PlayerObj3::kStateComingBack;
                shots.push_back(frameNow());
            }
        });
    }

    int risingMoves = 0;
    std::vector<long> shots;
};

// What one frame left behind. The whole jump is recorded first because the highest point is known
// only at the end.
struct Sample {
    int state;
    float y;
    int width;
    int height;
};

TEST_F(JumpingShooterTest, JumpsFiresOnceAtTheTopAndRestsExactlyWhereItStarted) {
    auto s = shooter(400, 200);
    playFieldFor(*s);
    frames(4);
    const long t0 = frameNow();
    s->SetTouch();
    EXPECT_EQ(effectsPlayed("tanhuang.mp3"), 1);
    EXPECT_FLOAT_EQ(s->startY, 200);
    std::vector<Sample> run;
    // The limit of 300 ends the loop even if the piece never comes to rest; the size check below
    // then fails.
    while (s->isActive && run.size() < 300) {
        frames(1);
        run.push_back({s->state, s->positionY(), s->width, s->height});
    }
    // 0.2 is not exact in float: after 50 moves speedY is still a hair above 0, so the top comes
    // with the 51st move, and the way down takes 50.
    ASSERT_EQ(run.size(), 101u);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0] - t0, 50) << "moved in the touch frame, at the top in its 51st";
    float top = 0;
    for (size_t f = 0; f < run.size(); ++f) {
        const bool rising = f < 50;
        // The condition groups as (rising || f == 100) ? 120 : 40. The box is full for frames 0 to
        // 49, small from the top in frame 50 through frame 99, and full again at rest in frame
        // 100.
        EXPECT_EQ(run[f].width, rising || f == 100 ? 120 : 40) << "frame " << f;
        EXPECT_EQ(run[f].height, run[f].width) << "frame " << f;
        if (rising) {
            EXPECT_EQ(run[f].state, PlayerObj3::kStateRising) << "frame " << f;
        }
        top = std::max(top, run[f].y);
    }
    EXPECT_FLOAT_EQ(run[50].y, top) << "fired from the highest point";
    // The 50 rising moves add 10 + 9.8 + ... + 0.2 = 255 points. The tolerance covers float
    // rounding and the tiny 51st move.
    EXPECT_NEAR(top, 200 + 255, 0.01);
    EXPECT_EQ(run[100].state, PlayerObj3::kStateRest);
    // EXPECT_EQ compares the floats bit for bit in value, so a height merely summed up from the
    // steps would not be good enough here.
    EXPECT_EQ(run[100].y, 200) << "exactly, whatever the float steps add up to";
    EXPECT_FLOAT_EQ(s->speedY, 10);

    frames(20);
    EXPECT_FLOAT_EQ(s->positionY(), 200) << "at rest it stays put";
    s->SetTouch();
    EXPECT_EQ(s->state, PlayerObj3::kStateRising) << "touchable again";
    EXPECT_EQ(effectsPlayed("tanhuang.mp3"), 2);
}

TEST_F(JumpingShooterTest, ACeilingTurnsItBackAtOnceAndItFiresFromThere) {
    auto s = shooter(400, 200);
    playFieldFor(*s, 20);
    const long t0 = frameNow();
    s->SetTouch();
    int moves = 0;
    while (s->isActive && moves < 300) {
        frames(1);
        ++moves;
        ASSERT_EQ(s->width, 120) << "keeps its full box, move " << moves;
        ASSERT_EQ(s->height, 120) << "move " << moves;
    }
    ASSERT_EQ(shots.size(), 1u);
    // The touch frame holds the first move, so move 20 falls in frame t0 + 19.
    EXPECT_EQ(shots[0] - t0, 19) << "fired in the frame of its 20th move";
    // Turned at speedY 6 after its 20th move, it comes back down from -6 and ends once speedY
    // has reached -10, 20 moves later.
    EXPECT_EQ(moves, 20 + 20);
    EXPECT_FLOAT_EQ(s->positionY(), 200);
    EXPECT_EQ(s->state, PlayerObj3::kStateRest);
}

TEST_F(JumpingShooterTest, SwitchesOtherThanTheCeilingAreIgnored) {
    // Each round places a fresh piece while the earlier ones go on moving in the scene; the checks
    // look at the new one alone.
    for (int value : {0, 2, 3, 99}) {
        auto s = shooter(400, 200);
        s->SetTouch();
        frames(5);
        const float speed = s->speedY;
        s->SetQieHuanZhuangTai(value);
        EXPECT_FLOAT_EQ(s->speedY, speed) << "value " << value;
    }
}

TEST_F(JumpingShooterTest, CaughtInMidAirItSlidesLevelThenFallsFromWhereItWasDropped) {
    auto s = shooter(400, 200);
    playFieldFor(*s);
    s->SetTouch();
    // Of these 60 moves, 51 lead to the top and 9 lead down.
    frames(60);  // past the top: small box, coming back down
    ASSERT_EQ(s->state, PlayerObj3::kStateComingBack);
    ASSERT_EQ(s->width, 40);
    const float caughtY = s->positionY();
    s->BeiZhua(100, caughtY);
    EXPECT_EQ(s->state, BaseHitPlayerNPC::kStateCaught);
    frames(10);
    // The tongue at x 100 is to the left, so ten moves of 8 points take x from 400 to 320 while y
    // stays.
    EXPECT_EQ(s->position(), (engine::Vec2{320, caughtY}));
    s->SetTouch();
    EXPECT_EQ(s->state, BaseHitPlayerNPC::kStateCaught) << "a caught shooter ignores touches";

    s->BeiFang();
    EXPECT_EQ(s->state, PlayerObj3::kStateFalling);
    // The catch came while the box was small, so the drop has to restore the full size itself.
    EXPECT_EQ(s->width, 120);
    EXPECT_EQ(s->height, 120);
    frames(2);
    EXPECT_FLOAT_EQ(s->positionY(), caughtY - 4 - 4.2f);
    EXPECT_FLOAT_EQ(s->positionX(), 320);
    // The frame limit keeps a piece that never dies from hanging the test.
    while (!s->isDead && frameNow() < 1000)
        frames(1);
    EXPECT_TRUE(s->isDead) << "it does not go back to its start height";
    EXPECT_FALSE(s->isVisible());
    EXPECT_LT(s->positionY(), -80);
    // The fall does not pass through the top state, so the field takes no second shot, and the
    // touch ignored while caught adds no second sound.
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_EQ(effectsPlayed(), 1);
}

TEST_F(JumpingShooterTest, LandedAfterAFallItRestsThereAndJumpsFromThere) {
    auto s = shooter(400, 500);
    s->BeiZhua(600, 500);
    frames(5);
    s->BeiFang();
    // Ten falling moves, from 4 up to 5.8 points each, bring it about 49 points down, from 500 to
    // about 451.
    frames(10);
    // As the play field's landing does.
    s->isActive = false;
    s->state = 0;
    const float landed = s->positionY();
    frames(10);
    EXPECT_FLOAT_EQ(s->positionY(), landed);
    s->SetTouch();
    // The touch takes the current height as the new start and puts speed and gravity back to their
    // jump values, whatever the fall left in them.
    EXPECT_FLOAT_EQ(s->startY, landed);
    EXPECT_FLOAT_EQ(s->speedY, 10);
    EXPECT_FLOAT_EQ(s->gravity, 0.2f);
}

TEST_F(JumpingShooterTest, WithSoundOffItJumpsTheSameInSilence) {
    DanLi::GetDanLi()->shengYin = 1;
    auto s = shooter(400, 200);
    playFieldFor(*s);
    s->SetTouch();
    // 101 frames are one complete jump: 51 moves to the top and 50 back.
    frames(101);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(s->isActive);
    EXPECT_EQ(effectsPlayed(), 0);
}

TEST_F(JumpingShooterTest, BumpsBlastsAndBulletsChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(PlayerObj3&)> poke;
    };
    const Case cases[] = {
        {"bumped", [](PlayerObj3& s) { s.SetPengHit(340, 0); }},
        {"in a blast", [](PlayerObj3& s) { s.SetPengHit(400, 100); }},
        {"hit by a bullet", [](PlayerObj3& s) { s.BeiZiDanPeng(430); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = shooter(400, 200);
        s->SetTouch();
        frames(10);
        // No frame runs between this reading and the checks, so a difference can come only from
        // the poke. After ten moves the piece is about 91 points up with speed near 8.
        const float y = s->positionY(), speed = s->speedY;
        c.poke(*s);
        EXPECT_EQ(s->state, PlayerObj3::kStateRising);
        EXPECT_FLOAT_EQ(s->positionY(), y);
        EXPECT_FLOAT_EQ(s->speedY, speed);
        EXPECT_EQ(s->numberOfRunningActions(), 1) << "its animation plays on";
    }
}

}  // namespace
