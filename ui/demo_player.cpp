#include "ui/demo_player.h"

#include <utility>

#include "engine/engine.h"

namespace {
// Above the play field and its dialogs' screen.
constexpr int kDemoZOrder = 100;
}  // namespace

void DemoPlayer::Attach(engine::Scene& scene, DemoPlan plan) {
    scene.addChild(engine::Ref<DemoPlayer>(new DemoPlayer(std::move(plan))), kDemoZOrder);
}

DemoPlayer::DemoPlayer(DemoPlan plan) : plan_(std::move(plan)) {}

void DemoPlayer::onEnter() {
    engine::Node::onEnter();
    // The scene starts before the field's first frame: the touches of frame 0 go in now, as
    // input of that frame would.
    Touches(0, true);
    scheduleUpdate();
}

void DemoPlayer::update(float) {
    ++frame_;
    Touches(frame_, false);
}

void DemoPlayer::Touches(long frame, bool now) {
    engine::EventDispatcher& events = engine::events();
    for (const DemoTouch& t : plan_) {
        if (t.frame != frame)
            continue;
        if (now) {
            events.dispatchTouch(engine::TouchPhase::Began, 0, {t.x, t.y});
            events.dispatchTouch(engine::TouchPhase::Ended, 0, {t.x, t.y});
        } else {
            events.queueTouch(engine::TouchPhase::Began, 0, {t.x, t.y});
            events.queueTouch(engine::TouchPhase::Ended, 0, {t.x, t.y});
        }
    }
}
