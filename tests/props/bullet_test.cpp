/*
 * Checks a ZD2 bullet from its creation to the frame it leaves the screen. The fixture fires one
 * and schedules a step that calls MoveUpdate once a frame, so a test drives the flight by running
 * frames and reads the position and isFinished between them. The expected counts follow from a
 * move of 3 points a frame towards the facing.
 */
#include "props/bullet.h"

#include <gtest/gtest.h>

#include "actors/headless_game.h"

namespace {

class BulletTest : public testing_support::HeadlessGame {
  protected:
    // Fired as the play field does, and moved once a frame until it is finished.
    engine::Ref<ZD2> fire(float x, float y, int facing, int owner = 0) {
        auto b = ZD2::create();
        b->setPosition(x, y);
        b->SetData(facing, owner);
        scene->addChild(b, 2);
        // The callback keeps a reference to the bullet. Its check of isFinished leaves the bullet
        // where it finished, so lastX can be read afterwards.
        scene->schedule("projectile", [b](float) {
            if (!b->isFinished)
                b->MoveUpdate();
        });
        return b;
    }
};

TEST_F(BulletTest, SetUpAndData) {
    for (int facing : {1, -1}) {
        SCOPED_TRACE(testing::Message() << "facing " << facing);
        auto b = ZD2::create();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->zdType, BaseZD::kTypeBullet);
        EXPECT_TRUE(b->canHit);
        EXPECT_FALSE(b->isFinished);
        EXPECT_EQ(b->width, 60);
        EXPECT_EQ(b->height, 26);
        EXPECT_EQ(b->pictureName(), "zidan.png");
        EXPECT_EQ(b->contentSize(), (engine::Size{60, 26}));
        b->SetData(facing, 3);
        EXPECT_EQ(b->facing, facing);
        EXPECT_EQ(b->ownerIndex, 3);
        EXPECT_FLOAT_EQ(b->speed, 3.0f * static_cast<float>(facing));
        EXPECT_FLOAT_EQ(b->scaleX(), static_cast<float>(facing)) << "mirrored flying left";
    }
}

TEST_F(BulletTest, FliesLevelUntilItLeavesTheScreen) {
    struct Case {
        float x;
        int facing;
        int flightFrames;
        float lastX;
    };
    // From 640 to the right, 220 moves end exactly on 1300, which is still in; the 221st gives
    // 1303.
    const Case cases[] = {
        {1290, 1, 4, 1302},  // 1299 is still in, 1302 past 1300
        {0, -1, 7, -21},     // -18 is still in, -21 short of -20
        {1297, 1, 2, 1303},  // exactly 1300 is still in
        {640, 1, 221, 1303}, {640, -1, 221, -23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " from " << c.x);
        auto b = fire(c.x, 333, c.facing);
        int moved = 0;
        // The cap ends the loop for a bullet that never finishes; the count below then fails.
        while (!b->isFinished && moved < 1000) {
            frames(1);
            ++moved;
            ASSERT_FLOAT_EQ(b->positionY(), 333) << "frame " << moved;
        }
        EXPECT_EQ(moved, c.flightFrames);
        EXPECT_FLOAT_EQ(b->positionX(), c.lastX);
        scene->unschedule("projectile");
    }
}

TEST_F(BulletTest, CannotBeCut) {
    auto b = fire(500, 300, 1);
    frames(10);
    // Ten moves have brought it to 530. The cut at 510 changes nothing, so the next move ends at
    // 533.
    b->DuanPos(510);
    EXPECT_EQ(b->width, 60);
    EXPECT_FALSE(b->isFinished);
    frames(1);
    EXPECT_FLOAT_EQ(b->positionX(), 533);
    EXPECT_EQ(effectsPlayed(), 0);
}

}  // namespace
