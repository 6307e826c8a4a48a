/*
 * Counts bullet hits down from two and changes the crate's look to match: cracked with one left,
 * hidden and dead with none.
 */
#include "actors/crate.h"

#include "engine/engine.h"
#include "state/frames.h"

namespace {
constexpr const char* kWholePicture = "xiangzi1.png";
constexpr const char* kCrackedPicture = "xiangzi2.png";
}  // namespace

// The returned textures are dropped; the calls are made for the loading alone.
void PlayerObj5::PreloadPictures() {
    engine::textures().get(kWholePicture);
    engine::textures().get(kCrackedPicture);
}

engine::Ref<PlayerObj5> PlayerObj5::create() {
    return engine::makeInitialized<PlayerObj5>();
}

bool PlayerObj5::init() {
    setUpActor(kWholePicture, kKindCrate);
    hitPoints = kHitPoints;
    return true;
}

void PlayerObj5::BeiZiDanPeng(float) {
    // Runs 2, 1, 0; a further hit would go below zero and match neither branch.
    --hitPoints;
    if (hitPoints == 1) {
        ShowPictureRegion(*this, kCrackedPicture,
                          {static_cast<float>(width), static_cast<float>(height)});
    } else if (hitPoints == 0) {
        isDead = true;
        setVisible(false);
    }
}
