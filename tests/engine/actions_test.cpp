/*
 * Steps a headless game frame by frame and checks on which frame an action changes the picture,
 * calls back or goes away. The fixture puts one sprite into the running scene; each test runs
 * actions on it or on a second node, steps the backend by hand and reads the outcome through
 * shownFrame(), counters or the director's frame count. An action run between two steps has its
 * frame 0 on the next step, so something due after N frames is seen only after N + 1 steps. The
 * later tests change the list of actions from inside a call-back, or pause it, or take the node
 * off the stage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/action.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class ActionsTest : public testing_support::EngineTest {
  protected:
    ActionsTest() {
        // Frames 0 and 1 are different rectangles of a.png and frame 2 comes from b.png, so an
        // animation over them changes both within one picture file and across two.
        for (int i = 0; i < 3; ++i) {
            const std::string name = std::string("f").append(std::to_string(i));
            spriteFrames().add(name, i == 2 ? "b.png" : "a.png",
                               {static_cast<float>(i), 0, 10, 10});
            frames.push_back(spriteFrames().get(name));
        }
        sprite = Sprite::create("a.png");
        scene->addChild(sprite);
    }

    // Compares frame objects by address, not by content, which works because the animations are
    // given these same objects. -1 means the sprite shows none of the three.
    int shownFrame() const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->spriteFrame() == frames[i].get())
                return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<Ref<SpriteFrame>> frames;
    Ref<Sprite> sprite;
};

// At 60 frames a second 2.5 s is 150 frames. 0.1, 0.2 and 1.2 have no exact binary form, so the
// conversion must not lose a frame when a product lands just beside a whole number.
TEST_F(ActionsTest, SecondsBecomeWholeFrames) {
    EXPECT_EQ(framesFor(0.2), 12);
    EXPECT_EQ(framesFor(2.5), 150);
    EXPECT_EQ(framesFor(1.2), 72);
    EXPECT_EQ(framesFor(0.1), 6);
}

TEST_F(ActionsTest, AnimationShowsEachFrameForItsDelay) {
    sprite->runAction(FrameAnimation::create(frames, 0.2, false));
    EXPECT_EQ(shownFrame(), 0) << "the first frame shows at once";
    // seen[f] is the picture left by frame f: 11 / 12 gives 0, 12 / 12 gives 1, and from frame 36
    // on the quotient is 3 or more and is held at 2.
    std::vector<int> seen;
    for (int f = 0; f < 60; ++f) {
        backend->step();
        seen.push_back(shownFrame());
    }
    // Frame 0 is the run frame (time 0): 12 frames of each picture, then the last stays.
    for (int f = 0; f < 60; ++f)
        EXPECT_EQ(seen[f], std::min(f / 12, 2)) << "frame " << f;
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
    EXPECT_EQ(sprite->contentSize(), (Size{10, 10}));
}

// The pause must cost the animation nothing. 13 steps run its frames 0 to 12, the 100 paused steps
// count for none, then 1 + 10 steps reach frame 23, one more reaches 24 and the third picture, 11
// more reach 35, and the last is frame 36, where the call-back is due.
TEST_F(ActionsTest, PausedActionsWaitAndGoOnWhereTheyStood) {
    int called = 0;
    sprite->runAction(Sequence::create(
        {FrameAnimation::create(frames, 0.2, false), CallBack::create([&] { ++called; })}));
    auto other = Sprite::create("a.png");
    sprite->addChild(other);
    int otherCalled = 0;
    other->runAction(
        Sequence::create({Wait::createFrames(20), CallBack::create([&] { ++otherCalled; })}));
    backend->stepFrames(13);  // the animation shows its second picture from its frame 12
    EXPECT_EQ(shownFrame(), 1);
    sprite->setActionsPaused(true);
    // An action given to a paused node waits as well: it fires on the first step after the
    // release, not when it is run.
    int lateCalled = 0;
    sprite->runAction(CallBack::create([&] { ++lateCalled; }));
    backend->stepFrames(100);
    EXPECT_EQ(shownFrame(), 1);
    EXPECT_EQ(called + lateCalled, 0);
    EXPECT_EQ(otherCalled, 1) << "a child's actions are its own";
    sprite->setActionsPaused(false);
    backend->stepFrames(1);
    EXPECT_EQ(lateCalled, 1);
    backend->stepFrames(10);  // frames 13 to 23 of the animation: still the second picture
    EXPECT_EQ(shownFrame(), 1);
    backend->stepFrames(1);
    EXPECT_EQ(shownFrame(), 2);
    backend->stepFrames(11);
    EXPECT_EQ(called, 0);
    backend->stepFrames(1);
    EXPECT_EQ(called, 1) << "36 running frames after it was run, as without the pause";
}

// The cycle is 36 frames long and 997 shares no factor with 36, so the 101 samples fall on every
// position of the cycle, not on the same few.
TEST_F(ActionsTest, RepeatedAnimationWrapsWithoutDrift) {
    sprite->runAction(FrameAnimation::create(frames, 0.2, true));
    for (int f = 0; f < 100000; ++f) {
        backend->step();
        if (f % 997 == 0) {
            ASSERT_EQ(shownFrame(), (f / 12) % 3) << "frame " << f;
        }
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 1);
}

TEST_F(ActionsTest, WaitThenCallBackFiresOnTheExactFrame) {
    std::vector<long> calls;
    // Each call-back starts the next wait: a timer that restarts itself must not drift.
    std::function<void()> arm = [&] {
        // The wait started inside a call-back counts the current frame as its frame 0. Fired on
        // frame 150, it is due on 300; starting it one frame later would add a frame at each
        // round.
        sprite->runAction(Sequence::create({Wait::create(2.5), CallBack::create([&] {
                                                calls.push_back(director().frameCount());
                                                arm();
                                            })}));
    };
    arm();
    // The 40th call is due on frame 6000, and frame 0 takes a step too, hence the one extra.
    backend->stepFrames(150 * 40 + 1);
    ASSERT_EQ(calls.size(), 40u);
    // frameCount() counts frames finished before the current one: the first call is on
    // the frame 150 frames after the run frame.
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], 150 * static_cast<long>(i + 1));
}

TEST_F(ActionsTest, SequenceRunsStepsBackToBack) {
    std::vector<std::pair<int, long>> calls;
    auto mark = [&](int id) {
        return CallBack::create([&, id] { calls.push_back({id, director().frameCount()}); });
    };
    // Steps without length take no frame and a step begins on the frame where the one before it
    // ended: mark 0 on frame 0, mark 1 on 3 * 6 = 18, mark 2 on 18 + 72 = 90.
    sprite->runAction(Sequence::create({mark(0), FrameAnimation::create(frames, 0.1, false),
                                        mark(1), Wait::create(1.2), mark(2)}));
    backend->stepFrames(200);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::pair<int, long>{0, 0}));
    EXPECT_EQ(calls[1], (std::pair<int, long>{1, 18}));  // 3 frames of 6
    EXPECT_EQ(calls[2], (std::pair<int, long>{2, 18 + 72}));
}

TEST_F(ActionsTest, TogetherFinishesWhenBothHave) {
    long done = -1;
    // The wait is over after 10 frames and the animation after 36, and the longer one decides. If
    // the shorter one did, done would be 10.
    sprite->runAction(Sequence::create(
        {Together::create(Wait::createFrames(10), FrameAnimation::create(frames, 0.2, false)),
         CallBack::create([&] { done = director().frameCount(); })}));
    backend->stepFrames(10);
    EXPECT_EQ(shownFrame(), 0);
    backend->stepFrames(40);
    EXPECT_EQ(done, 36);
    EXPECT_EQ(shownFrame(), 2);
}

TEST_F(ActionsTest, StoppingCancelsPendingCallBacks) {
    int calls = 0;
    sprite->runAction(
        Sequence::create({Wait::createFrames(5), CallBack::create([&] { ++calls; })}));
    backend->stepFrames(3);
    sprite->stopAllActions();
    backend->stepFrames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, CallBackMayStopItsOwnNodesActions) {
    int after = 0;
    int otherAction = 0;
    // The stop comes from inside the sequence being stepped, so that sequence must stay usable
    // until the call-back returns, yet run none of its later steps. The action started after the
    // stop belongs to the new list and must survive.
    sprite->runAction(Sequence::create({Wait::createFrames(2), CallBack::create([&] {
                                            sprite->stopAllActions();
                                            // Starting a new action from here is fine too.
                                            sprite->runAction(
                                                CallBack::create([&] { ++otherAction; }));
                                        }),
                                        CallBack::create([&] { ++after; })}));
    sprite->runAction(
        Sequence::create({Wait::createFrames(5), CallBack::create([&] { ++after; })}));
    backend->stepFrames(10);
    EXPECT_EQ(after, 0) << "the rest of the sequence and the other action were cancelled";
    EXPECT_EQ(otherAction, 1);
}

TEST_F(ActionsTest, CallBackMayRemoveItsNodeFromTheScene) {
    bool ran = false;
    // A plain pointer, because a Ref held by the call-back would keep the sprite alive. Removing
    // it from the scene drops the last reference outside the engine while its own action is still
    // being stepped.
    Sprite* raw = sprite.get();
    raw->runAction(Sequence::create({Wait::createFrames(1), CallBack::create([raw, &ran] {
                                         raw->removeFromParent();
                                         ran = true;
                                     })}));
    sprite = nullptr;  // only the scene holds it now
    backend->stepFrames(3);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(ActionsTest, StoppingStillReachesTheLastActionAfterOthersEnded) {
    // Actions that end by themselves, are stopped, or are run again must leave the node's
    // other actions stoppable.
    int late = 0;
    sprite->runAction(Wait::createFrames(1));
    sprite->runAction(CallBack::create([] {}));
    sprite->runAction(Sequence::create({Wait::createFrames(2), CallBack::create([&] {
                                            sprite->stopAllActions();
                                            sprite->runAction(Wait::createFrames(1));
                                        })}));
    backend->stepFrames(5);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
    sprite->runAction(
        Sequence::create({Wait::createFrames(10), CallBack::create([&] { ++late; })}));
    backend->stepFrames(3);
    sprite->stopAllActions();
    backend->stepFrames(20);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

// Before the node is on the stage its wait does not count at all: the first 10 steps are not owed
// later, and the wait of 3 starts from frame 0 once the node is added, firing on the fourth step.
TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsOffStage) {
    auto loose = Sprite::create("a.png");
    int calls = 0;
    loose->runAction(Sequence::create({Wait::createFrames(3), CallBack::create([&] { ++calls; })}));
    backend->stepFrames(10);
    EXPECT_EQ(calls, 0);
    scene->addChild(loose);
    backend->stepFrames(3);
    EXPECT_EQ(calls, 0);
    backend->step();
    EXPECT_EQ(calls, 1);
}

}  // namespace
