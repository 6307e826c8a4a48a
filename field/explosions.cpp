// Strikes around a piece, as the bomb's blast does, and the short-lived explosion effects.
#include <cmath>

#include "actors/base_hit_player_npc.h"
#include "actors/bomb.h"
#include "field/game_layer.h"
#include "props/explosion.h"

namespace {
constexpr int kEffectZ = 2;
}  // namespace

void GameLayer::ZanShiBaoPanDing(BaseHitPlayerNPC* bomb) {
    StrikeAround(*bomb, PlayerObj0::kBlastReach);
}

void GameLayer::StrikeAround(BaseHitPlayerNPC& source, int reach) {
    const float sx = source.positionX();
    const float sy = source.positionY();
    for (size_t i = 0; i < playerVec.size(); ++i) {
        // The copied Ref keeps the piece alive while SetPengHit runs, and looping by index stays
        // valid if that call adds to playerVec.
        engine::Ref<BaseHitPlayerNPC> b = playerVec[i];
        if (b->isDead || b->index == source.index)
            continue;
        const float dx = b->positionX() - sx;
        const float dy = b->positionY() - sy;
        // The cast drops the fraction, so a distance of 100.9 still counts as within a reach of
        // 100.
        if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) <= reach)
            b->SetPengHit(sx, sy);
    }
}

void GameLayer::ShowExplosion(float x, float y) {
    AddTeXiao(x, y);
}

void GameLayer::AddTeXiao(float x, float y) {
    engine::Ref<BaoZha> effect = BaoZha::create();
    if (!effect)
        return;
    effect->setPosition(x, y);
    addChild(effect, kEffectZ);
    // The list holds the effect besides the scene, so TeXiaoUpData can see when it has finished.
    teXiaoVec.push_back(effect);
}

// Removes at most one finished effect a call. Returning right after the erase avoids going on with
// shifted places; another finished effect waits for the next frame.
void GameLayer::TeXiaoUpData() {
    for (size_t i = 0; i < teXiaoVec.size(); ++i) {
        if (!teXiaoVec[i]->isFinished)
            continue;
        teXiaoVec[i]->removeFromParent();
        teXiaoVec.erase(teXiaoVec.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}
