#include "props/bullet.h"

#include "engine/engine.h"
#include "state/frames.h"

namespace {
constexpr int kBoxWidth = 60;
constexpr int kBoxHeight = 26;
constexpr float kSpeed = 3;
// A little past the screen's edges, so a bullet leaves the picture before it goes.
constexpr float kLeftLimit = -20;
constexpr float kRightLimit = 1300;
constexpr const char* kPicture = "zidan.png";
}  // namespace

void ZD2::PreloadPictures() {
    engine::textures().get(kPicture);
}

engine::Ref<ZD2> ZD2::create() {
    return engine::makeInitialized<ZD2>();
}

bool ZD2::init() {
    ShowWholePicture(*this, kPicture);
    zdType = kTypeBullet;
    canHit = true;
    isFinished = false;
    width = kBoxWidth;
    height = kBoxHeight;
    return true;
}

void ZD2::SetData(int facingValue, int owner) {
    BaseZD::SetData(facingValue, owner);
    setScaleX(static_cast<float>(facing));
    speed = facing == 1 ? kSpeed : -kSpeed;
}

void ZD2::MoveUpdate() {
    const float x = positionX() + speed;
    setPositionX(x);
    if (x > kRightLimit || x < kLeftLimit)
        isFinished = true;
}
