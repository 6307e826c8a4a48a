/*
 * Takes a piece through a cycle: a touch starts the wind-up, its end marks the piece ready, the
 * next field update fires, and the tongue's return starts a rest. isActive stays true from the
 * touch to the end of the rest and blocks other touches, while state tells how far the cycle has
 * come.
 */
#include "actors/tongue_shooter.h"

#include "actors/geometry.h"
#include "actors/play_field.h"
#include "engine/action.h"
#include "props/projectile.h"
#include "state/frames.h"

namespace {
constexpr double kFrameSeconds = 0.2;
constexpr double kRestSeconds = 1.0;
}  // namespace

engine::Ref<PlayerObj2> PlayerObj2::create() {
    return engine::makeInitialized<PlayerObj2>();
}

bool PlayerObj2::init() {
    setUpActor("shetou0.png", kKindTongueShooter);
    idleFrames = FrameList(pictures::kTongueShooterIdle);
    attackFrames = FrameList(pictures::kTongueShooterWindUp);
    runAction(engine::FrameAnimation::create(idleFrames, kFrameSeconds, true));
    return true;
}

void PlayerObj2::SetTouch() {
    if (isActive)
        return;
    isActive = true;
    state = kStateWindUp;
    // Ends the looping idle animation, which would otherwise go on changing the picture during the
    // wind-up.
    stopAllActions();
    // Played once, so the last wind-up picture stays while the tongue is out.
    runAction(engine::Sequence::create({
        engine::FrameAnimation::create(attackFrames, kFrameSeconds, false),
        engine::CallBack::create([this] { state = kStateReady; }),
    }));
}

void PlayerObj2::FieldUpdate(PlayField& field) {
    if (state != kStateReady)
        return;
    // Moved on before firing, so later updates return above and one wind-up gives one tongue.
    state = kStateTongueOut;
    // With a width of 120 and x at 300, the tongue starts at 360 facing right and at 240
    // otherwise.
    const float front = static_cast<float>(half(width));
    field.Fire(BaseZD::kTypeTongue, positionX() + (facing == 1 ? front : -front), positionY(),
               facing, *this);
}

void PlayerObj2::SetQieHuanZhuangTai(int value) {
    if (value == kTongueBack)
        TongueBack();
}

void PlayerObj2::TongueBack() {
    // Also stops a rest timer left from an earlier call, which would clear isActive too soon.
    stopAllActions();
    state = kStateRest;
    runAction(engine::FrameAnimation::create(idleFrames, kFrameSeconds, true));
    // Busy a second longer, so a touch that lands as the tongue comes back does not fire again.
    runAction(engine::Sequence::create({
        engine::Wait::create(kRestSeconds),
        engine::CallBack::create([this] { isActive = false; }),
    }));
}
