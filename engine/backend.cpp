/*
 * Drives an engine's frames, either one per step() with input before and the picture after, or as
 * many as the clock finds due in runDueFrames(), which neither polls nor presents. Both go through
 * runFrame(), which asks the loop to quit once the game has ended or the frame limit is reached.
 * makeEngine() has to come before any of them.
 */
#include "engine/backend.h"

#include <cmath>

namespace engine {

Backend::Backend(std::uint64_t ticksPerSecond) : clock_(ticksPerSecond) {}

Backend::~Backend() = default;

void Backend::makeEngine(std::unique_ptr<AudioEngine> audio, std::unique_ptr<KeyValueStore> store) {
    engine_ = std::make_unique<Engine>(std::move(audio), std::move(store));
}

bool Backend::launch(Application& app) {
    return engine_->launch(app);
}

void Backend::runFrame() {
    Director& director = engine_->director;
    // While stopped no frame runs, so nothing is planned for it.
    if (beforeFrame && director.isAnimating() && !director.hasEnded())
        beforeFrame(director.frameCount());
    director.stepFrame();
    frameDone();
    if (director.hasEnded() || (frameLimit_ > 0 && director.frameCount() >= frameLimit_))
        quit_ = true;
}

void Backend::step() {
    if (!ready())
        return;
    pollInput();
    runFrame();
    if (!engine_->director.hasEnded())
        present();
}

void Backend::stepFrames(int n) {
    for (int i = 0; i < n; ++i)
        step();
}

int Backend::runDueFrames(std::uint64_t now, bool away) {
    Director& director = engine_->director;
    clock_.setFramesPerSecond(static_cast<int>(std::lround(1.0 / director.animationInterval())));
    if (!director.isAnimating() || away) {
        // Moves the clock up to now, so the game does not rush through the time it was away.
        clock_.reset(now);
        return 0;
    }
    const int due = clock_.advance(now);
    int ran = 0;
    for (; ran < due && !quit_; ++ran)
        runFrame();
    return ran;
}

}  // namespace engine
