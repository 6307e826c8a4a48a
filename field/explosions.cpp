// The bomb's blast and the short-lived explosion effects.
#include <cmath>

#include "actors/base_hit_player_npc.h"
#include "field/game_layer.h"
#include "props/explosion.h"

namespace {
constexpr int kBlastReach = 179;  // whole points: anything closer than 180 is struck
constexpr int kEffectZ = 2;
}  // namespace

void GameLayer::PlayerBaoUpdate(BaseHitPlayerNPC* bomb) {
    constexpr int kBlasting = 2, kReleased = 3;
    if (bomb->state == kReleased) {
        if (LandOnObstacle(bomb)) {
            bomb->isActive = false;
            bomb->state = 0;
        }
    } else if (bomb->state == kBlasting) {
        ZanShiBaoPanDing(bomb);
    }
}

void GameLayer::ZanShiBaoPanDing(BaseHitPlayerNPC* bomb) {
    const float bx = bomb->positionX();
    const float by = bomb->positionY();
    for (size_t i = 0; i < playerVec.size(); ++i) {
        engine::Ref<BaseHitPlayerNPC> b = playerVec[i];
        if (b->isDead || b->index == bomb->index)
            continue;
        const float dx = b->positionX() - bx;
        const float dy = b->positionY() - by;
        if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) <= kBlastReach)
            b->SetPengHit(bx, by);
    }
}

void GameLayer::AddTeXiao(float x, float y) {
    engine::Ref<BaoZha> effect = BaoZha::create();
    if (!effect)
        return;
    effect->setPosition(x, y);
    addChild(effect, kEffectZ);
    teXiaoVec.push_back(effect);
}

void GameLayer::TeXiaoUpData() {
    for (size_t i = 0; i < teXiaoVec.size(); ++i) {
        if (!teXiaoVec[i]->isFinished)
            continue;
        teXiaoVec[i]->removeFromParent();
        teXiaoVec.erase(teXiaoVec.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}
