/*
 * Checks the order of work inside one frame and what happens when code run by the frame changes
 * what is still to run. Nodes and call-backs append to a trace as they are reached, and the trace
 * is then compared with the whole expected order: input, scene switch, updates, scheduled methods,
 * actions. Requests such as a scene switch or the end of the game are made in the middle of a
 * frame but take effect at a fixed point of it, while unscheduling works at once. The last tests
 * cover the mapping between window and design points and the order of the launch calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

using DirectorTest = testing_support::EngineTest;

// Writes its name to a trace it does not own, so the trace must stay alive for as long as frames
// are stepped.
class Recorder : public Node {
  public:
    Recorder(std::vector<std::string>* t, std::string n) : trace(t), name(std::move(n)) {}
    void update(float) override { trace->push_back(name + ".update"); }
    std::vector<std::string>* trace;
    std::string name;
};

TEST_F(DirectorTest, OneFrameRunsInputSwitchUpdatesMethodsThenActions) {
    std::vector<std::string> trace;
    auto next = Scene::create();
    Ref<Recorder> a(new Recorder(&trace, "a"));
    Ref<Recorder> b(new Recorder(&trace, "b"));
    next->addChild(a);
    next->addChild(b);
    // Methods scheduled before updates still run after all of them.
    a->schedule("method", [&](float) { trace.push_back("a.method"); });
    // b asks for updates before a although a was added to the scene first, and b is expected to be
    // updated first.
    b->scheduleUpdate();
    a->scheduleUpdate();
    a->runAction(CallBack::create([&] { trace.push_back("a.action"); }));

    auto layer = Layer::create();
    scene->addChild(layer);
    auto l = TouchListener::create();
    l->onBegan = [&](const Touch&) {
        trace.push_back("input");
        // Only a request: the old scene still runs until this handler is done. The nodes of the
        // new scene then get their updates, methods and actions in this same frame.
        director().replaceScene(next);
        EXPECT_NE(director().runningScene(), next.get()) << "the switch waits for its point";
        return true;
    };
    events().addTouchListener(l, layer.get());
    backend->tap(1, 1);
    backend->step();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"input", "b.update", "a.update", "a.method", "a.action"}));
    EXPECT_EQ(director().runningScene(), next.get());
}

TEST_F(DirectorTest, UnschedulingTakesEffectWithinTheFrame) {
    std::vector<std::string> trace;
    Ref<Recorder> first(new Recorder(&trace, "first"));
    Ref<Recorder> second(new Recorder(&trace, "second"));
    scene->addChild(first);
    scene->addChild(second);
    // The victim is due right after the stopper in the first frame and still must not run, so the
    // removal has to reach a round already under way. second never asked for updates, so taking
    // them away must do nothing.
    first->schedule("stopper", [&](float) {
        trace.push_back("stopper");
        second->unschedule("victim");
        second->unscheduleUpdate();
    });
    second->schedule("victim", [&](float) { trace.push_back("victim"); });
    first->schedule("self", [&](float) {
        trace.push_back("self");
        first->unschedule("self");
    });
    backend->stepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"stopper", "self", "stopper", "stopper"}));
}

TEST_F(DirectorTest, SchedulesAndActionsStopWhenTheNodeLeaves) {
    int ticks = 0;
    auto n = Node::create();
    scene->addChild(n);
    n->schedule("tick", [&](float) { ++ticks; });
    backend->step();
    // Leaving the scene drops the node's schedules for good. The local Ref keeps the node itself
    // alive, and adding it again does not bring the tick back.
    n->removeFromParent();
    scene->addChild(n);  // cleaned up on removal: nothing left to run
    backend->step();
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, UnschedulingAllStillReachesWhatIsLeftAfterOtherUnschedules) {
    std::vector<std::string> trace;
    Ref<Recorder> n(new Recorder(&trace, "n"));
    scene->addChild(n);
    n->scheduleUpdate();
    n->schedule("a", [&](float) { trace.push_back("a"); });
    n->schedule("a", [&](float) { trace.push_back("a again"); });  // replaces, adds nothing
    // Unscheduling twice, here from inside the method itself, must not disturb the bookkeeping of
    // the others: afterwards only "a" is left, and unscheduleAll() has to find it.
    n->schedule("b", [&](float) {
        trace.push_back("b");
        n->unschedule("b");
        n->unschedule("b");
    });
    n->unscheduleUpdate();
    n->unscheduleUpdate();
    backend->step();
    n->unscheduleAll();
    backend->stepFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a again", "b"}));
}

TEST_F(DirectorTest, StoppedLoopDoesNotAdvanceAndEndWaitsForTheFrame) {
    int ticks = 0;
    auto n = Node::create();
    scene->addChild(n);
    n->schedule("tick", [&](float) {
        ++ticks;
        if (ticks == 3) {
            director().end();
            EXPECT_FALSE(director().hasEnded());
        }
    });
    director().stopAnimation();
    backend->stepFrames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director().frameCount(), 0);
    director().startAnimation();
    // Only three of these five steps run the tick. The third asks for the end, which comes once
    // that frame is finished, and the last two find no scene to run.
    backend->stepFrames(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().runningScene(), nullptr);
}

TEST_F(DirectorTest, StretchMapsWindowPixelsToDesignPoints) {
    auto view = View::create("KIRNO", {1920, 540});
    view->setDesignResolution({1280, 720}, ResolutionFit::Stretch);
    // 1920 / 1280 is 1.5 and 540 / 720 is 0.75, each axis on its own. Window y grows downwards and
    // design y upwards, so the window's top left corner is (0, 720).
    EXPECT_FLOAT_EQ(view->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(view->scaleY(), 0.75f);
    const Vec2 topLeft = view->windowToDesign({0, 0});
    const Vec2 bottomRight = view->windowToDesign({1920, 540});
    EXPECT_EQ(topLeft, (Vec2{0, 720}));
    EXPECT_EQ(bottomRight, (Vec2{1280, 0}));
    // The window point in between is (481.5, 447.75), from 321 * 1.5 and (720 - 123) * 0.75. Both
    // are exact in binary, so an exact comparison can be used.
    EXPECT_EQ(view->windowToDesign(view->designToWindow({321, 123})), (Vec2{321, 123}));
}

class App : public Application {
  public:
    void initContextAttributes() override {
        order.push_back("attrs");
        // Uses engine(), so the backend must tie the application to its engine before asking for
        // the attributes.
        engine()->director.setContextAttributes({8, 8, 8, 0, 16, 0});
    }
    bool applicationDidFinishLaunching() override {
        order.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { order.push_back("background"); }
    void applicationWillEnterForeground() override { order.push_back("foreground"); }
    std::vector<std::string> order;
};

TEST_F(DirectorTest, LaunchAsksForAttributesFirstAndForwardsLifecycle) {
    App app;
    EXPECT_TRUE(backend->launch(app));
    backend->engine().enterBackground();
    backend->engine().enterForeground();
    EXPECT_EQ(app.order, (std::vector<std::string>{"attrs", "launch", "background", "foreground"}));
    EXPECT_EQ(backend->engine().director.contextAttributes(),
              (ContextAttributes{8, 8, 8, 0, 16, 0}));
}

}  // namespace
