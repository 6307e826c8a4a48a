/*
 * Keeps the running scene and advances the game one frame at a time. A replacement scene waits in
 * next_ until stepFrame has dispatched the queued input, and is entered before the scheduler,
 * actions and focus run. Ending also waits for the end of a frame; after that, further steps do
 * nothing.
 */
#include "engine/director.h"

#include "engine/engine.h"
#include "engine/renderer.h"

namespace engine {

Director::~Director() {
    purge();
}

void Director::setView(Ref<View> view) {
    view_ = std::move(view);
    if (view_ && onViewSet)
        onViewSet(*view_);
}

Size Director::designSize() const {
    return view_ ? view_->designSize() : Size{1280, 720};
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0)
        interval_ = seconds;
}

void Director::runWithScene(Ref<Scene> scene) {
    if (!scene || running_)
        return;
    running_ = std::move(scene);
    running_->onEnter();
}

void Director::replaceScene(Ref<Scene> scene) {
    if (!scene)
        return;
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    // A second request before the switch replaces the first, whose scene is then never entered
    // here.
    next_ = std::move(scene);
}

void Director::switchScene() {
    if (!next_)
        return;
    Ref<Scene> old = std::move(running_);
    running_ = std::move(next_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    old = nullptr;  // the old scene and everything on it goes here
    running_->onEnter();
}

void Director::stepFrame() {
    if (!animating_ || ended_)
        return;
    Engine& e = engine_;
    const Engine::Scope bound(&e);
    // Declared after the scope, so the batch ends while this engine is still bound.
    const StoreBatch saves(*e.store);
    const float dt = static_cast<float>(interval_);
    if (e.events.hasQueued())
        e.events.dispatchQueued();
    // A scene requested by an input handler starts in this same frame; one requested during the
    // ticks below waits for the next.
    if (next_)
        switchScene();
    e.scheduler.tick(dt);
    e.actions.tick();
    e.focus.update();
    ++frames_;
    if (endRequested_) {
        purge();
        ended_ = true;
    }
}

void Director::draw(Renderer& renderer) const {
    // A log line from the drawing goes to this engine's game too.
    const Engine::Scope bound(&engine_);
    if (running_) {
        running_->visit(renderer, Affine{});
        engine_.focus.draw(renderer);
    }
}

// Emptying running_ first makes a repeated call harmless, as when the destructor follows an ended
// game.
void Director::purge() {
    Ref<Scene> old = std::move(running_);
    next_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
    }
}

}  // namespace engine
