/*
 * Plays the explosion's frames once, a tenth of a second each, then raises isFinished.
 */
#include "props/explosion.h"

#include "engine/action.h"
#include "state/frames.h"

namespace {
constexpr double kFrameSeconds = 0.1;
}  // namespace

engine::Ref<BaoZha> BaoZha::create() {
    return engine::makeInitialized<BaoZha>();
}

bool BaoZha::init() {
    ShowWholePicture(*this, "bao15.png");
    isFinished = false;
    frames = FrameList(pictures::kExplosion);
    // The callback runs only after the animation ends, so the animation must not loop.
    runAction(engine::Sequence::create({
        engine::FrameAnimation::create(frames, kFrameSeconds, false),
        engine::CallBack::create([this] { isFinished = true; }),
    }));
    return true;
}
