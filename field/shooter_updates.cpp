// The moments where the play field acts for shooters and enemies: firing and landing.
#include "actors/base_hit_player_npc.h"
#include "field/game_layer.h"
#include "state/sound.h"

namespace {

enum ProjectileType { kTongue = 0, kBullet = 1 };
constexpr float kBulletSpawnOffset = 70;  // bullets start this far left and right of the jumper

}  // namespace

void GameLayer::PlayerSheTouUpdate(BaseHitPlayerNPC* shooter) {
    constexpr int kWoundUp = 2, kTongueOut = 3;
    if (shooter->state != kWoundUp)
        return;
    shooter->state = kTongueOut;
    const float front = static_cast<float>(half(shooter->width));
    const float x = shooter->positionX() + (shooter->facing == 1 ? front : -front);
    AddZD(kTongue, x, shooter->positionY(), shooter->facing, shooter->index);
}

void GameLayer::PlayerThedUpdate(BaseHitPlayerNPC* jumper) {
    constexpr int kRising = 1, kTop = 2, kComingDown = 3, kReleased = 6;
    if (jumper->state == kRising && PlayrHitObjRect(jumper) != -1) {
        // A ceiling: fire now and turn the rise into a fall.
        jumper->state = kTop;
        jumper->SetQieHuanZhuangTai(1);
    }
    if (jumper->state == kTop) {
        jumper->state = kComingDown;
        PlayEffectIfSoundOn("fashezidan.mp3");
        const float x = jumper->positionX();
        const float y = jumper->positionY();
        AddZD(kBullet, x - kBulletSpawnOffset, y, -1, jumper->index);
        AddZD(kBullet, x + kBulletSpawnOffset, y, 1, jumper->index);
    } else if (jumper->state == kReleased && LandOnObstacle(jumper, true)) {
        jumper->isActive = false;
        jumper->state = 0;
    }
}

void GameLayer::NPC4Update(BaseHitPlayerNPC* enemy) {
    constexpr int kComingDown = 2, kFalling = 3;
    if (enemy->state != kComingDown && enemy->state != kFalling)
        return;
    if (LandOnObstacle(enemy)) {
        enemy->isActive = false;
        enemy->state = 0;
    }
}

void GameLayer::ShanBiNPCUpdate(BaseHitPlayerNPC* enemy) {
    constexpr int kFalling = 4;
    if (enemy->state != kFalling || !LandOnObstacle(enemy))
        return;
    enemy->isActive = false;
    enemy->state = 0;
    enemy->SetQieHuanZhuangTai(1);  // restart its resting cycle
}
