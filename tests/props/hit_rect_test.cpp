/*
 * Checks the boxes that HitRect::CreateRect builds from an obstacle type: their size, their
 * invisible fill and where the fill lies on the field. Types outside the valid range get the box
 * of type 0 and a log line, which is written once for a frame however many such types it meets.
 */
#include "props/hit_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/headless_game.h"

namespace {

class HitRectTest : public testing_support::HeadlessGame {};

TEST_F(HitRectTest, SizeByTileType) {
    struct Case {
        int type;
        int width;
        int rectType;
    };
    // Widths grow by 100 from 90, so type 3 gives 390. Both -1 and 6 lie just outside the range
    // and fall back to type 0, in rectType as well as in width.
    const Case cases[] = {{0, 90, 0},  {1, 190, 1}, {2, 290, 2}, {3, 390, 3},
                          {4, 490, 4}, {5, 590, 5}, {-1, 90, 0}, {6, 90, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        auto r = HitRect::CreateRect(c.type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->width, c.width);
        EXPECT_EQ(r->height, 64);
        EXPECT_EQ(r->rectType, c.rectType);
        // The fill covers exactly the box centred on the obstacle, and is never seen.
        ASSERT_NE(r->fillSprite, nullptr);
        EXPECT_EQ(r->fillSprite->parent(), r.get());
        EXPECT_EQ(r->fillSprite->boundingBox(),
                  (engine::Rect{-c.width / 2.0f, -32, static_cast<float>(c.width), 64}));
        EXPECT_EQ(r->fillSprite->opacity(), 0);
        EXPECT_EQ(r->fillSprite->color(), (engine::Color3{255, 255, 255}));
    }
}

TEST_F(HitRectTest, PlacedAtATileItsFillSpansTheBoxOnTheField) {
    auto r = HitRect::CreateRect(0);
    r->setPosition(200, 100);
    scene->addChild(r);
    // The fill's box is relative to the obstacle, so the obstacle's own transform takes it to the
    // field: 200 - 45 = 155 and 100 - 32 = 68.
    const engine::Rect onField =
        r->nodeToParentTransform().applyToRect(r->fillSprite->boundingBox());
    EXPECT_EQ(onField, (engine::Rect{155, 68, 90, 64}));
}

TEST_F(HitRectTest, AnUnknownTypeIsLoggedOncePerLevelSetUp) {
    std::vector<engine::Ref<HitRect>> level;
    for (int type : {7, 0, 9, 12})
        level.push_back(HitRect::CreateRect(type));
    // Type 7 is the first unknown one and is the one named. Types 9 and 12 come in the same frame
    // and add no line.
    EXPECT_EQ(logCount("obstacle type"), 1);
    EXPECT_TRUE(logged("obstacle type 7"));

    // The level is replayed: its obstacles are built anew in a later frame.
    frames(1);
    std::vector<engine::Ref<HitRect>> replay;
    for (int type : {7, 9})
        replay.push_back(HitRect::CreateRect(type));
    EXPECT_EQ(logCount("obstacle type"), 2);
}

TEST_F(HitRectTest, ValidTypesLogNothing) {
    std::vector<engine::Ref<HitRect>> level;
    for (int type = 0; type < HitRect::kTypeCount; ++type) {
        level.push_back(HitRect::CreateRect(type));
    }
    EXPECT_EQ(logCount("obstacle type"), 0);
}

}  // namespace
