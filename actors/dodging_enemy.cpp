/*
 * Runs a timed hop and, apart from it, the flights caused by hits and tongues. A rest timer
 * started by ChangeStat begins each hop, and MoveUpdate ends it and asks for the next rest. Knocks
 * and catches cancel that timer; the way back to hopping is then a landing, which FieldUpdate
 * detects and Landed turns into a fresh rest.
 */
#include "actors/dodging_enemy.h"

#include "actors/play_field.h"
#include "engine/action.h"
#include "state/frames.h"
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
    idleFrames = FrameList(pictures::kEnemyRest);
    jumpFrames = FrameList(pictures::kEnemyHop);
    runAction(engine::FrameAnimation::create(idleFrames, kFrameSeconds, true));
    // This phase stops no actions, so the timer runs beside the resting animation started just
    // above.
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
                // Ends the resting loop before the hop animation starts; the sequence calling this
                // has no steps left to lose.
                stopAllActions();
                runAction(engine::FrameAnimation::create(jumpFrames, kFrameSeconds, true));
            }),
        }));
    } else if (phase == kPhaseBackToRest) {
        // Must come first, as it would also cancel the animation and the timer started below.
        stopAllActions();
        runAction(engine::FrameAnimation::create(idleFrames, kFrameSeconds, true));
        ChangeStat(kPhaseStartRest);
    }
}

void PlayerObj6::MoveUpdate() {
    switch (state) {
        case kStateHopRising:
            // The hop goes straight up only because speedX is 0 here: set-up, release and landing
            // all clear it. From speed 6 with gravity 0.1 the rise takes about 60 frames.
            flightMove();
            if (speedY <= 0) {
                state = kStateHopComingDown;
                width = kHopBoxSize;
                height = kHopBoxSize;
            }
            break;
        case kStateHopComingDown:
            // A hop ends by its speed, not on the ground: a hop never lands.
            flightMove();
            if (speedY <= kHopEndSpeed) {
                restoreBox();
                // Has to follow restoreBox, which sets the width as well and would undo it.
                width = kAfterHopBoxWidth;
                // The timer's callback does not set a speed, so the next hop's must be ready here.
                // Gravity is still the hop's own.
                speedY = kHopSpeed;
                state = kStateRest;
                isActive = false;
                ChangeStat(kPhaseBackToRest);
            }
            break;
        case kStateKnocked:
            flightMove();
            // Landing is tested only in kStateFalling, so a knocked enemy passes up through
            // obstacles and can land once it has turned downwards.
            if (speedY < 0)
                state = kStateFalling;
            break;
        case kStateFalling:
            flyingFall();
            break;
        case kStateCaught:
            caughtStep();
            break;
        default:
            break;
    }
}

void PlayerObj6::SetPengHit(float x, float) {
    flyOffFrom(x);
}

void PlayerObj6::BeiZiDanPeng(float x) {
    flyOffFrom(x);
}

void PlayerObj6::flyOffFrom(float x) {
    // The animation stops on the picture it shows; the box keeps its size until it lands.
    stopAllActions();
    knockAwayFrom(x, kStateKnocked);
}

void PlayerObj6::SetQieHuanZhuangTai(int value) {
    if (value != kLanded)
        return;
    restoreBox();
    // A knock or a release leaves gravity at 0.3 and a falling speed; without these resets the
    // next hop would start with them.
    speedY = kHopSpeed;
    gravity = kHopGravity;
    speedX = 0;
    ChangeStat(kPhaseBackToRest);
}

void PlayerObj6::BeiZhua(float x, float y) {
    // A rest timer left running would fire during the slide and turn it into a hop.
    stopAllActions();
    setPositionY(y);
    restoreBox();
    catchTowards(x);
}

void PlayerObj6::BeiFang() {
    restoreBox();
    // The fall uses flyingFall, which also moves sideways, so the slide's speed of 8 would
    // otherwise carry on into it.
    speedX = 0;
    startFalling(kStateFalling, kReleaseFallSpeed, kFallGravity);
}

void PlayerObj6::FieldUpdate(PlayField& field) {
    if (state == kStateFalling && field.Land(*this, false))
        Landed();
}

void PlayerObj6::Landed() {
    // The base puts the piece at rest first; the switch then restores box, hop speeds, animation
    // and timer.
    BaseHitPlayerNPC::Landed();
    SetQieHuanZhuangTai(kLanded);
}

bool PlayerObj6::Launched(float speed) {
    return launchWhileIn({kStateFalling}, speed);
}
