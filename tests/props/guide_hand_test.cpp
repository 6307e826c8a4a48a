/*
 * Checks that the YinDaoSprite hand is drawn at opacity 200 and swaps its two pictures every 18
 * frames.
 */
#include "props/guide_hand.h"

#include <gtest/gtest.h>

#include "actors/headless_game.h"

namespace {

class GuideHandTest : public testing_support::HeadlessGame {};

TEST_F(GuideHandTest, HalfSeenAndAlternatingTwoPicturesEveryEighteenFrames) {
    auto hand = YinDaoSprite::create();
    ASSERT_TRUE(hand);
    scene->addChild(hand, 1);
    EXPECT_EQ(hand->pictureName(), "hand1.png");
    EXPECT_EQ(hand->contentSize(), (engine::Size{152, 109}));
    EXPECT_EQ(hand->opacity(), 200);
    ASSERT_EQ(hand->frames.size(), 2u);
    // 108 frames make three full rounds: f 0 to 17 expects picture 1, 18 to 35 picture 2, and 36
    // starts again at 1.
    for (int f = 0; f < 18 * 6; ++f) {
        frames(1);
        ASSERT_EQ(shownNumber(*hand, "hand%d.png", 1, 2), 1 + f / 18 % 2) << "frame " << f;
    }
}

}  // namespace
