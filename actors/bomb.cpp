/*
 * Takes the bomb from rest through fuse and blast to its end, with a side path of being caught,
 * dropped and landed. SetTouch starts one action sequence whose callbacks change the state, and
 * FieldUpdate reads that state to strike or to land. MoveUpdate moves the bomb only while it is
 * caught or falling, so a lit bomb stays where it was touched.
 */
#include "actors/bomb.h"

#include "actors/play_field.h"
#include "engine/action.h"
#include "state/frames.h"
#include "state/sound.h"

namespace {
constexpr double kFrameSeconds = 0.2;
constexpr float kReleaseFallSpeed = -4;
constexpr float kGravity = 0.2f;
constexpr const char* kBlastSound = "baozha.mp3";
}  // namespace

engine::Ref<PlayerObj0> PlayerObj0::create() {
    return engine::makeInitialized<PlayerObj0>();
}

bool PlayerObj0::init() {
    setUpActor("bao0.png", kKindBomb);
    idleFrames = FrameList(pictures::kBombIdle);
    fuseFrames = FrameList(pictures::kBombFuse);
    blastFrames = FrameList(pictures::kBombBlast);
    // Loops on through a catch and a fall, as neither stops it; a landed bomb therefore needs no
    // new animation.
    runAction(engine::FrameAnimation::create(idleFrames, kFrameSeconds, true));
    return true;
}

void PlayerObj0::MoveUpdate() {
    switch (state) {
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

void PlayerObj0::SetTouch() {
    // Active covers caught, falling and already lit, so a second touch cannot start the sequence
    // twice.
    if (isActive)
        return;
    isActive = true;
    state = kStateFuse;
    grabbable = false;
    // Ends the idle loop, which would otherwise go on changing the picture under the fuse. It must
    // come before the new sequence, or it would cancel that too.
    stopAllActions();
    // The fuse and the blast are timed by their animations, so the look and the rules agree.
    runAction(engine::Sequence::create({
        engine::FrameAnimation::create(fuseFrames, kFrameSeconds, false),
        engine::CallBack::create([this] {
            PlayEffectIfSoundOn(kBlastSound);
            state = kStateBlasting;
        }),
        engine::FrameAnimation::create(blastFrames, kFrameSeconds, false),
        engine::CallBack::create([this] {
            // Leaving kStateBlasting is what stops the strikes in FieldUpdate.
            state = kStateGone;
            setVisible(false);
            isDead = true;  // stays active, so nothing can touch it again either
        }),
    }));
}

void PlayerObj0::BeiZhua(float x, float) {
    catchTowards(x);
}

void PlayerObj0::BeiFang() {
    startFalling(kStateFalling, kReleaseFallSpeed, kGravity);
}

void PlayerObj0::FieldUpdate(PlayField& field) {
    if (state == kStateFalling) {
        if (field.Land(*this, false))
            Landed();
    } else if (state == kStateBlasting) {
        field.StrikeAround(*this, kBlastReach);
    }
}

bool PlayerObj0::Launched(float speed) {
    return launchWhileIn({kStateFalling}, speed);
}
