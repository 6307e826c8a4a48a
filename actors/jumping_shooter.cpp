#include "actors/jumping_shooter.h"

#include "actors/play_field.h"
#include "engine/action.h"
#include "props/projectile.h"
#include "state/frames.h"
#include "state/sound.h"

namespace {
// The box it has from the top of a jump of its own until it is back down.
constexpr int kTopBoxSize = 40;
constexpr double kIdleFrameSeconds = 0.2;
constexpr float kJumpSpeed = 10;
constexpr float kGravity = 0.2f;
constexpr float kBackDownSpeed = -10;
constexpr float kReleaseFallSpeed = -4;
constexpr float kBulletSpawnOffset = 70;  // bullets start this far left and right of it
constexpr const char* kSpringSound = "tanhuang.mp3";
constexpr const char* kShotSound = "fashezidan.mp3";
}  // namespace

engine::Ref<PlayerObj3> PlayerObj3::create() {
    return engine::makeInitialized<PlayerObj3>();
}

bool PlayerObj3::init() {
    setUpActor("sheji0.png", kKindJumpingShooter);
    speedY = kJumpSpeed;
    gravity = kGravity;
    idleFrames = FrameList(pictures::kJumpingShooterIdle);
    // Plays for the shooter's whole life, jumping or not.
    runAction(engine::FrameAnimation::create(idleFrames, kIdleFrameSeconds, true));
    return true;
}

void PlayerObj3::MoveUpdate() {
    if (!isActive)
        return;
    switch (state) {
        case kStateRising:
            verticalMove();
            if (speedY <= 0) {
                state = kStateTop;
                width = kTopBoxSize;
                height = kTopBoxSize;
            }
            break;
        case kStateComingBack:
            verticalMove();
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
            fallStep();
            break;
        case kStateCaught:
            caughtStep();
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
    catchTowards(x);
}

void PlayerObj3::BeiFang() {
    restoreBox();
    startFalling(kStateFalling, kReleaseFallSpeed, kGravity);
}

void PlayerObj3::SetQieHuanZhuangTai(int value) {
    if (value == kHitCeiling)
        speedY = -speedY;
}

void PlayerObj3::FieldUpdate(PlayField& field) {
    if (state == kStateRising && field.MeetsObstacle(*this)) {
        // A ceiling: fire now and turn the rise into the way back down.
        state = kStateTop;
        SetQieHuanZhuangTai(kHitCeiling);
    }
    if (state == kStateTop) {
        state = kStateComingBack;
        PlayEffectIfSoundOn(kShotSound);
        const float x = positionX();
        const float y = positionY();
        field.Fire(BaseZD::kTypeBullet, x - kBulletSpawnOffset, y, -1, *this);
        field.Fire(BaseZD::kTypeBullet, x + kBulletSpawnOffset, y, 1, *this);
    } else if (state == kStateFalling && field.Land(*this, true)) {
        Landed();
    }
}

bool PlayerObj3::Launched(float speed) {
    return launchWhileIn({kStateFalling}, speed);
}
