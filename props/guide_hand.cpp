/*
 * Loops the hand's frames, 0.3 seconds each, on a slightly transparent sprite.
 */
#include "props/guide_hand.h"

#include <cstdint>

#include "engine/action.h"
#include "state/frames.h"

namespace {
constexpr double kFrameSeconds = 0.3;
constexpr std::uint8_t kOpacity = 200;  // lets the piece beneath show through
}  // namespace

engine::Ref<YinDaoSprite> YinDaoSprite::create() {
    return engine::makeInitialized<YinDaoSprite>();
}

bool YinDaoSprite::init() {
    // This also runs the base sprite set-up, so it comes first.
    ShowWholePicture(*this, "hand1.png");
    frames = FrameList(pictures::kGuideHand);
    runAction(engine::FrameAnimation::create(frames, kFrameSeconds, true));
    // 200 of 255 is about 78 percent opaque.
    setOpacity(kOpacity);
    return true;
}
