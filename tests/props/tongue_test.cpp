/*
 * Checks the ZD1 tongue, which grows from a fixed origin, turns back at a screen edge or where it
 * is cut, and finishes when it is short again. Its width is a signed length, negative when it
 * points left, and both the stretched body and the tip are placed from it. The fixture schedules
 * MoveUpdate once a frame; the tests run frames and compare width, phase and drawing after each
 * step. Lengths change by 8 a frame, which gives the expected frame counts.
 */
#include "props/tongue.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/headless_game.h"

namespace {

class TongueTest : public testing_support::HeadlessGame {
  protected:
    // Fired as the play field does: placed, given its data, added above the pieces and moved
    // once a frame, the frame it is fired in first, until it is finished.
    engine::Ref<ZD1> fire(float x, float y, int facing, int owner = 0) {
        auto t = ZD1::create();
        // The position must be set before SetData, which takes startX from it.
        t->setPosition(x, y);
        t->SetData(facing, owner);
        scene->addChild(t, 2);
        scene->schedule("projectile", [t](float) {
            if (!t->isFinished)
                t->MoveUpdate();
        });
        return t;
    }

    // The body reaches from the origin to the end, and the tip sits 10 points back from it.
    static void expectDrawnAt(const ZD1& t, int length) {
        // The body picture is 87 wide, so a scale of length / 87 makes it exactly as long as the
        // tongue: 280 / 87 stretches it to 280.
        EXPECT_FLOAT_EQ(t.bodySprite->scaleX(), static_cast<float>(length) / 87);
        const engine::Rect body = t.bodySprite->boundingBox();
        // A negative scale flips the body to the left of its anchor, so its far end is then minX.
        // The tolerance absorbs float rounding in the stretch.
        EXPECT_NEAR(length > 0 ? body.maxX() : body.minX(), static_cast<float>(length), 1e-3);
        // The side comes from facing and not from the sign of the length, because a tongue can
        // shrink to length 0: facing left, its tip is then at 10.
        EXPECT_FLOAT_EQ(t.tipSprite->positionX(),
                        static_cast<float>(t.facing == 1 ? length - 10 : length + 10));
    }
};

TEST_F(TongueTest, SetUp) {
    auto t = ZD1::create();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->zdType, BaseZD::kTypeTongue);
    EXPECT_TRUE(t->canHit);
    EXPECT_FALSE(t->isFinished);
    EXPECT_EQ(t->width, 0);
    EXPECT_EQ(t->height, 80);
    EXPECT_EQ(t->phase, ZD1::kPhaseExtending);
    EXPECT_EQ(t->grabbedIndex, -1);
    EXPECT_EQ(t->tipOffset, 10);
    EXPECT_EQ(t->pictureName(), "") << "nothing of its own to show";
    ASSERT_EQ(t->children().size(), 2u);

    ASSERT_NE(t->bodySprite, nullptr);
    EXPECT_EQ(t->bodySprite->parent(), t.get());
    EXPECT_EQ(t->bodySprite->pictureName(), "she.png");
    EXPECT_EQ(t->bodySprite->contentSize().width, 87) << "the stretch assumes this width";
    EXPECT_EQ(t->bodySprite->position(), (engine::Vec2{0, -42}));
    // Anchored at the middle of its left edge, the body keeps that edge on the origin however far
    // it is stretched.
    EXPECT_EQ(t->bodySprite->anchorPoint(), (engine::Vec2{0, 0.5f}));
    EXPECT_FLOAT_EQ(t->bodySprite->scaleX(), 0.1f);

    ASSERT_NE(t->tipSprite, nullptr);
    EXPECT_EQ(t->tipSprite->parent(), t.get());
    EXPECT_EQ(t->tipSprite->pictureName(), "tou.png");
    EXPECT_EQ(t->tipSprite->position(), (engine::Vec2{0, -40}));
    EXPECT_EQ(t->tipSprite->anchorPoint(), (engine::Vec2{0, 0.5f}));
    EXPECT_FALSE(logged("missing"));
}

TEST_F(TongueTest, DataSetsSpeedTipAndOriginWithTheFractionDropped) {
    struct Case {
        float x;
        int facing;
        float speed;
        float tipScale;
        int startX;
    };
    // A facing of 0 is stored as given but moves and mirrors like -1: a direction other than 1
    // counts as left.
    const Case cases[] = {
        {1000.7f, 1, 8, 1, 1000}, {300.2f, -1, -8, -1, 300}, {640, 0, -8, -1, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " from " << c.x);
        auto t = ZD1::create();
        t->setPosition(c.x, 250);
        t->SetData(c.facing, 4);
        EXPECT_EQ(t->facing, c.facing);
        EXPECT_EQ(t->ownerIndex, 4);
        EXPECT_FLOAT_EQ(t->speed, c.speed);
        EXPECT_FLOAT_EQ(t->tipSprite->scaleX(), c.tipScale);
        EXPECT_EQ(t->startX, c.startX);
        EXPECT_FLOAT_EQ(t->scaleX(), 1) << "only the tip is mirrored";
    }
}

// Out by 8 a frame until the end reaches an edge of the screen, back by 8 a frame until it is
// within 80 of the origin, finished in that frame.
TEST_F(TongueTest, ExtendsToTheScreenEdgeThenRetractsInWholeFrames) {
    struct Case {
        float x;
        int facing;
        int outFrames;
        int backFrames;
    };
    const Case cases[] = {
        {1000, 1, 35, 25},  // the end reaches 1280 at length 280; back to 80 in 25
        {300, -1, 38, 28},  // the end passes 0 at -4, length -304; back to -80 in 28
        {1270, 1, 2, 1},    // out to 16, and at once short enough
        {8.5f, -1, 1, 1},   // measured from 8, the end is at 0 after one move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " from " << c.x);
        auto t = fire(c.x, 300, c.facing);
        const int step = c.facing == 1 ? 8 : -8;
        for (int f = 1; f <= c.outFrames; ++f) {
            frames(1);
            ASSERT_EQ(t->width, step * f) << "out, frame " << f;
            expectDrawnAt(*t, t->width);
            // The phase changes in the very frame that reaches the edge, but the length shrinks
            // only from the next one. From 1000, frame 35 gives 280 and frame 36 gives 272.
            ASSERT_EQ(t->phase, f < c.outFrames ? ZD1::kPhaseExtending : ZD1::kPhaseRetracting)
                << "out, frame " << f;
        }
        const int longest = step * c.outFrames;
        for (int f = 1; f <= c.backFrames; ++f) {
            ASSERT_FALSE(t->isFinished) << "back, frame " << f;
            frames(1);
            ASSERT_EQ(t->width, longest - step * f) << "back, frame " << f;
            expectDrawnAt(*t, t->width);
        }
        EXPECT_TRUE(t->isFinished);
        const int last = t->width;
        // More frames run with the callback still scheduled, to show that its isFinished check
        // keeps the length fixed.
        frames(5);
        EXPECT_EQ(t->width, last) << "the play field steps only tongues still out";
        EXPECT_EQ(t->position(), (engine::Vec2{c.x, 300})) << "the origin never moves";
        scene->unschedule("projectile");
    }
}

TEST_F(TongueTest, CutAtAPieceItRetractsFromThere) {
    struct Case {
        const char* name;
        float x;
        int facing;
        int framesBeforeCut;
        float cutX;
        int cutLength;
        int backFrames;  // until it is finished
    };
    // The cut length is cutX less the origin, fraction dropped: 800.5 - 500 gives 300, and 27
    // frames back leave 84, the 28th 76. In the last case 35 frames out and 5 back have left 240
    // when the cut shortens it to 150.
    const Case cases[] = {
        {"60 in front, still extending", 500, 1, 8, 560, 60, 1},
        {"300 in front", 500, 1, 38, 800.5f, 300, 28},
        {"to the left", 500, -1, 30, 260, -240, 20},
        {"already retracting", 1000, 1, 40, 1150, 150, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = fire(c.x, 300, c.facing);
        frames(c.framesBeforeCut);
        t->DuanPos(c.cutX);
        EXPECT_EQ(t->width, c.cutLength);
        EXPECT_EQ(t->phase, ZD1::kPhaseRetracting);
        expectDrawnAt(*t, c.cutLength);
        int back = 0;
        // A cut does not finish the tongue by itself, even at 60, which is already under 80: the
        // next move does, so the first case counts 1. The cap stops a tongue that never finishes.
        while (!t->isFinished && back < 100) {
            frames(1);
            ++back;
        }
        EXPECT_EQ(back, c.backFrames);
        EXPECT_EQ(t->width, c.cutLength - (c.facing == 1 ? 8 : -8) * back);
        scene->unschedule("projectile");
    }
}

TEST_F(TongueTest, PointingLeftItIsDrawnToTheLeftWithItsTipOnTheRightOfTheEnd) {
    auto t = fire(700, 300, -1);
    frames(20);
    EXPECT_EQ(t->width, -160);
    EXPECT_LT(t->bodySprite->scaleX(), 0);
    EXPECT_FLOAT_EQ(t->tipSprite->positionX(), -150);
    EXPECT_FLOAT_EQ(t->tipSprite->scaleX(), -1);
    // The tip is anchored at its left edge, so a scale of -1 turns that edge into the right one:
    // the box ends at -150 and extends left past the body's end at -160.
    const engine::Rect tip = t->tipSprite->boundingBox();
    EXPECT_FLOAT_EQ(tip.maxX(), -150) << "mirrored, it reaches out from 10 short of the end";
}

}  // namespace
