// Several engines in one process: a node keeps to the engine it was made for, which engine a
// thread works for follows the frame being stepped and the scopes, each engine keeps its own
// log, and a node that outlives its engine is safe.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

struct Game {
    Game() { backend.engine().director.runWithScene(scene); }
    HeadlessBackend backend;
    Ref<Scene> scene = Scene::create();
};

TEST(Engines, ANodeRunsOnTheEngineItWasMadeForWhicheverTheThreadWorksFor) {
    auto a = std::make_unique<Game>();
    auto b = std::make_unique<Game>();
    // Made while `b` was made last: the scene of `a` still belongs to `a`.
    EXPECT_EQ(a->scene->engine(), &a->backend.engine());
    EXPECT_EQ(Engine::current(), &b->backend.engine());

    std::vector<std::string> trace;
    Ref<Node> node;
    {
        const Engine::Scope bound(&a->backend.engine());
        node = Node::create();
        node->schedule("tick", [&](float) {
            trace.push_back(Engine::current() == &a->backend.engine() ? "a" : "other");
        });
        node->runAction(CallBack::create([&] { trace.push_back("a action"); }));
    }
    EXPECT_EQ(Engine::current(), &b->backend.engine());
    a->scene->addChild(node);

    b->backend.stepFrames(2);
    EXPECT_TRUE(trace.empty());
    a->backend.step();
    // While its frame runs, the thread works for `a`; afterwards for `b` again.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "a action"}));
    EXPECT_EQ(Engine::current(), &b->backend.engine());
    EXPECT_EQ(a->backend.engine().director.frameCount(), 1);
    EXPECT_EQ(b->backend.engine().director.frameCount(), 2);
}

TEST(Engines, EachEngineKeepsTheLinesWrittenForIt) {
    Game a;
    Game b;
    Ref<Node> node;
    {
        const Engine::Scope bound(&a.backend.engine());
        node = Sprite::create("no such picture.png");
        log("between frames, for a");
    }
    log("between frames, for b");
    a.scene->schedule("say", [](float) { log("in a frame of a"); });
    a.backend.step();
    b.backend.step();

    auto has = [](const std::vector<std::string>& lines, const std::string& text) {
        for (const auto& l : lines) {
            if (l.find(text) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has(a.backend.logLines(), "no such picture.png"));
    EXPECT_TRUE(has(a.backend.logLines(), "between frames, for a"));
    EXPECT_TRUE(has(a.backend.logLines(), "in a frame of a"));
    EXPECT_FALSE(has(a.backend.logLines(), "for b"));
    EXPECT_TRUE(has(b.backend.logLines(), "between frames, for b"));
    EXPECT_FALSE(has(b.backend.logLines(), "no such picture.png"));
    EXPECT_FALSE(has(b.backend.logLines(), "of a"));
}

TEST(Engines, ANodeThatOutlivesItsEngineIsSafe) {
    Ref<Node> kept;
    Ref<Sprite> child;
    {
        Game game;
        kept = Node::create();
        child = Sprite::create();
        kept->addChild(child);
        game.scene->addChild(kept);
        kept->scheduleUpdate();
        kept->runAction(Wait::create(1.0));
        EXPECT_EQ(kept->numberOfRunningActions(), 1);
        EXPECT_EQ(Engine::current(), &game.backend.engine());
    }
    EXPECT_EQ(Engine::current(), nullptr);
    EXPECT_EQ(kept->engine(), nullptr);
    // With its engine gone the node does nothing of an engine's, and goes without a fault.
    kept->runAction(Wait::create(1.0));
    kept->scheduleUpdate();
    EXPECT_EQ(kept->numberOfRunningActions(), 0);
    kept->removeFromParent();
    kept = nullptr;
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(Engines, AScopeBindsForItsLifetimeAndKeepsTheBindingFromBefore) {
    Game a;
    Game b;
    {
        const Engine::Scope bound(&a.backend.engine());
        EXPECT_EQ(Engine::current(), &a.backend.engine());
        {
            const Engine::Scope none(nullptr);
            EXPECT_EQ(Engine::current(), nullptr);
        }
        EXPECT_EQ(Engine::current(), &a.backend.engine());
    }
    EXPECT_EQ(Engine::current(), &b.backend.engine());
    {
        // A game made inside the scope is the thread's only until the scope ends.
        const Engine::Scope keep(Engine::current());
        Game c;
        EXPECT_EQ(Engine::current(), &c.backend.engine());
    }
    EXPECT_EQ(Engine::current(), &b.backend.engine());
}

}  // namespace
