/*
 * Checks a crate that changes when bullets hit it and at nothing else tried here. The first
 * BeiZiDanPeng() takes one of its 2 hit points and swaps the picture for a cracked one, the second
 * hides it and marks it dead, though it stays on the scene. Touches, bumps, tongues and switches
 * must leave it still and grabbable, whether intact or cracked.
 */
#include "actors/crate.h"

#include <gtest/gtest.h>

#include <functional>

#include "actors/headless_game.h"

namespace {

class CrateTest : public testing_support::HeadlessGame {
  protected:
    engine::Ref<PlayerObj5> crate(float x, float y) { return place(PlayerObj5::create(), x, y); }
};

TEST_F(CrateTest, TheFirstBulletCracksItTheSecondBreaksIt) {
    auto c = crate(700, 150);
    EXPECT_EQ(c->hitPoints, 2);
    EXPECT_EQ(c->pictureName(), "xiangzi1.png");

    c->BeiZiDanPeng(650);
    EXPECT_EQ(c->hitPoints, 1);
    EXPECT_EQ(c->pictureName(), "xiangzi2.png") << "cracked";
    EXPECT_EQ(c->textureRect(), (engine::Rect{0, 0, 94, 92}));
    EXPECT_EQ(c->contentSize(), (engine::Size{94, 92}));
    EXPECT_FALSE(c->isDead) << "still in the way";
    EXPECT_TRUE(c->isVisible());

    // Comes from the right this time, 750 against 650 before; the side makes no difference.
    c->BeiZiDanPeng(750);
    EXPECT_TRUE(c->isDead);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(c->parent(), scene.get()) << "a broken crate stays on the field";

    // A broken crate takes further hits without coming back or changing its picture.
    for (int i = 0; i < 3; ++i)
        c->BeiZiDanPeng(700);
    EXPECT_TRUE(c->isDead);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(c->pictureName(), "xiangzi2.png");

    EXPECT_EQ(c->state, 0);
    EXPECT_FALSE(c->isActive);
    EXPECT_EQ(c->width, 94);
    EXPECT_EQ(c->height, 92);
    EXPECT_EQ(c->position(), (engine::Vec2{700, 150}));
    EXPECT_EQ(effectsPlayed(), 0);
}

TEST_F(CrateTest, NothingButBulletsChangesIt) {
    struct Case {
        const char* name;
        std::function<void(PlayerObj5&)> poke;
    };
    const Case cases[] = {
        {"touched", [](PlayerObj5& c) { c.SetTouch(); }},
        {"run into by a walker", [](PlayerObj5& c) { c.SetPengHit(630, 0); }},
        {"in a blast", [](PlayerObj5& c) { c.SetPengHit(760, 150); }},
        {"caught by a tongue", [](PlayerObj5& c) { c.BeiZhua(400, 150); }},
        {"let go by a tongue", [](PlayerObj5& c) { c.BeiFang(); }},
        {"switch 1", [](PlayerObj5& c) { c.SetQieHuanZhuangTai(1); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // 0 leaves the crate intact and 1 cracks it, so 2 - bullets hit points must remain after
        // the poke; a poke that counted as a hit would break the cracked one.
        for (int bullets : {0, 1}) {
            auto c = crate(700, 150);
            for (int i = 0; i < bullets; ++i)
                c->BeiZiDanPeng(650);
            k.poke(*c);
            // Gives a movement time to show: a slide at 8 a frame, as a caught bomb has, would be
            // 160 away by now.
            frames(20);
            EXPECT_EQ(c->position(), (engine::Vec2{700, 150}));
            EXPECT_EQ(c->hitPoints, 2 - bullets);
            EXPECT_EQ(c->pictureName(), bullets ? "xiangzi2.png" : "xiangzi1.png");
            EXPECT_FALSE(c->isActive);
            EXPECT_FALSE(c->isDead);
            EXPECT_TRUE(c->grabbable) << "so it stops a tongue";
            EXPECT_EQ(c->state, 0);
            EXPECT_EQ(c->numberOfRunningActions(), 0);
        }
    }
}

}  // namespace
