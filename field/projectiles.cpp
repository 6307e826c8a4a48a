// Tongues and bullets on the field: firing, stepping and removal; what each meets is its own.
#include "actors/base_hit_player_npc.h"
#include "field/game_layer.h"
#include "props/bullet.h"
#include "props/projectile.h"
#include "props/tongue.h"

namespace {
constexpr int kProjectileZ = 2;
}  // namespace

// A type that matches neither constant leaves `zd` null, and the call then adds nothing.
void GameLayer::AddZD(int type, float x, float y, int facing, int ownerIndex) {
    engine::Ref<BaseZD> zd;
    if (type == BaseZD::kTypeTongue) {
        zd = ZD1::create();
    } else if (type == BaseZD::kTypeBullet) {
        zd = ZD2::create();
    }
    if (!zd)
        return;
    zd->setPosition(x, y);
    zd->SetData(facing, ownerIndex);
    addChild(zd, kProjectileZ);
    // Each projectile is held twice, as a child for drawing and here for stepping, so removal has
    // to undo both.
    zdVec.push_back(zd);
}

void GameLayer::Fire(int zdType, float x, float y, int facing, BaseHitPlayerNPC& owner) {
    AddZD(zdType, x, y, facing, owner.index);
}

void GameLayer::ZDVecUpdate() {
    for (size_t i = 0; i < zdVec.size(); ++i) {
        engine::Ref<BaseZD> zd = zdVec[i];
        if (!zd->isFinished) {
            zd->MoveUpdate();
            zd->FieldUpdate(*this);
            continue;
        }
        // The first spent projectile goes; the rest wait, unmoved, for the next frame.
        zd->Spent(*this);
        zd->removeFromParent();
        zdVec.erase(zdVec.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}
