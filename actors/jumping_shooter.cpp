#include "actors/jumping_shooter.h"

#include "actors/frames.h"
#include "engine/action.h"
#include "state/sound.h"

namespace {
// The box it has from the top of a jump of its own until it is back down.
constexpr int kTopBoxSize = 40;
constexpr double kIdleFrameSeconds = 0.2;
constexpr float kJumpSpeed = 10;
constexpr float kGravity = 0.2f;
constexpr float kBackDownSpeed = -10;
constexpr float kReleaseFallSpeed = -4;
constexpr const char* kSpringSound = "tanhuang.mp3";
}  // namespace

engine::Ref<PlayerObj3> PlayerObj3::create() {
    return engine::makeInitialized<PlayerObj3>();
}

bool PlayerObj3::init() {
    setUpActor("sheji0.png", kKindJumpingShooter);
    speedY = kJumpSpeed;
    gravity = kGravity;
    idleFrames = FrameList("sheji%d.png", 0, 5);
    // Plays for the shooter's whole life, jumping or not.
    runAction(engine::FrameAnimation::create(idleFrames, kIdleFrameSeconds, true));
    return true;
}

void PlayerObj3::MoveUpdate() {
    if (!isActive)
        return;
    switch (state) {
        case kStateRising:
            verticalMove(speedY, gravity);
            if (speedY <= 0) {
                state = kStateTop;
                width = kTopBoxSize;
                height = kTopBoxSize;
            }
            break;
        case kStateComingBack:
            verticalMove(speedY, gravity);
            if (speedY <= kBackDownSpeed) {
                // The float steps do not add up to the rise, so the jump ends exactly where it
                // began, on the ground it was touched on.
                setPositionY(startY);
                restoreBox();
                speedY = kJumpSpeed;
                state = kStateRest;
                isActive = false;
            }
            break;
        case kStateFalling:
            fallStep(speedY, gravity);
            break;
        case kStateCaught:
            setPositionX(positionX() + speedX);
            break;
        default:
            break;
    }
}

void PlayerObj3::SetTouch() {
    if (isActive)
        return;
    PlayEffectIfSoundOn(kSpringSound);
    isActive = true;
    state = kStateRising;
    speedY = kJumpSpeed;
    gravity = kGravity;
    startY = positionY();
}

void PlayerObj3::BeiZhua(float x, float) {
    catchTowards(x, speedX);
}

void PlayerObj3::BeiFang() {
    restoreBox();
    state = kStateFalling;
    speedY = kReleaseFallSpeed;
    gravity = kGravity;
    isActive = true;
}

void PlayerObj3::SetQieHuanZhuangTai(int value) {
    if (value == kHitCeiling)
        speedY = -speedY;
}
