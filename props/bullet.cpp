/*
 * Flies a bullet across the field and spends it on the first piece it meets. MoveUpdate shifts it,
 * then FieldUpdate tests the box at the new position; either can set isFinished. SetData must run
 * before the first step, since speed is 0 until then.
 */
#include "props/bullet.h"

#include "actors/base_hit_player_npc.h"
#include "actors/geometry.h"
#include "actors/play_field.h"
#include "engine/engine.h"
#include "state/frames.h"
#include "state/sound.h"

namespace {
constexpr int kBoxWidth = 60;
constexpr int kBoxHeight = 26;
constexpr float kSpeed = 3;
// A little past the screen's edges, so a bullet leaves the picture before it goes.
constexpr float kLeftLimit = -20;
constexpr float kRightLimit = 1300;
constexpr const char* kPicture = "zidan.png";
constexpr const char* kHitSound = "zidanpeng.mp3";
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
    // The facing is itself the scale, so it must be 1 or -1; 0 would flatten the picture.
    setScaleX(static_cast<float>(facing));
    speed = facing == 1 ? kSpeed : -kSpeed;
}

void ZD2::MoveUpdate() {
    const float x = positionX() + speed;
    setPositionX(x);
    // At exactly 1300 it still flies; 1301 ends it.
    if (x > kRightLimit || x < kLeftLimit)
        isFinished = true;
}

void ZD2::FieldUpdate(PlayField& field) {
    const float zx = positionX();
    const float zy = positionY();
    const engine::Rect box = BoxAt(zx, zy, width, height);
    for (const engine::Ref<BaseHitPlayerNPC>& a : field.Pieces()) {
        if (a->isDead || a->index == ownerIndex)
            continue;
        if (!BoxOf(*a).intersects(box))
            continue;
        isFinished = true;
        PlayEffectIfSoundOn(kHitSound);
        field.ShowExplosion(zx, zy);
        a->BeiZiDanPeng(zx);
        // Stopping here limits a bullet to one piece, the earliest in Pieces() when several
        // overlap.
        return;
    }
}
