#include "ui/demo_player.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "state/dan_li.h"

namespace {
// Above the play field and its dialogs' screen.
constexpr int kDemoZOrder = 100;
// The word's place: the corner left of the time bar.
constexpr float kWordX = 124.0f, kWordY = 672.0f;
// The ring closes in from twice its size; the ripple spreads to three times it.
constexpr float kRingStartScale = 2.0f, kRippleEndScale = 3.0f;

std::uint8_t Opacity(float share) {
    return static_cast<std::uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255.0f);
}
}  // namespace

void DemoPlayer::Attach(engine::Scene& scene, DemoPlan plan) {
    scene.addChild(engine::Ref<DemoPlayer>(new DemoPlayer(std::move(plan))), kDemoZOrder);
}

DemoPlayer::DemoPlayer(DemoPlan plan) : plan_(std::move(plan)) {
    for (const DemoTouch& t : plan_) {
        for (auto* marks : {&rings_, &ripples_}) {
            auto mark = engine::Sprite::create("demoring.png");
            mark->setPosition(t.x, t.y);
            mark->setVisible(false);
            addChild(mark);
            marks->push_back(mark);
        }
    }
    word_ = engine::Sprite::create("demoword.png");
    word_->setPosition(kWordX, kWordY);
    addChild(word_);
}

void DemoPlayer::onEnter() {
    engine::Node::onEnter();
    // The scene starts before the field's first frame: the touches of frame 0 go in now, as
    // input of that frame would.
    Touches(0, true);
    ShowMarks(-1, true);
    scheduleUpdate();
}

void DemoPlayer::update(float) {
    // The field runs no frame of its play while paused or ended, and the plan waits with it.
    if (DanLi::GetDanLi()->isPause) {
        ShowMarks(frame_ - 1, false);
        return;
    }
    ++frame_;
    Touches(frame_, false);
    ShowMarks(frame_ - 1, true);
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

void DemoPlayer::ShowMarks(long ran, bool playing) {
    word_->setVisible(playing);
    for (size_t i = 0; i < plan_.size(); ++i) {
        // The touch of frame f is taken as frame f starts: the ring shows while the frames
        // before it run, the ripple from the picture of frame f on.
        const long before = plan_[i].frame - ran;
        const long after = ran - plan_[i].frame;
        const bool ring = playing && before >= 1 && before <= kLeadFrames;
        const bool ripple = playing && after >= 0 && after < kRippleFrames;
        rings_[i]->setVisible(ring);
        ripples_[i]->setVisible(ripple);
        if (ring) {
            const float left = static_cast<float>(before) / static_cast<float>(kLeadFrames);
            rings_[i]->setScale(1.0f + (kRingStartScale - 1.0f) * left);
            rings_[i]->setOpacity(Opacity(1.0f - left * 0.7f));
        }
        if (ripple) {
            const float done = static_cast<float>(after) / static_cast<float>(kRippleFrames);
            ripples_[i]->setScale(1.0f + (kRippleEndScale - 1.0f) * done);
            ripples_[i]->setOpacity(Opacity(1.0f - done));
        }
    }
}

bool DemoPlayer::RingShown(size_t index) const {
    return index < rings_.size() && rings_[index]->isVisible();
}

bool DemoPlayer::RippleShown(size_t index) const {
    return index < ripples_.size() && ripples_[index]->isVisible();
}

bool DemoPlayer::WordShown() const {
    return word_->isVisible();
}
