// One headless frame of 100 animated sprites, each with its own per-frame update.
#include <benchmark/benchmark.h>

#include <atomic>

#include "engine/headless/headless.h"
#include "engine/sprite.h"
#include "support/counted_new.h"

namespace {

// Every operator new of the program (support/counted_new.cpp).
std::atomic<long>& allocations = testing_support::newCalls;

// Gives each sprite work of its own in a frame, on top of the animation it runs.
class Walker : public engine::Sprite {
  public:
    // The time step is ignored, so a sprite moves one unit per update however long the frame is,
    // and x keeps growing with the iterations.
    void update(float) override { setPositionX(positionX() + 1.0f); }
};

void BM_HeadlessFrame100Sprites(benchmark::State& state) {
    engine::HeadlessOptions options;
    options.resourceDirs.push_back(KIRNO_BUILD_RESOURCES);  // the generated pictures
    engine::HeadlessBackend backend(options);
    // The library may call this function several times while it settles the iteration count, so
    // frames registered by an earlier call are dropped before the same names are added again.
    engine::spriteFrames().clear();
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "player" + std::to_string(i) + ".png";
        engine::spriteFrames().add(name, name, {0, 0, 120, 120});
        frames.push_back(engine::spriteFrames().get(name));
    }
    auto scene = engine::Scene::create();
    for (int i = 0; i < 100; ++i) {
        engine::Ref<Walker> w(new Walker());
        w->initWithFile("player0.png");
        // Starting x runs from 0 to 1188 in steps of 12, so neighbouring 120-wide pictures
        // overlap.
        w->setPosition(static_cast<float>(i * 12), 300);
        w->runAction(engine::FrameAnimation::create(frames, 0.2, true));
        w->scheduleUpdate();
        scene->addChild(w, 1);
    }
    engine::director().runWithScene(scene);
    // Whatever the first two frames allocate stays out of the count, which starts below.
    backend.stepFrames(2);
    const long before = allocations;
    for (auto _ : state) {
        backend.step();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeadlessFrame100Sprites);

}  // namespace

BENCHMARK_MAIN();
