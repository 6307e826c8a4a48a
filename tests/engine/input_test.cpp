/*
 * Checks who gets a touch, a shortcut or a key, and in which order. A test builds nodes under
 * `scene`, hangs listeners or menu buttons on them, hands input to `backend` and then calls
 * `step`, after which the handlers have written to the shared `trace`. The expected results are
 * mostly whole traces, so a missing, extra or misplaced call fails the test. The menu fixtures
 * build on the plain one and put a button with tag 4 in place before the test body runs. The
 * parameterized suites run one body over a table of cases, named by their `name` field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineTest {
  protected:
    // A full-screen node with a listener that records its name and answers `take`.
    Ref<Node> addListenerNode(const std::string& name, int z, bool take, bool swallow) {
        auto node = Layer::create();
        scene->addChild(node, z);
        addListener(name, node.get(), take, swallow);
        return node;
    }

    // Ties the listener to `node`, so its turn comes from where the node stands in the tree and
    // not from a number, as it does for listeners added with a priority.
    Ref<TouchListener> addListener(const std::string& name, Node* node, bool take, bool swallow) {
        auto l = makeListener(name, take, swallow);
        events().addTouchListener(l, node);
        return l;
    }

    // The handlers outlive this call, so `name` and `take` are captured by value; `this` is
    // captured for `trace`. The result of `onBegan` decides whether the listener has the touch:
    // after false, no ".ended" follows for it.
    Ref<TouchListener> makeListener(const std::string& name, bool take, bool swallow) {
        auto l = TouchListener::create();
        l->swallow = swallow;
        l->onBegan = [this, name, take](const Touch&) {
            trace.push_back(name + ".began");
            return take;
        };
        l->onEnded = [this, name](const Touch&) { trace.push_back(name + ".ended"); };
        return l;
    }

    // The point is of no matter to these listeners, which do not look at the touch. The step has
    // to come before `trace` is read.
    void tap() {
        backend->tap(10, 10);
        backend->step();
    }

    // Calls in the order they happened, shared by all handlers of a test. It is not cleared
    // between taps, so a test that taps more than once must clear it or swap it out.
    std::vector<std::string> trace;
};

// The lower listener is not given a swallow flag because the test passes false for it: nothing
// lies beneath it to be shielded.
struct DispatchCase {
    const char* name;
    bool lowerTakes, upperTakes, upperSwallows;
    std::vector<std::string> expected;
};

class DispatchTest : public InputTest, public ::testing::WithParamInterface<DispatchCase> {};

// The lower node is added first and has the smaller z, so the expected "upper" first comes from
// drawing order and not from the order of registration.
TEST_P(DispatchTest, TopmostFirstAndSwallowing) {
    const DispatchCase& c = GetParam();
    addListenerNode("lower", 1, c.lowerTakes, false);
    addListenerNode("upper", 2, c.upperTakes, c.upperSwallows);
    tap();
    EXPECT_EQ(trace, c.expected) << c.name;
}

// Swallowing counts only together with taking. In "declined passes down" the upper listener has
// swallow set but returns false, so the lower one still gets its began, and the upper one gets no
// ended. In "swallowed" it returns true, and the lower one hears nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchTest,
    ::testing::Values(DispatchCase{"swallowed", true, true, true, {"upper.began", "upper.ended"}},
                      DispatchCase{"shared",
                                   true,
                                   true,
                                   false,
                                   {"upper.began", "lower.began", "upper.ended", "lower.ended"}},
                      DispatchCase{"declined passes down",
                                   true,
                                   false,
                                   true,
                                   {"upper.began", "lower.began", "lower.ended"}},
                      DispatchCase{
                          "nobody takes", false, false, true, {"upper.began", "lower.began"}}),
    testing_support::CaseName<DispatchCase>);

// Listeners with a negative priority come before those tied to nodes, and those with a positive
// one after. "late" is registered before "early", so keeping the order of registration would fail
// here. The ended calls run in the same order as the began calls, not in reverse.
TEST_F(InputTest, FixedPrioritiesSurroundTheSceneGraph) {
    addListenerNode("graph", 1, true, false);
    events().addTouchListener(makeListener("late", true, false), 5);
    events().addTouchListener(makeListener("early", true, false), -5);
    tap();
    EXPECT_EQ(trace, (std::vector<std::string>{"early.began", "graph.began", "late.began",
                                               "early.ended", "graph.ended", "late.ended"}));
}

TEST_F(InputTest, EqualZOrderLaterChildIsOnTop) {
    addListenerNode("first", 1, true, true);
    addListenerNode("second", 1, true, true);
    tap();
    EXPECT_EQ(trace.front(), "second.began");
}

// The touch order is kept between touches; every change to the tree shows in the next one.
TEST_F(InputTest, TheOrderFollowsEveryChangeOfTheTree) {
    // Both swallow, so the first entry of the trace names the node that is on top at that moment.
    Ref<Node> lower = addListenerNode("lower", 1, true, true);
    Ref<Node> upper = addListenerNode("upper", 2, true, true);
    // Clears the trace first, so the answer belongs to this tap alone. An empty trace gives an
    // empty string, as `front` may not be called on an empty vector.
    auto firstBegan = [this] {
        trace.clear();
        tap();
        return trace.empty() ? std::string() : trace.front();
    };
    EXPECT_EQ(firstBegan(), "upper.began");
    EXPECT_EQ(firstBegan(), "upper.began") << "the same order a second time";
    lower->setZOrder(3);
    EXPECT_EQ(firstBegan(), "lower.began") << "moved above its sibling";
    Ref<Node> top = addListenerNode("added", 5, true, true);
    EXPECT_EQ(firstBegan(), "added.began") << "a new node on top";
    // `top` still holds the node after this, so it is leaving the tree that ends its touches, not
    // being destroyed.
    top->removeFromParent();
    EXPECT_EQ(firstBegan(), "lower.began") << "taken out";
    // Put back under a parent that is drawn below the other node: where it is now counts.
    lower->removeFromParent(false);
    auto holder = Layer::create();
    scene->addChild(holder, 0);
    // The 10 ranks the node only among the children of `holder`. The holder itself is at 0, below
    // "upper" at 2, so everything under it is below "upper" as well.
    holder->addChild(lower, 10);
    EXPECT_EQ(firstBegan(), "upper.began") << "moved under a lower parent";
}

// All listeners here take and swallow, and "visible" sits at z 0, below the hidden and the removed
// node. If one of the unreachable listeners got the touch, it would put its own name in the trace
// and could keep the touch from "visible".
TEST_F(InputTest, UnreachableNodesGetNothing) {
    // The parent is hidden, not the child that has the listener: the child's own flag stays as it
    // was, so the check must look at its ancestors too.
    auto hiddenParent = Layer::create();
    scene->addChild(hiddenParent, 3);
    auto hiddenChild = Layer::create();
    hiddenParent->addChild(hiddenChild);
    addListener("hidden", hiddenChild.get(), true, true);
    hiddenParent->setVisible(false);

    auto offStage = Layer::create();  // never added to the running scene
    addListener("offstage", offStage.get(), true, true);

    auto removed = addListenerNode("removed", 4, true, true);
    removed->removeFromParent();

    auto otherScene = Scene::create();
    auto inOther = Layer::create();
    otherScene->addChild(inOther);
    addListener("other scene", inOther.get(), true, true);

    addListenerNode("visible", 0, true, true);
    tap();
    EXPECT_EQ(trace, (std::vector<std::string>{"visible.began", "visible.ended"}));
}

// The count of 1 is worked out like this: `node` is cleared before the tap, which leaves the
// scene's reference; `removeFromParent` drops that one, so the one still counted belongs to the
// dispatch. Without it, reading the count through `raw` would touch a destroyed node.
TEST_F(InputTest, NodeMayRemoveItselfInItsOwnHandler) {
    Ref<Node> node = Layer::create();
    scene->addChild(node);
    Node* raw = node.get();
    auto l = TouchListener::create();
    l->onBegan = [raw, this](const Touch&) {
        raw->removeFromParent();
        trace.push_back(std::to_string(raw->referenceCount()));
        return true;
    };
    events().addTouchListener(l, raw);
    // Has to come before the tap, or the test's own reference would make the count 2 and keep the
    // node alive afterwards.
    node = nullptr;
    tap();
    // Still alive inside the handler (held by the dispatch), gone afterwards.
    EXPECT_EQ(trace, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(scene->children().empty());
    // The test still holds `l`, so the listener object exists; what has gone is its registration,
    // together with the node.
    EXPECT_EQ(events().touchListenerCount(), 0u);
}

// The constructor can use `scene` because the base fixture is constructed first. Handlers capture
// `this` to reach `trace`.
class MenuTest : public InputTest {
  protected:
    MenuTest() {
        // The tag is read from the button passed in when it fires, so setting the tag after
        // `create` is early enough.
        button = ImageButton::create("a.png", "b.png", [this](ImageButton* b) {
            trace.push_back("fired " + std::to_string(b->tag()));
        });
        button->setTag(4);
        button->setPosition(300, 200);  // 100 by 50, so x 250..350, y 175..225
        menu = Menu::create({button});
        // With the menu at the origin, button positions are the same numbers as the touch points
        // used in the tests.
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }
    // These references are held beside those of the tree. A test that wants the old tree destroyed
    // has to clear them, and `scene` too.
    Ref<ImageButton> button;
    Ref<Menu> menu;
};

// Down and up are in separate steps so that the pressed state can be seen in between. The touch
// ends 40 right and 20 above where it began, still inside the button.
TEST_F(MenuTest, FiresWhenATouchBeganAndEndedOnIt) {
    backend->touchDown(300, 200);
    backend->step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(button->pressedImage()->isVisible());
    EXPECT_FALSE(button->normalImage()->isVisible());
    backend->touchUp(340, 220);
    backend->step();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(trace, (std::vector<std::string>{"fired 4"}));
}

struct MenuCase {
    const char* name;
    Vec2 down, move, up;
    bool fires;
};

class MenuPathTest : public MenuTest, public ::testing::WithParamInterface<MenuCase> {};

// The whole path is queued before one step, so began, moved and ended are handled in the same run.
TEST_P(MenuPathTest, OnlyBeginAndEndOnTheButtonFire) {
    const MenuCase& c = GetParam();
    backend->touchDown(c.down.x, c.down.y);
    backend->touchMove(c.move.x, c.move.y);
    backend->touchUp(c.up.x, c.up.y);
    backend->step();
    EXPECT_EQ(!trace.empty(), c.fires) << c.name;
}

// "edge counts" uses two opposite corners, (250, 175) and (350, 225), so the limits belong to the
// button on all sides. The points in between do not matter: a touch may wander to (600, 600) and
// still fire if it ends on the button.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPathTest,
    ::testing::Values(MenuCase{"edge counts", {250, 175}, {250, 175}, {350, 225}, true},
                      MenuCase{"began outside", {100, 100}, {300, 200}, {300, 200}, false},
                      MenuCase{"ended outside", {300, 200}, {300, 200}, {500, 200}, false},
                      MenuCase{"left and came back", {300, 200}, {600, 600}, {300, 200}, true}),
    testing_support::CaseName<MenuCase>);

// A second button 100 by 50 at x 380..480 beside the first, in the same menu or in a menu
// of its own, and a least touch size.
struct ReachCase {
    const char* name;
    // Widens just the sides that fall short, about the middle of the button. With 80, the height
    // of 50 grows to y 160..240, so 235 and 165 hit and 245 misses, while the width of 100 stays,
    // so x 365 misses.
    float least;
    Vec2 at;
    const char* fired;  // "" when nothing fires
    // Has a default so that rows for a shared menu can leave it out. When true, the second
    // button's menu is a later child of the scene than the first one.
    bool apart = false;
};

class MenuReachTest : public MenuTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(MenuReachTest, ASmallButtonTakesTouchesAroundItUnlessAnotherIsNearer) {
    const ReachCase& c = GetParam();
    auto other = ImageButton::create("a.png", "b.png", [this](ImageButton* b) {
        trace.push_back("fired " + std::to_string(b->tag()));
    });
    other->setTag(5);
    other->setPosition(430, 200);
    if (c.apart)
        scene->addChild(Menu::create({other}));
    else
        menu->addChild(other);
    // Stands at y 295..345. The case that taps (300, 300) is on this picture but outside the first
    // button's area, y 130..270 with 140, so nothing may fire.
    auto off = ImageButton::create(
        "a.png", "b.png", [this](ImageButton*) { trace.push_back("fired the disabled one"); });
    off->setPosition(300, 320);
    off->setEnabled(false);
    menu->addChild(off);
    events().setMinTouchSize(c.least);
    backend->tap(c.at.x, c.at.y);
    backend->step();
    // Tests the first character: an empty string must become an empty list, not a list with one
    // empty string.
    const std::vector<std::string> want =
        *c.fired ? std::vector<std::string>{c.fired} : std::vector<std::string>{};
    EXPECT_EQ(trace, want) << c.name;
}

// With 140 the areas are x 230..370 and 360..500 and overlap in 360..370. At 364 the middles are
// 64 and 66 away, so the first fires; at 366 it is 66 and 64, so the second does. With 170 the
// first area reaches to 385, yet 381 is on the second picture. The rows with menus apart expect
// the same answers, so the choice must not stop at the topmost menu.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuReachTest,
    ::testing::Values(
        ReachCase{"above the picture, none asked", 0, {300, 235}, ""},
        ReachCase{"above the picture, in the area", 80, {300, 235}, "fired 4"},
        ReachCase{"below the picture, in the area", 80, {300, 165}, "fired 4"},
        ReachCase{"beyond the area", 80, {300, 245}, ""},
        ReachCase{"wide enough already", 80, {365, 200}, ""},
        ReachCase{"areas overlap, nearer the first", 140, {364, 200}, "fired 4"},
        ReachCase{"areas overlap, nearer the second", 140, {366, 200}, "fired 5"},
        ReachCase{"a picture beats an area", 170, {381, 200}, "fired 5"},
        ReachCase{"a disabled button takes no area", 140, {300, 300}, ""},
        ReachCase{"menus apart, nearer the first", 140, {364, 200}, "fired 4", true},
        ReachCase{"menus apart, nearer the second", 140, {366, 200}, "fired 5", true},
        ReachCase{"menus apart, a picture beats an area", 170, {381, 200}, "fired 5", true}),
    testing_support::CaseName<ReachCase>);

// The menu is above "below", so it must let go of a touch that none of its visible buttons wants.
TEST_F(MenuTest, HiddenButtonIgnoresTouchesAndLetsThemThrough) {
    addListenerNode("below", -1, true, true);
    button->setVisible(false);
    backend->tap(300, 200);
    backend->step();
    EXPECT_EQ(trace, (std::vector<std::string>{"below.began", "below.ended"}));
}

TEST_F(MenuTest, HandlerMayReplaceTheScene) {
    bool destroyedOldMenu = false;
    // A child of the old menu that reports its own destruction; the flag it points to is a local
    // declared before it and outlives it.
    struct Watch : Node {
        bool* flag;
        explicit Watch(bool* f) : flag(f) {}
        ~Watch() override { *flag = true; }
    };
    menu->addChild(Ref<Node>(new Watch(&destroyedOldMenu)));
    auto next = Scene::create();
    // Captures `next` by value, which keeps the new scene alive until the handler hands it over.
    button = ImageButton::create("a.png", "b.png",
                                 [next](ImageButton*) { director().replaceScene(next); });
    button->setPosition(600, 600);
    menu->addChild(button);
    // Without dropping these three references the old scene would survive the switch and the flag
    // would stay false.
    menu = nullptr;
    button = nullptr;
    scene = nullptr;
    backend->tap(600, 600);
    backend->step();
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_TRUE(destroyedOldMenu) << "the old scene and its nodes are released at the switch";
}

// Two menus answer to Back, and the upper one also holds a hidden and a disabled button that do.
// Those two must be passed over without blocking the others.
TEST_F(MenuTest, AShortcutPressesTheTopmostButtonAnsweringToIt) {
    auto make = [this](int tag, Vec2 at, unsigned shortcuts) {
        auto b = ImageButton::create("a.png", "b.png", [this](ImageButton* pressed) {
            trace.push_back("fired " + std::to_string(pressed->tag()));
        });
        b->setTag(tag);
        b->setPosition(at);
        b->setShortcuts(shortcuts);
        return b;
    };
    button->setShortcuts(shortcut::Back | shortcut::Pause);
    // A second menu drawn over the first, as a dialog's is over its screen's.
    auto hidden = make(6, {300, 400}, shortcut::Back);
    hidden->setVisible(false);
    auto disabled = make(7, {300, 500}, shortcut::Back);
    disabled->setEnabled(false);
    auto upper =
        Menu::create({make(5, {600, 200}, shortcut::Back | shortcut::Confirm), hidden, disabled});
    upper->setPosition(0, 0);
    scene->addChild(upper, 1);
    // `otherwise` is the shortcut tried when no button answers to `s`. The swap empties `trace`,
    // so one press does not see the calls of the last.
    auto press = [this](unsigned s, unsigned otherwise = 0) {
        events().queueShortcut(s, otherwise);
        backend->step();
        std::vector<std::string> seen;
        seen.swap(trace);
        return seen;
    };
    using Seen = std::vector<std::string>;
    EXPECT_EQ(press(shortcut::Back), Seen{"fired 5"}) << "the topmost answering button";
    EXPECT_EQ(press(shortcut::Pause), Seen{"fired 4"});
    EXPECT_EQ(press(shortcut::Restart), Seen{}) << "no button answers";
    EXPECT_EQ(press(shortcut::Restart, shortcut::Pause), Seen{"fired 4"}) << "the fallback";
    // Button 5 answers to Confirm, so the fallback is not used, though button 4 would answer to
    // it.
    EXPECT_EQ(press(shortcut::Confirm, shortcut::Pause), Seen{"fired 5"});

    // Something over the button that takes every touch takes the shortcut's touch too.
    addListenerNode("barrier", 2, true, true);
    EXPECT_EQ(press(shortcut::Pause), (Seen{"barrier.began", "barrier.ended"}));
    // The barrier was added last and has the highest z, so it is the last child. It has to go
    // before the next presses, or it would take their touches as well.
    scene->removeChild(scene->children().back().get());
    // While a touch is held a second one could pass the menu holding it: nothing happens.
    backend->touchDown(600, 200);
    backend->step();
    EXPECT_EQ(press(shortcut::Back), Seen{});
    // Lifting the finger away from the button ends the held touch without firing, so the "fired 5"
    // below comes from the shortcut alone.
    backend->touchUp(10, 10);
    backend->step();
    EXPECT_EQ(press(shortcut::Back), Seen{"fired 5"});
}

// Registered in the opposite order to their priorities, so the lower number has to come first by
// sorting. Both listeners get the press before either gets the release.
TEST_F(InputTest, KeysReachKeyboardListenersInPriorityOrder) {
    auto make = [this](const std::string& name) {
        auto k = KeyboardListener::create();
        k->onPressed = [this, name](int code) {
            trace.push_back(name + " down " + std::to_string(code));
        };
        k->onReleased = [this, name](int code) {
            trace.push_back(name + " up " + std::to_string(code));
        };
        return k;
    };
    events().addKeyboardListener(make("second"), 2);
    events().addKeyboardListener(make("first"), 1);
    backend->key(keys::Back);
    backend->step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first down 6", "second down 6", "first up 6",
                                               "second up 6"}));
}

}  // namespace
