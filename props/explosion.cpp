#include "props/explosion.h"

#include "actors/frames.h"
#include "engine/action.h"

namespace {
constexpr double kFrameSeconds = 0.1;
}  // namespace

engine::Ref<BaoZha> BaoZha::create() {
    return engine::makeInitialized<BaoZha>();
}

bool BaoZha::init() {
    ShowWholePicture(*this, "bao15.png");
    isFinished = false;
    frames = FrameList("bao%d.png", 15, 20);
    runAction(engine::Sequence::create({
        engine::FrameAnimation::create(frames, kFrameSeconds, false),
        engine::CallBack::create([this] { isFinished = true; }),
    }));
    return true;
}
