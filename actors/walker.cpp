/*
 * Moves the walker in two steps: MoveUpdate changes its position by state, and FieldUpdate then
 * settles what it meets there, which may change the state again. A touch or a switch starts the
 * walk, and lost ground turns it into a fall. walkState outlives the fall, so Landed can resume
 * the same direction, while a bump clears it and leaves the walker at rest.
 */
#include "actors/walker.h"

#include "actors/geometry.h"
#include "actors/play_field.h"
#include "engine/action.h"
#include "props/teleporter.h"
#include "state/frames.h"
#include "state/sound.h"

namespace {
constexpr double kIdleFrameSeconds = 0.2;
constexpr float kWalkSpeed = 5;
// Negative is downward, so a walker that has just begun to fall already passes the speed test in
// Spring::comingDown.
constexpr float kFallStartSpeed = -4;
constexpr float kGravity = 0.2f;
constexpr float kProbeDepth = 60;   // ground probes lie this far below the walker's centre
constexpr float kProbeSpread = 60;  // the second probe lies this far behind it
constexpr float kClearance = 2;     // gap left beside whatever the walker is placed next to
constexpr const char* kBumpSound = "pengzhuang.mp3";
constexpr const char* kDoorSound = "chuansong.mp3";
}  // namespace

engine::Ref<PlayerObj1> PlayerObj1::create() {
    return engine::makeInitialized<PlayerObj1>();
}

bool PlayerObj1::init() {
    setUpActor("player0.png", kKindWalker);
    walkState = kWalkNone;
    idleFrames = FrameList(pictures::kWalkerWalk);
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
            // Steps without looking; ground, pieces and doors are checked in FieldUpdate.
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
    // Turned round, it walks back the way it came at the next touch, since SetTouch goes by
    // facing. A facing of 0 stays 0.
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
    // Clears what is left of a fall's speed, as Landed comes through here to walk on.
    speedY = 0;
    isActive = true;
}

void PlayerObj1::Landed() {
    if (walkState == kWalkNone)
        BaseHitPlayerNPC::Landed();
    else
        SetQieHuanZhuangTai(walkState);
}

void PlayerObj1::FieldUpdate(PlayField& field) {
    // Read once, because BeiFang and SetPengHit change state further down while the checks still
    // go by the state the update began in.
    const int st = state;
    if (st != kStateWalkRight && st != kStateWalkLeft && st != kStateFalling)
        return;
    const float x = positionX();
    const float halfWidth = static_cast<float>(half(width));
    // Sets the walker level with the door, side -1 for left and 1 for right. With a door 100 wide
    // and a walker 120 wide the centres end 50 + 60 + 2 = 112 apart, so the boxes do not touch.
    auto besideDoor = [&](const ChuanSongSprite& door, float side) {
        setPosition(door.positionX() +
                        side * (static_cast<float>(half(door.width)) + halfWidth + kClearance),
                    door.positionY());
    };

    if (st == kStateFalling) {
        if (field.Land(*this, false))
            Landed();
        if (const BaseHitPlayerNPC* b = field.PieceMet(*this)) {
            PlayEffectIfSoundOn(kBumpSound);
            // Goes to the left of the piece whichever side it fell on: a 94-wide piece at 500 puts
            // a 120-wide walker at 500 - 47 - 60 - 2 = 391.
            setPositionX(b->positionX() - static_cast<float>(half(b->width)) - halfWidth -
                         kClearance);
            state = kStateFalling;
        }
        if (const ChuanSongSprite* exit = field.DoorAt(*this).exit)
            besideDoor(*exit, -1);
        return;
    }

    // The sign lets one formula serve both directions.
    const float ahead = st == kStateWalkRight ? 1.0f : -1.0f;
    const float y = positionY();
    // Walking right at (300, 190) it probes (300, 130) and (240, 130). The probe behind keeps it
    // walking while its centre is up to 60 points past the edge.
    if (!field.GroundAt({x, y - kProbeDepth}, {x - ahead * kProbeSpread, y - kProbeDepth}))
        BeiFang();

    if (engine::Ref<BaseHitPlayerNPC> b = field.PieceMet(*this)) {
        const float bx = b->positionX();
        const float nx = bx - ahead * (static_cast<float>(half(b->width)) + halfWidth + kClearance);
        // Only a piece ahead counts: walking left at 300, one at 200 gives -1 * -100 = 100 and is
        // hit, while one at 350 gives -50 and is passed over.
        if (ahead * (bx - x) > 0) {
            PlayEffectIfSoundOn(kBumpSound);
            setPositionX(nx);
            SetPengHit(0, 0);
            // Gets the walker's new x as the place the hit came from, so a piece knocked away from
            // that x moves off in the walking direction.
            b->SetPengHit(nx, 0);
        }
    }

    const PlayField::DoorMet door = field.DoorAt(*this);
    if (door.met) {
        PlayEffectIfSoundOn(kDoorSound);
        // Comes out on the far side of the exit in its walking direction, so its next steps lead
        // away from that door.
        if (door.exit)
            besideDoor(*door.exit, ahead);
    }
}

bool PlayerObj1::Launched(float speed) {
    return launchWhileIn({kStateFalling}, speed);
}
