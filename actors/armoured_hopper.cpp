/*
 * Alternates rests and hops, swapping the look and the armour flag at the top of each hop.
 * ChangeStat starts the rest timer, the hop or a change of picture; MoveUpdate moves the piece by
 * its state and calls ChangeStat at the top and at the end of a hop. A hit taken while bare ends
 * this cycle for good, since nothing leads from kStateKnocked back to rest.
 */
#include "actors/armoured_hopper.h"

#include "engine/action.h"
#include "state/frames.h"

namespace {
constexpr const char* kArmouredPicture = "npc3-0.png";
constexpr engine::Size kArmouredRegion{233, 124};
constexpr double kBareFrameSeconds = 0.2;
constexpr double kRestSeconds = 3.0;
constexpr float kHopSpeed = 5;
constexpr float kHopGravity = 0.2f;
constexpr float kHopEndSpeed = -5;
}  // namespace

engine::Ref<PlayerObj7> PlayerObj7::create() {
    return engine::makeInitialized<PlayerObj7>();
}

bool PlayerObj7::init() {
    setUpActor(kArmouredPicture, kKindArmouredHopper);
    isArmoured = true;
    speedY = kHopSpeed;
    gravity = kHopGravity;
    idleFrames = FrameList(pictures::kEnemyRest);
    ChangeStat(kPhaseRest);
    return true;
}

void PlayerObj7::ChangeStat(int phase) {
    switch (phase) {
        case kPhaseHop:
            state = kStateHopRising;
            speedY = kHopSpeed;
            gravity = kHopGravity;
            isActive = true;
            break;
        case kPhaseBare:
            // Nothing else runs at the top of a hop: the rest timer starts only once it is down.
            runAction(engine::FrameAnimation::create(idleFrames, kBareFrameSeconds, true));
            break;
        case kPhaseRest:
            runAction(engine::Sequence::create({
                engine::Wait::create(kRestSeconds),
                engine::CallBack::create([this] { ChangeStat(kPhaseHop); }),
            }));
            break;
        case kPhaseArmoured:
            // The bare animation still loops from the hop before and would draw over the armoured
            // picture. No rest timer is lost here, because its callback is what started this hop.
            stopAllActions();
            ShowPictureRegion(*this, kArmouredPicture, kArmouredRegion);
            break;
        default:
            break;
    }
}

void PlayerObj7::MoveUpdate() {
    switch (state) {
        case kStateHopRising:
            verticalMove();
            // From speed 5 with gravity 0.2 the rise takes about 25 frames, and the way down to -5
            // about as many.
            if (speedY <= 0) {
                state = kStateHopComingDown;
                // The flag flips before the phase is picked: the first hop starts armoured, so its
                // top gives false and kPhaseBare; the second gives true and kPhaseArmoured.
                isArmoured = !isArmoured;
                ChangeStat(isArmoured ? kPhaseArmoured : kPhaseBare);
            }
            break;
        case kStateHopComingDown:
            // A hop ends by its speed, not on the ground: this enemy never lands.
            verticalMove();
            if (speedY <= kHopEndSpeed) {
                state = kStateRest;
                isActive = false;
                ChangeStat(kPhaseRest);
            }
            break;
        case kStateKnocked:
            flyingFall();
            break;
        default:
            break;
    }
}

void PlayerObj7::SetPengHit(float x, float) {
    if (isArmoured)
        return;
    // Cancels a pending hop; the bare animation stops on the picture it shows.
    stopAllActions();
    knockAwayFrom(x, kStateKnocked);
}

bool PlayerObj7::Launched(float speed) {
    return launchWhileIn({kStateKnocked}, speed);
}
