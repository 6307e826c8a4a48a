/*
 * Launches falling pieces from two places, the spring's own field update and the moment another
 * piece's check meets it. Both go through comingDown and then launch, where sound and animation
 * follow only if the piece accepts the launch.
 */
#include "actors/spring.h"

#include "actors/geometry.h"
#include "actors/play_field.h"
#include "engine/action.h"
#include "state/frames.h"
#include "state/sound.h"

namespace {
constexpr double kFrameSeconds = 0.05;
constexpr const char* kRestPicture = "spring0.png";
constexpr const char* kLaunchSound = "launch.mp3";
}  // namespace

engine::Ref<Spring> Spring::create() {
    return engine::makeInitialized<Spring>();
}

bool Spring::init() {
    setUpActor(kRestPicture, kKind);
    grabbable = false;
    wantsFieldUpdate = true;
    launchFrames = FrameList(pictures::kSpringLaunch);
    return true;
}

void Spring::FieldUpdate(PlayField& field) {
    for (const engine::Ref<BaseHitPlayerNPC>& other : field.Pieces()) {
        if (other.get() != this && comingDown(*other))
            launch(*other);
    }
}

void Spring::MetBy(BaseHitPlayerNPC& mover) {
    if (comingDown(mover))
        launch(mover);
}

// A 120-high piece centred 65 above the spring has its bottom 5 above the spring's centre and
// passes the height test; at 60 it is level and fails.
bool Spring::comingDown(const BaseHitPlayerNPC& other) const {
    if (other.isDead || !other.isActive || other.speedY >= 0)
        return false;
    const float bottom = other.positionY() - static_cast<float>(half(other.height));
    return bottom > positionY() && BoxOf(other).intersects(BoxOf(*this));
}

void Spring::launch(BaseHitPlayerNPC& other) {
    if (!other.Launched(kLaunchSpeed))
        return;
    PlayEffectIfSoundOn(kLaunchSound);
    // Ends a launch animation still running, so the new one plays alone.
    stopAllActions();
    runAction(engine::FrameAnimation::create(launchFrames, kFrameSeconds, false));
}
