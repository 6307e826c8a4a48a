#include "actors/base_hit_player_npc.h"

#include <gtest/gtest.h>

#include <functional>

#include "actors/frames.h"
#include "actors/headless_game.h"
#include "actors/knocked_enemy.h"
#include "actors/walker.h"

namespace {

using Factory = std::function<engine::Ref<BaseHitPlayerNPC>()>;

class ActorBaseTest : public testing_support::HeadlessGame {};

TEST_F(ActorBaseTest, SetUpOfEachClass) {
    struct Case {
        const char* name;
        Factory make;
        int kind, camp, width, height;
        engine::Size picture;
        const char* pattern;
    };
    const Case cases[] = {
        {"walker",
         [] { return engine::Ref<BaseHitPlayerNPC>(PlayerObj1::create()); },
         0,
         0,
         120,
         120,
         {120, 120},
         "player%d.png"},
        {"knocked enemy",
         [] { return engine::Ref<BaseHitPlayerNPC>(PlayerObj4::create()); },
         5,
         1,
         140,
         124,
         {233, 124},
         "npc1-%d.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = c.make();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->kind, c.kind);
        EXPECT_EQ(a->camp, c.camp);
        EXPECT_EQ(a->width, c.width);
        EXPECT_EQ(a->height, c.height);
        EXPECT_EQ(a->contentSize(), c.picture) << "the box does not follow the picture";
        EXPECT_FALSE(a->isActive);
        EXPECT_FALSE(a->isDead);
        EXPECT_TRUE(a->grabbable);
        EXPECT_EQ(a->state, 0);
        EXPECT_EQ(a->walkState, 0);
        EXPECT_EQ(shownNumber(*a, c.pattern, 0, 5), 0);
    }
    EXPECT_FALSE(logged("missing")) << "every picture and frame is in the resources";
}

TEST_F(ActorBaseTest, PlayerDataGivesFacingMirrorAndNumber) {
    auto first = place(PlayerObj4::create(), 100, 100, -1);
    auto second = place(PlayerObj1::create(), 300, 100, 1);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(first->facing, -1);
    EXPECT_FLOAT_EQ(first->scaleX(), -1);
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(second->facing, 1);
    EXPECT_FLOAT_EQ(second->scaleX(), 1);
    EXPECT_FLOAT_EQ(first->positionX(), 100) << "the position is the caller's";

    second->SetPlayerData(nullptr, 7);
    EXPECT_EQ(second->index, 7);
    EXPECT_EQ(second->facing, 1);
}

// Every falling or flying state ends in the same test of its new y.
TEST_F(ActorBaseTest, LeavesPlayOnlyBelowMinus80) {
    struct Case {
        const char* name;
        Factory start;  // sets a piece off on a fall whose first step moves it by -4
        float fromY;
        bool dead;
    };
    auto walkerFall = [] {
        auto w = PlayerObj1::create();
        w->BeiFang();  // speedY -4
        return engine::Ref<BaseHitPlayerNPC>(w);
    };
    auto enemyFall = [] {
        auto e = PlayerObj4::create();
        e->state = PlayerObj4::kStateFalling;
        e->speedY = -4;
        e->isActive = true;
        return engine::Ref<BaseHitPlayerNPC>(e);
    };
    auto enemyComingDown = [] {
        auto e = PlayerObj4::create();
        e->state = PlayerObj4::kStateComingDown;
        e->speedX = 4;
        e->speedY = -4;
        e->isActive = true;
        return engine::Ref<BaseHitPlayerNPC>(e);
    };
    const Case cases[] = {
        {"walker falling", walkerFall, -76, false},
        {"walker falling", walkerFall, -76.01f, true},
        {"enemy falling", enemyFall, -76, false},
        {"enemy falling", enemyFall, -76.01f, true},
        {"enemy knocked, coming down", enemyComingDown, -76, false},
        {"enemy knocked, coming down", enemyComingDown, -76.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " from " << c.fromY);
        auto a = place(c.start(), 400, c.fromY);
        frames(1);
        EXPECT_EQ(a->isDead, c.dead);
        EXPECT_EQ(a->isVisible(), !c.dead);
        EXPECT_EQ(a->isActive, !c.dead);
        EXPECT_EQ(a->parent(), scene.get()) << "a dead piece stays on the field";
    }
}

TEST_F(ActorBaseTest, ADeadPieceKeepsItsNumberAndIsNoLongerMoved) {
    auto falling = place(PlayerObj1::create(), 400, -70);
    auto other = place(PlayerObj4::create(), 600, 300);
    falling->BeiFang();
    frames(3);
    ASSERT_TRUE(falling->isDead);
    const float y = falling->positionY();
    frames(3);
    EXPECT_FLOAT_EQ(falling->positionY(), y);
    EXPECT_EQ(falling->index, 0);
    EXPECT_EQ(other->index, 1);
}

TEST_F(ActorBaseTest, RisingIsNotTestedForLeavingPlay) {
    auto e = place(PlayerObj4::create(), 400, -100);
    e->SetPengHit(300, 0);  // speedY 8
    frames(1);
    EXPECT_FLOAT_EQ(e->positionY(), -92);
    EXPECT_FALSE(e->isDead);
}

TEST_F(ActorBaseTest, FrameListSkipsNamesThatAreNotRegistered) {
    auto list = FrameList("player%d.png", 4, 7);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], engine::spriteFrames().get("player4.png"));
    EXPECT_EQ(list[1], engine::spriteFrames().get("player5.png"));
    EXPECT_TRUE(logged("player6.png"));
    EXPECT_TRUE(logged("player7.png"));
}

TEST_F(ActorBaseTest, APieceWithoutItsFramesStillPlays) {
    engine::spriteFrames().clear();
    auto w = place(PlayerObj1::create(), 300, 200);
    EXPECT_EQ(w->contentSize(), (engine::Size{120, 120})) << "its picture still loads";
    w->SetTouch();
    frames(30);
    EXPECT_FLOAT_EQ(w->positionX(), 450);
    EXPECT_TRUE(logged("player0.png"));
}

}  // namespace
