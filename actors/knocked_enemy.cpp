/*
 * Stays still until something hits or catches it, then moves by state until it lands or drops out
 * of play. A knock rises and comes down in an arc, a bullet causes a short level slide that ends
 * in a fall, and a released enemy falls straight down. FieldUpdate lands both kinds of fall, after
 * which the enemy rests and can be hit again.
 */
#include "actors/knocked_enemy.h"

#include "actors/play_field.h"
#include "engine/action.h"
#include "state/frames.h"

namespace {
constexpr double kIdleFrameSeconds = 0.2;
constexpr float kGravity = 0.3f;
// Set up already as a knock would set it.
constexpr float kKnockUpSpeed = 8;
constexpr float kSlideSpeed = 5;
constexpr int kSlideFrames = 10;
constexpr float kSlideEndFallSpeed = -4;
constexpr float kReleaseFallSpeed = -5;
}  // namespace

engine::Ref<PlayerObj4> PlayerObj4::create() {
    return engine::makeInitialized<PlayerObj4>();
}

bool PlayerObj4::init() {
    setUpActor("npc1-0.png", kKindKnockedEnemy);
    speedY = kKnockUpSpeed;
    gravity = kGravity;
    idleFrames = FrameList(pictures::kEnemyRest);
    // Plays for the enemy's whole life.
    runAction(engine::FrameAnimation::create(idleFrames, kIdleFrameSeconds, true));
    return true;
}

void PlayerObj4::MoveUpdate() {
    switch (state) {
        case kStateRising:
            // Passes up through obstacles: only the way down can be landed.
            flightMove();
            // A knock starts at speed 8 and loses 0.3 a frame, so the 27th move leaves -0.1 and
            // the way down begins.
            if (speedY < 0)
                state = kStateComingDown;
            break;
        case kStateComingDown:
            flyingFall();
            break;
        case kStateFalling:
            // Moves only vertically, so the speedX left over from a slide or a catch has no effect
            // here.
            fallStep();
            break;
        case kStateCaught:
            caughtStep();
            break;
        case kStateSliding:
            // The slide ignores the ground; only the fall that follows lands.
            setPositionX(positionX() + speedX);
            // The move comes before the count, so 10 frames at speed 5 carry it 50 points.
            if (--slideFrames <= 0) {
                // Gravity needs no setting: set-up, knock and release all use 0.3.
                speedY = kSlideEndFallSpeed;
                state = kStateFalling;
            }
            break;
        default:
            break;
    }
}

void PlayerObj4::SetPengHit(float x, float) {
    knockAwayFrom(x, kStateRising);
}

void PlayerObj4::BeiZhua(float x, float) {
    catchTowards(x);
}

void PlayerObj4::BeiFang() {
    startFalling(kStateFalling, kReleaseFallSpeed, kGravity);
}

void PlayerObj4::BeiZiDanPeng(float x) {
    isActive = true;
    state = kStateSliding;
    // Another bullet during a slide starts the full count again.
    slideFrames = kSlideFrames;
    // When level with x it slides right, whereas a knock sends it left.
    speedX = positionX() < x ? -kSlideSpeed : kSlideSpeed;
}

void PlayerObj4::FieldUpdate(PlayField& field) {
    if ((state == kStateComingDown || state == kStateFalling) && field.Land(*this, false))
        Landed();
}

bool PlayerObj4::Launched(float speed) {
    // Launched while in kStateComingDown it keeps its sideways speed; in kStateFalling it goes
    // straight up. Neither changes state, so it can still land.
    return launchWhileIn({kStateComingDown, kStateFalling}, speed);
}
