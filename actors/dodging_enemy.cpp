#include "actors/dodging_enemy.h"

#include "actors/frames.h"
#include "engine/action.h"
#include "state/sound.h"

namespace {
// From the top of a hop until it is down, only its middle can be met.
constexpr int kHopBoxSize = 40;
// After a hop it stays 2 points wider than at set-up, until a tongue or a landing resets it.
constexpr int kAfterHopBoxWidth = 142;
constexpr double kFrameSeconds = 0.1;
constexpr double kRestSeconds = 2.5;
constexpr float kHopSpeed = 6;
constexpr float kHopGravity = 0.1f;
constexpr float kHopEndSpeed = -6;
constexpr float kKnockUpSpeed = 8;
constexpr float kKnockAwaySpeed = 4;
constexpr float kFallGravity = 0.3f;
constexpr float kReleaseFallSpeed = -4;
constexpr const char* kHopSound = "direntiao.mp3";
}  // namespace

engine::Ref<PlayerObj6> PlayerObj6::create() {
    return engine::makeInitialized<PlayerObj6>();
}

bool PlayerObj6::init() {
    setUpActor("npc1-0.png", kKindDodgingEnemy);
    speedY = kHopSpeed;
    gravity = kHopGravity;
    speedX = 0;
    idleFrames = FrameList("npc1-%d.png", 0, 5);
    jumpFrames = FrameList("npc2-%d.png", 0, 5);
    runAction(engine::FrameAnimation::create(idleFrames, kFrameSeconds, true));
    ChangeStat(kPhaseStartRest);
    return true;
}

void PlayerObj6::ChangeStat(int phase) {
    if (phase == kPhaseStartRest) {
        runAction(engine::Sequence::create({
            engine::Wait::create(kRestSeconds),
            engine::CallBack::create([this] {
                PlayEffectIfSoundOn(kHopSound);
                isActive = true;
                state = kStateHopRising;
                stopAllActions();
                runAction(engine::FrameAnimation::create(jumpFrames, kFrameSeconds, true));
            }),
        }));
    } else if (phase == kPhaseBackToRest) {
        stopAllActions();
        runAction(engine::FrameAnimation::create(idleFrames, kFrameSeconds, true));
        ChangeStat(kPhaseStartRest);
    }
}

void PlayerObj6::MoveUpdate() {
    switch (state) {
        case kStateHopRising:
            flightMove(speedX, speedY, gravity);
            if (speedY <= 0) {
                state = kStateHopComingDown;
                width = kHopBoxSize;
                height = kHopBoxSize;
            }
            break;
        case kStateHopComingDown:
            // A hop ends by its speed, not on the ground: the play field never lands a hop.
            flightMove(speedX, speedY, gravity);
            if (speedY <= kHopEndSpeed) {
                restoreBox();
                width = kAfterHopBoxWidth;
                speedY = kHopSpeed;
                state = kStateRest;
                isActive = false;
                ChangeStat(kPhaseBackToRest);
            }
            break;
        case kStateKnocked:
            flightMove(speedX, speedY, gravity);
            if (speedY < 0)
                state = kStateFalling;
            break;
        case kStateFalling:
            flyingFall(speedX, speedY, gravity);
            break;
        case kStateCaught:
            setPositionX(positionX() + speedX);
            break;
        default:
            break;
    }
}

void PlayerObj6::SetPengHit(float x, float) {
    knockAwayFrom(x);
}

void PlayerObj6::BeiZiDanPeng(float x) {
    knockAwayFrom(x);
}

void PlayerObj6::knockAwayFrom(float x) {
    // The animation stops on the picture it shows; the box keeps its size until it lands.
    stopAllActions();
    isActive = true;
    speedY = kKnockUpSpeed;
    gravity = kFallGravity;
    state = kStateKnocked;
    speedX = positionX() > x ? kKnockAwaySpeed : -kKnockAwaySpeed;
}

void PlayerObj6::SetQieHuanZhuangTai(int value) {
    if (value != kLanded)
        return;
    restoreBox();
    speedY = kHopSpeed;
    gravity = kHopGravity;
    speedX = 0;
    ChangeStat(kPhaseBackToRest);
}

void PlayerObj6::BeiZhua(float x, float y) {
    stopAllActions();
    setPositionY(y);
    restoreBox();
    catchTowards(x, speedX);
}

void PlayerObj6::BeiFang() {
    restoreBox();
    speedY = kReleaseFallSpeed;
    speedX = 0;
    gravity = kFallGravity;
    state = kStateFalling;
    isActive = true;
}
