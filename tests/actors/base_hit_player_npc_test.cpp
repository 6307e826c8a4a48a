/*
 * Checks the behaviour that the field pieces share through their common base, largely by running
 * the same steps over tables of factories, one row per class or situation. A test builds a piece,
 * lets place() put it on the scene and number it, drives it through calls such as SetTouch,
 * BeiZhua, BeiFang or SetPengHit, steps whole frames and then reads state, position and flags.
 * Expected positions are sums of per-frame steps, so they hold for the exact frame counts given.
 * Towards the end come FrameList, which turns a range of numbered picture names into registered
 * frames, and a piece that has no frames.
 */
#include "actors/base_hit_player_npc.h"

#include <gtest/gtest.h>

#include <functional>

#include "actors/armoured_hopper.h"
#include "actors/bomb.h"
#include "actors/crate.h"
#include "actors/dodging_enemy.h"
#include "actors/headless_game.h"
#include "actors/jumping_shooter.h"
#include "actors/knocked_enemy.h"
#include "actors/piece_kinds.h"
#include "actors/tongue_shooter.h"
#include "actors/walker.h"
#include "state/frames.h"

namespace {

using Factory = std::function<engine::Ref<BaseHitPlayerNPC>()>;

class ActorBaseTest : public testing_support::HeadlessGame {};

// Wraps T::create() as a factory, so that a table row holds a recipe and not a piece: each call
// gives a new one, which lets one row supply both twins of a test or a piece for every starting
// position.
template <class T>
Factory make() {
    return [] { return engine::Ref<BaseHitPlayerNPC>(T::create()); };
}

TEST_F(ActorBaseTest, SetUpOfEachClass) {
    struct Case {
        const char* name;
        Factory make;
        // The piece's own box is kept apart from the picture's size: an enemy has a width of 140
        // under a picture 233 wide, so neither can be derived from the other.
        int kind, camp, width, height;
        const char* picture;
        engine::Size size;
        const char* pattern;  // of the animation started at set-up, if any
        int actions;          // the animation and the hop timer
    };
    const Case cases[] = {
        {"walker",
         make<PlayerObj1>(),
         0,
         0,
         120,
         120,
         "player0.png",
         {120, 120},
         "player%d.png",
         1},
        {"tongue shooter",
         make<PlayerObj2>(),
         1,
         0,
         120,
         120,
         "shetou0.png",
         {120, 120},
         "shetou%d.png",
         1},
        {"jumping shooter",
         make<PlayerObj3>(),
         2,
         0,
         120,
         120,
         "sheji0.png",
         {120, 120},
         "sheji%d.png",
         1},
        {"bomb", make<PlayerObj0>(), 3, 0, 120, 120, "bao0.png", {120, 120}, "bao%d.png", 1},
        {"knocked enemy",
         make<PlayerObj4>(),
         5,
         1,
         140,
         124,
         "npc1-0.png",
         {233, 124},
         "npc1-%d.png",
         1},
        {"crate", make<PlayerObj5>(), 6, 0, 94, 92, "xiangzi1.png", {94, 92}, nullptr, 0},
        {"dodging enemy",
         make<PlayerObj6>(),
         7,
         1,
         140,
         124,
         "npc1-0.png",
         {233, 124},
         "npc1-%d.png",
         2},
        {"armoured hopper",
         make<PlayerObj7>(),
         8,
         1,
         140,
         124,
         "npc3-0.png",
         {233, 124},
         nullptr,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = c.make();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->kind, c.kind);
        EXPECT_EQ(a->camp, c.camp);
        EXPECT_EQ(a->width, c.width);
        EXPECT_EQ(a->height, c.height);
        EXPECT_EQ(a->pictureName(), c.picture);
        EXPECT_EQ(a->contentSize(), c.size) << "the box does not follow the picture";
        EXPECT_FALSE(a->isActive);
        EXPECT_FALSE(a->isDead);
        EXPECT_TRUE(a->grabbable);
        EXPECT_EQ(a->state, 0);
        EXPECT_EQ(a->walkState, 0);
        EXPECT_EQ(a->numberOfRunningActions(), c.actions);
        // The crate and the armoured hopper give no pattern and skip this; the others must start
        // on number 0 of their animation.
        if (c.pattern) {
            EXPECT_EQ(shownNumber(*a, c.pattern, 0, 5), 0);
        }
    }
    EXPECT_FALSE(logged("missing")) << "every picture and frame is in the resources";
}

// Twins touched together; one of them is touched again in every frame that it is busy, and
// the two must stay alike in everything the play field can see.
TEST_F(ActorBaseTest, TouchesWhileBusyChangeNothing) {
    struct Case {
        const char* name;
        Factory make;
        int effects;  // played by the two first touches over the run
    };
    const Case cases[] = {
        {"walker", make<PlayerObj1>(), 0},
        {"tongue shooter", make<PlayerObj2>(), 0},
        {"jumping shooter", make<PlayerObj3>(), 2},
        {"bomb", make<PlayerObj0>(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sounds are counted per row; without this the jumping shooter's two would be added to the
        // bomb's.
        backend.audio().clearCalls();
        auto quiet = place(c.make(), 200, 300);
        auto pressed = place(c.make(), 600, 300);
        quiet->SetTouch();
        pressed->SetTouch();
        int busyFrames = 0;
        for (int f = 0; f < 200; ++f) {
            // Touched only while active, because a touch on an idle piece can start its action
            // anew, which the quiet twin would not do. The bomb stays active after its blast, so
            // it is touched in all 200 frames.
            if (pressed->isActive) {
                pressed->SetTouch();
                ++busyFrames;
            }
            frames(1);
            ASSERT_EQ(pressed->state, quiet->state) << "frame " << f;
            ASSERT_EQ(pressed->isActive, quiet->isActive) << "frame " << f;
            ASSERT_EQ(pressed->isDead, quiet->isDead) << "frame " << f;
            ASSERT_EQ(pressed->grabbable, quiet->grabbable) << "frame " << f;
            ASSERT_EQ(pressed->spriteFrame(), quiet->spriteFrame()) << "frame " << f;
            // They start 600 - 200 = 400 apart and must still be so after each frame, which
            // compares movement in both axes without knowing any class's speed.
            ASSERT_EQ(pressed->position() - quiet->position(), (engine::Vec2{400, 0}))
                << "frame " << f;
        }
        // Guards against a run in which the pieces were hardly ever busy and the comparisons
        // proved nothing.
        EXPECT_GT(busyFrames, 90);
        EXPECT_EQ(effectsPlayed(), c.effects);
    }
}

TEST_F(ActorBaseTest, PlayerDataGivesFacingMirrorAndNumberInEveryClass) {
    int number = 0;
    for (const PieceKind& row : PieceKinds()) {
        for (int fangxiang : {-1, 1}) {
            auto a = place(row.create(), 100, 200, fangxiang);
            SCOPED_TRACE(testing::Message() << "kind " << a->kind << " facing " << fangxiang);
            // Numbers follow the order of placing: the first kind gets 0 and 1, the second 2 and
            // 3.
            EXPECT_EQ(a->index, number++);
            EXPECT_EQ(a->facing, fangxiang);
            EXPECT_FLOAT_EQ(a->scaleX(), static_cast<float>(fangxiang));
            EXPECT_EQ(a->position(), (engine::Vec2{100, 200})) << "the position is the caller's";
        }
    }

    auto last = pieces.back();
    // With a null first argument the number is still set, here to 70, and facing reads 1, the
    // value this piece already had from its placing.
    last->SetPlayerData(nullptr, 70);
    EXPECT_EQ(last->index, 70);
    EXPECT_EQ(last->facing, 1);
}

// Every falling or flying state ends in the same test of its new y.
TEST_F(ActorBaseTest, LeavesPlayOnlyBelowMinus80) {
    struct Case {
        const char* name;
        Factory start;  // sets a piece off on a fall whose first step moves it by -4
        // The limit is strict: -76 - 4 = -80 stays in play, while -76.01 - 4 = -80.01 is out.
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
    // The inner lambda holds its own copy of the factory, because the parameter is gone by the
    // time the table's row is used.
    auto released = [](Factory make) {
        return [make] {
            auto a = make();
            a->BeiFang();  // speedY -4
            return a;
        };
    };
    // The armour is taken off first so that the hit knocks it; the speed is overwritten
    // afterwards, since SetPengHit sets it to 8 upwards.
    auto hopperKnocked = [] {
        auto h = PlayerObj7::create();
        h->isArmoured = false;
        h->SetPengHit(300, 0);
        h->speedY = -4;
        return engine::Ref<BaseHitPlayerNPC>(h);
    };
    const Case cases[] = {
        {"walker falling", walkerFall, -76, false},
        {"jumping shooter let go", released(make<PlayerObj3>()), -76, false},
        {"jumping shooter let go", released(make<PlayerObj3>()), -76.01f, true},
        {"bomb let go", released(make<PlayerObj0>()), -76, false},
        {"bomb let go", released(make<PlayerObj0>()), -76.01f, true},
        {"dodging enemy let go", released(make<PlayerObj6>()), -76, false},
        {"dodging enemy let go", released(make<PlayerObj6>()), -76.01f, true},
        {"armoured hopper knocked", hopperKnocked, -76, false},
        {"armoured hopper knocked", hopperKnocked, -76.01f, true},
        {"walker falling", walkerFall, -76.01f, true},
        {"enemy falling", enemyFall, -76, false},
        {"enemy falling", enemyFall, -76.01f, true},
        {"enemy knocked, coming down", enemyComingDown, -76, false},
        {"enemy knocked, coming down", enemyComingDown, -76.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " from " << c.fromY);
        // The fall is started before placing, so placing must leave state, speed and isActive
        // alone.
        auto a = place(c.start(), 400, c.fromY);
        frames(1);
        EXPECT_EQ(a->isDead, c.dead);
        EXPECT_EQ(a->isVisible(), !c.dead);
        EXPECT_EQ(a->isActive, !c.dead);
        EXPECT_EQ(a->parent(), scene.get()) << "a dead piece stays on the field";
    }
}

// The body all classes share: a caught piece slides level towards the tongue's origin as fast
// as the tongue retracts, and a knocked piece flies off in one and the same arc.
TEST_F(ActorBaseTest, CaughtAndKnockedPiecesMoveAlikeInEveryClass) {
    struct Caught {
        const char* name;
        Factory make;
    };
    for (const Caught& c :
         {Caught{"walker", make<PlayerObj1>()}, Caught{"jumping shooter", make<PlayerObj3>()},
          Caught{"bomb", make<PlayerObj0>()}, Caught{"knocked enemy", make<PlayerObj4>()},
          Caught{"dodging enemy", make<PlayerObj6>()}}) {
        for (const float tongueX : {100.0f, 700.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << ", tongue from x " << tongueX);
            auto a = place(c.make(), 400, 300);
            a->BeiZhua(tongueX, 300);
            EXPECT_EQ(a->state, BaseHitPlayerNPC::kStateCaught);
            EXPECT_TRUE(a->isActive);
            frames(3);
            // 3 frames at 8 each: 400 - 24 = 376 to the left, 400 + 24 = 424 to the right.
            EXPECT_FLOAT_EQ(a->positionX(), tongueX < 400 ? 376 : 424);
            EXPECT_FLOAT_EQ(a->positionY(), 300);
        }
    }
    struct Knocked {
        const char* name;
        Factory make;
        int knockedState;
    };
    auto bareHopper = [] {
        auto h = PlayerObj7::create();
        h->isArmoured = false;
        return engine::Ref<BaseHitPlayerNPC>(h);
    };
    for (const Knocked& c :
         {Knocked{"knocked enemy", make<PlayerObj4>(), PlayerObj4::kStateRising},
          Knocked{"dodging enemy", make<PlayerObj6>(), PlayerObj6::kStateKnocked},
          Knocked{"armoured hopper", bareHopper, PlayerObj7::kStateKnocked}}) {
        for (const float fromX : {300.0f, 400.0f, 500.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << ", struck from x " << fromX);
            auto a = place(c.make(), 400, 300);
            a->SetPengHit(fromX, 0);
            EXPECT_EQ(a->state, c.knockedState);
            EXPECT_TRUE(a->isActive);
            frames(2);
            // Up by 8, then 7.7; away by 4 a frame, to the left when level.
            EXPECT_FLOAT_EQ(a->positionX(), fromX < 400 ? 408 : 392);
            EXPECT_FLOAT_EQ(a->positionY(), 315.7f);
            // Speed drops by 0.3 after each move, so two moves add 8 + 7.7 = 15.7 and leave 8 -
            // 0.6 = 7.4 for the third.
            EXPECT_FLOAT_EQ(a->speedY, 7.4f);
        }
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
    // Number 1 is not moved up when number 0 dies, so an index noted earlier still names the same
    // piece.
    EXPECT_EQ(other->index, 1);
}

TEST_F(ActorBaseTest, RisingIsNotTestedForLeavingPlay) {
    auto e = place(PlayerObj4::create(), 400, -100);
    // From -100 the first step goes to -92, still below the limit of -80, yet the piece lives: a
    // piece thrown up from below gets the chance to come back.
    e->SetPengHit(300, 0);  // speedY 8
    frames(1);
    EXPECT_FLOAT_EQ(e->positionY(), -92);
    EXPECT_FALSE(e->isDead);
}

TEST_F(ActorBaseTest, FrameListSkipsNamesThatAreNotRegistered) {
    // Both ends of the range are asked for: 4, 5, 6 and 7. The two that exist keep their order and
    // the others are logged, leaving no empty entries.
    auto list = FrameList(pictures::Animation{"player", 4, 7});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], engine::spriteFrames().get("player4.png"));
    EXPECT_EQ(list[1], engine::spriteFrames().get("player5.png"));
    EXPECT_TRUE(logged("player6.png"));
    EXPECT_TRUE(logged("player7.png"));
}

TEST_F(ActorBaseTest, FrameListFollowsChangesToTheRegisteredFrames) {
    const pictures::Animation walk{"player", 0, 1};
    const auto first = FrameList(walk);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(FrameList(walk), first) << "asked again, the same frames";

    // A frame registered again under its name replaces the one in the list.
    engine::spriteFrames().add("player1.png", "player.png", {0, 0, 10, 10});
    // Frame 0 must be the same object and frame 1 a new one, so a remembered list would be stale
    // as soon as one of its names gives another frame.
    const auto replaced = FrameList(walk);
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced[0], first[0]);
    EXPECT_NE(replaced[1], first[1]);
    EXPECT_EQ(replaced[1], engine::spriteFrames().get("player1.png"));

    // A list with a frame missing logs it each time it is asked for.
    engine::spriteFrames().clear();
    EXPECT_TRUE(FrameList(walk).empty());
    EXPECT_TRUE(FrameList(walk).empty());
    EXPECT_EQ(logCount("player0.png"), 2);
}

TEST_F(ActorBaseTest, APieceWithoutItsFramesStillPlays) {
    // Cleared before create(), because set-up starts the animation; the still picture does not
    // come from the registered frames and so gives the size without them.
    engine::spriteFrames().clear();
    auto w = place(PlayerObj1::create(), 300, 200);
    EXPECT_EQ(w->contentSize(), (engine::Size{120, 120})) << "its picture still loads";
    w->SetTouch();
    frames(30);
    // 300 + 30 frames at 5 each = 450: the walk does not wait for or depend on the animation.
    EXPECT_FLOAT_EQ(w->positionX(), 450);
    EXPECT_TRUE(logged("player0.png"));
}

}  // namespace
