/*
 * Sets up a door with a fixed 60 by 40 box and an endlessly looping animation; SetData then gives
 * it its number and direction.
 */
#include "props/teleporter.h"

#include "engine/action.h"
#include "state/frames.h"

namespace {
constexpr int kBoxWidth = 60;
constexpr int kBoxHeight = 40;
constexpr double kFrameSeconds = 0.2;
}  // namespace

engine::Ref<ChuanSongSprite> ChuanSongSprite::create() {
    return engine::makeInitialized<ChuanSongSprite>();
}

bool ChuanSongSprite::init() {
    ShowWholePicture(*this, "chuansong0.png");
    width = kBoxWidth;
    height = kBoxHeight;
    frames = FrameList(pictures::kTeleporterDoor);
    runAction(engine::FrameAnimation::create(frames, kFrameSeconds, true));
    return true;
}

void ChuanSongSprite::SetData(int doorNumber, int doorFacing) {
    number = doorNumber;
    facing = doorFacing;
    // Facing doubles as the scale: -1 mirrors, 0 would hide the door.
    setScaleX(static_cast<float>(doorFacing));
}
