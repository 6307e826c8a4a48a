/*
 * Checks a PlayerObj2 that winds up on a touch, waits to be fired, has a tongue out and then rests
 * before it can be touched again. The shooter keeps its own timing, but two steps come from
 * outside: the play field moves it from ready to tongue out, and reports the tongue's return
 * through SetQieHuanZhuangTai. The fixture's "field" callback does both where a test needs the
 * full cycle. Times are counted in whole frames, 60 to a second, from the frame a touch lands in.
 */
#include "actors/tongue_shooter.h"

#include <gtest/gtest.h>

#include <functional>

#include "actors/headless_game.h"
#include "props/tongue.h"

namespace {

class TongueShooterTest : public testing_support::HeadlessGame {
  protected:
    engine::Ref<PlayerObj2> shooter(float x, float y, int fangxiang = 1) {
        return place(PlayerObj2::create(), x, y, fangxiang);
    }

    // The play field's side in miniature, after the pieces have moved: fires a tongue from the
    // shooter's front edge when it is ready, steps it, and once it is spent removes it and tells
    // the shooter in a later frame.
    void playFieldFor(PlayerObj2& s) {
        scene->schedule("field", [this, &s](float) {
            // Changing the state right away keeps the next frame from firing a second tongue.
            if (s.isActive && s.state == PlayerObj2::kStateReady) {
                s.state = PlayerObj2::kStateTongueOut;
                tongue = ZD1::create();
                // With a width of 120 the offset is 60 points, signed by `facing`: a shooter at
                // 940 facing right starts its tongue at x 1000.
                tongue->setPosition(s.positionX() + static_cast<float>(s.facing * s.width / 2),
                                    s.positionY());
                tongue->SetData(s.facing, s.index);
                scene->addChild(tongue, 2);
                firedAt = frameNow();
            }
            if (!tongue)
                return;
            // The check comes before the move, so the frame of the last move still keeps the
            // tongue, and the removal falls in the frame after it.
            if (!tongue->isFinished) {
                tongue->MoveUpdate();
                return;
            }
            s.SetQieHuanZhuangTai(PlayerObj2::kTongueBack);
            tongue->removeFromParent();
            // An empty `tongue` makes the later frames return early until the next shot fills it.
            tongue = nullptr;
            removedAt = frameNow();
        });
    }

    engine::Ref<ZD1> tongue;
    long firedAt = -1;
    long removedAt = -1;
};

TEST_F(TongueShooterTest, WindUpShowsItsFourPicturesAndIsReadyOnItsFrame48) {
    auto s = shooter(400, 300);
    frames(7);
    s->SetTouch();
    EXPECT_TRUE(s->isActive);
    EXPECT_EQ(s->state, PlayerObj2::kStateWindUp);
    const long touched = frameNow();
    while (frameNow() < touched + 48) {
        frames(1);
        // The step has already advanced the counter, so one is taken off to name the frame that
        // just ran.
        const long f = frameNow() - 1 - touched;
        ASSERT_EQ(s->state, PlayerObj2::kStateWindUp) << "frame " << f;
        // Four pictures of 12 frames fill frames 0 to 47: picture 8 through frame 11, picture 11
        // from frame 36.
        ASSERT_EQ(shownNumber(*s, "shetou%d.png", 0, 11), 8 + f / 12) << "frame " << f;
    }
    frames(1);
    EXPECT_EQ(s->state, PlayerObj2::kStateReady) << "0.8 s after the touch";
    frames(100);
    EXPECT_EQ(s->state, PlayerObj2::kStateReady) << "until the play field fires";
    EXPECT_EQ(shownNumber(*s, "shetou%d.png", 0, 11), 11) << "the last wind-up picture stays";
    EXPECT_EQ(s->position(), (engine::Vec2{400, 300}));
    EXPECT_EQ(effectsPlayed(), 0) << "the shooter itself makes no sound";
}

// Touched in frame 0: ready in 48, fired in 49, the tongue from x = 1000 is out for 60 moves
// and removed in 109, and the shooter rests from then but takes a touch only from frame 170.
TEST_F(TongueShooterTest, FromTouchToTheNextTouchInWholeFrames) {
    // At 940 the front edge lies at x 1000, which fixes how many moves the tongue makes and with
    // it every later time in this test.
    auto s = shooter(940, 300);
    playFieldFor(*s);
    frames(3);
    const long t0 = frameNow();
    s->SetTouch();
    // Touches in every phase of the cycle are ignored and leave the timeline as it is.
    for (long at : {1, 30, 48, 49, 50, 80, 108, 109, 110, 140, 169}) {
        // This stops before frame t0 + at has run, so the touch below lands in that frame, and the
        // state read here is the one left by the frame before.
        stepTo(t0 + at);
        ASSERT_TRUE(s->isActive) << "touched in frame " << at;
        const int state = s->state;
        s->SetTouch();
        EXPECT_EQ(s->state, state) << "touched in frame " << at;
    }
    // Ready is reached in frame 48, but the field callback first sees it in frame 49.
    EXPECT_EQ(firedAt - t0, 49);
    EXPECT_EQ(removedAt - t0, 109);
    EXPECT_EQ(s->state, PlayerObj2::kStateRest) << "at rest as soon as its tongue is back";
    // The last frame run is 168, which is 59 frames after the idle pictures began in frame 109, so
    // picture 4 is showing.
    EXPECT_EQ(shownNumber(*s, "shetou%d.png", 0, 11), (168 - 109) / 12 % 8);

    // This runs frame 169, 60 frames after the removal, so the touch that follows belongs to frame
    // 170.
    frames(1);
    EXPECT_FALSE(s->isActive) << "1.0 s after the tongue was removed";
    s->SetTouch();
    EXPECT_EQ(s->state, PlayerObj2::kStateWindUp);
    frames(50);
    EXPECT_EQ(firedAt - t0, 170 + 49);
}

TEST_F(TongueShooterTest, RestingAgainItLoopsTheIdlePictures) {
    auto s = shooter(400, 300);
    s->SetTouch();
    frames(60);
    // There is no field callback here, so the test sets the state that firing would have set
    // before it reports the tongue's return.
    s->state = PlayerObj2::kStateTongueOut;
    s->SetQieHuanZhuangTai(PlayerObj2::kTongueBack);
    // Eight pictures take 96 frames; the other 24 show that the loop starts over at picture 0. The
    // rest period ends in between and must not disturb it.
    for (int f = 0; f < 12 * 10; ++f) {
        frames(1);
        ASSERT_EQ(shownNumber(*s, "shetou%d.png", 0, 11), f / 12 % 8) << "frame " << f;
    }
}

TEST_F(TongueShooterTest, FacingLeftIsMirroredAndItsTongueGoesLeftFromItsFrontEdge) {
    auto s = shooter(400, 300, -1);
    EXPECT_FLOAT_EQ(s->scaleX(), -1);
    playFieldFor(*s);
    s->SetTouch();
    // Frames 0 to 49 run, and the last of them is the one that fires.
    frames(50);
    ASSERT_TRUE(tongue);
    EXPECT_FLOAT_EQ(tongue->positionX(), 340);
    EXPECT_FLOAT_EQ(tongue->positionY(), 300);
    EXPECT_EQ(tongue->ownerIndex, s->index);
    // The width is negative for a tongue that grows to the left, while its position stays at the
    // front edge.
    EXPECT_EQ(tongue->width, -8) << "moved once in the frame it was fired";
}

TEST_F(TongueShooterTest, NothingButItsTongueComingBackChangesWhatItDoes) {
    struct Case {
        const char* name;
        std::function<void(PlayerObj2&)> poke;
    };
    const Case cases[] = {
        {"bumped by a walker", [](PlayerObj2& s) { s.SetPengHit(350, 0); }},
        {"in a blast", [](PlayerObj2& s) { s.SetPengHit(450, 300); }},
        {"hit by a bullet", [](PlayerObj2& s) { s.BeiZiDanPeng(430); }},
        {"caught by another tongue", [](PlayerObj2& s) { s.BeiZhua(800, 300); }},
        {"let go by another tongue", [](PlayerObj2& s) { s.BeiFang(); }},
        {"switch 0", [](PlayerObj2& s) { s.SetQieHuanZhuangTai(0); }},
        {"switch 1", [](PlayerObj2& s) { s.SetQieHuanZhuangTai(1); }},
        {"switch 98", [](PlayerObj2& s) { s.SetQieHuanZhuangTai(98); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = shooter(400, 300);
        s->SetTouch();
        frames(20);
        c.poke(*s);
        EXPECT_EQ(s->state, PlayerObj2::kStateWindUp);
        // With the 20 frames before the poke this makes 49, frames 0 to 48, so a wind-up that was
        // restarted or delayed would not be ready yet.
        frames(29);
        EXPECT_EQ(s->state, PlayerObj2::kStateReady) << "the wind-up kept its time";
        EXPECT_EQ(s->position(), (engine::Vec2{400, 300}));
        EXPECT_EQ(s->width, 120);
    }
}

}  // namespace
