#include "actors/walker.h"

#include "actors/frames.h"
#include "engine/action.h"

namespace {
constexpr double kIdleFrameSeconds = 0.2;
constexpr float kWalkSpeed = 5;
constexpr float kFallStartSpeed = -4;
constexpr float kGravity = 0.2f;
}  // namespace

engine::Ref<PlayerObj1> PlayerObj1::create() {
    return engine::makeInitialized<PlayerObj1>();
}

bool PlayerObj1::init() {
    setUpActor("player0.png", kKindWalker);
    walkState = kWalkNone;
    idleFrames = FrameList("player%d.png", 0, 5);
    // Plays for the walker's whole life, walking or not.
    runAction(engine::FrameAnimation::create(idleFrames, kIdleFrameSeconds, true));
    return true;
}

void PlayerObj1::MoveUpdate() {
    if (!isActive)
        return;
    switch (state) {
        case kStateWalkRight:
        case kStateWalkLeft:
            setPositionX(positionX() + speedX);
            break;
        case kStateCaught:
            caughtStep();
            break;
        case kStateFalling:
            fallStep();
            break;
        default:
            break;
    }
}

void PlayerObj1::SetTouch() {
    if (isActive)
        return;
    // Set even when facing is neither way, so such a walker stays put and ignores more touches.
    isActive = true;
    if (facing == 1) {
        state = kStateWalkRight;
        walkState = kWalkRight;
        speedX = kWalkSpeed;
    } else if (facing == -1) {
        state = kStateWalkLeft;
        walkState = kWalkLeft;
        speedX = -kWalkSpeed;
    }
}

void PlayerObj1::SetPengHit(float, float) {
    isActive = false;
    walkState = kWalkNone;
    state = kStateRest;
    face(-facing);
}

void PlayerObj1::BeiZhua(float x, float) {
    catchTowards(x);
}

void PlayerObj1::BeiFang() {
    startFalling(kStateFalling, kFallStartSpeed, kGravity);
}

void PlayerObj1::SetQieHuanZhuangTai(int value) {
    if (value == kWalkRight) {
        walkState = kWalkRight;
        state = kStateWalkRight;
        speedX = kWalkSpeed;
    } else if (value == kWalkLeft) {
        walkState = kWalkLeft;
        state = kStateWalkLeft;
        speedX = -kWalkSpeed;
    } else {
        return;
    }
    speedY = 0;
    isActive = true;
}
