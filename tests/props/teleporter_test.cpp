/*
 * Checks the ChuanSongSprite door: SetData stores its number and facing and mirrors the picture,
 * while the box and position stay as they were, and its four pictures loop once it is on the
 * scene.
 */
#include "props/teleporter.h"

#include <gtest/gtest.h>

#include "actors/headless_game.h"

namespace {

class TeleporterTest : public testing_support::HeadlessGame {};

TEST_F(TeleporterTest, NumberAndFacingMirrorOnlyThePicture) {
    struct Case {
        int number;
        int facing;
    };
    for (const Case& c : {Case{0, 1}, Case{1, -1}, Case{2, -1}, Case{3, 1}}) {
        SCOPED_TRACE(testing::Message() << "door " << c.number << " facing " << c.facing);
        auto door = ChuanSongSprite::create();
        ASSERT_TRUE(door);
        door->setPosition(400, 300);
        door->SetData(c.number, c.facing);
        EXPECT_EQ(door->number, c.number);
        EXPECT_EQ(door->facing, c.facing);
        EXPECT_FLOAT_EQ(door->scaleX(), static_cast<float>(c.facing));
        EXPECT_FLOAT_EQ(door->scaleY(), 1);
        // The box is 60 by 40 for either facing, so mirroring never yields a negative width.
        EXPECT_EQ(door->width, 60) << "the box ignores the facing";
        EXPECT_EQ(door->height, 40);
        EXPECT_EQ(door->position(), (engine::Vec2{400, 300}));
    }
}

TEST_F(TeleporterTest, ShowsItsPictureAndLoopsFourFramesOfATwelfthOfASecond) {
    auto door = ChuanSongSprite::create();
    scene->addChild(door);
    EXPECT_EQ(door->pictureName(), "chuansong0.png");
    EXPECT_EQ(door->contentSize(), (engine::Size{124, 170}));
    ASSERT_EQ(door->frames.size(), 4u);
    // Each picture holds for 12 frames. The 108 frames cover two rounds of 48 and the start of a
    // third, so the wrap from picture 3 to 0 is seen twice.
    for (int f = 0; f < 12 * 9; ++f) {
        frames(1);
        ASSERT_EQ(shownNumber(*door, "chuansong%d.png", 0, 3), f / 12 % 4) << "frame " << f;
    }
}

}  // namespace
