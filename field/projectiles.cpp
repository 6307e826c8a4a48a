// Tongues and bullets on the field: firing, stepping, catching, hitting, and removal.
#include "actors/base_hit_player_npc.h"
#include "field/game_layer.h"
#include "props/bullet.h"
#include "props/projectile.h"
#include "props/tongue.h"
#include "state/sound.h"

namespace {
constexpr int kProjectileZ = 2;
}  // namespace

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
            if (zd->zdType == BaseZD::kTypeTongue && zd->canHit) {
                SheTouJianCe(zd.get());
            } else if (zd->zdType == BaseZD::kTypeBullet) {
                ZdJianCe(zd.get());
            }
            continue;
        }
        // The first spent projectile goes; the rest wait, unmoved, for the next frame.
        if (zd->zdType == BaseZD::kTypeTongue) {
            playerVec.at(static_cast<size_t>(zd->ownerIndex))->TongueBack();
            if (zd->grabbedIndex != -1) {
                playerVec.at(static_cast<size_t>(zd->grabbedIndex))->BeiFang();
            }
        }
        zd->removeFromParent();
        zdVec.erase(zdVec.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void GameLayer::SheTouJianCe(BaseZD* tongue) {
    const float zx = tongue->positionX();
    const float zy = tongue->positionY();
    const int band = tongue->height;
    // Every actor is tested, each against the tongue as cut so far, so the one whose centre
    // line the end reached first wins; only that one is caught, once the walk is over.
    engine::Ref<BaseHitPlayerNPC> caught;
    for (size_t i = 0; i < playerVec.size(); ++i) {
        engine::Ref<BaseHitPlayerNPC> a = playerVec[i];
        if (a->isDead || !a->grabbable || a->index == tongue->ownerIndex)
            continue;
        // Rebuilt for every actor: a reached actor shortens the tongue for those after it.
        const int len = tongue->width;
        const float bottom = zy - static_cast<float>(half(band));
        const engine::Rect reach =
            len > 0 ? engine::Rect{zx, bottom, static_cast<float>(len), static_cast<float>(band)}
                    : engine::Rect{zx + static_cast<float>(len), bottom, static_cast<float>(-len),
                                   static_cast<float>(band)};
        // The lower half of the actor, from its centre line on the tongue's side outward.
        const float ax = a->positionX();
        const float catchLeft = len > 0 ? ax : ax - static_cast<float>(2 * half(a->width));
        const engine::Rect body{catchLeft, a->positionY() - static_cast<float>(half(a->height)),
                                static_cast<float>(a->width), static_cast<float>(half(a->height))};
        if (!reach.intersects(body))
            continue;
        tongue->DuanPos(ax);
        caught = a;
    }
    if (!caught)
        return;
    tongue->grabbedIndex = caught->index;
    caught->BeiZhua(zx, zy);
    tongue->canHit = false;
}

void GameLayer::ZdJianCe(BaseZD* bullet) {
    const float zx = bullet->positionX();
    const float zy = bullet->positionY();
    const engine::Rect box = BoxAt(zx, zy, bullet->width, bullet->height);
    for (size_t i = 0; i < playerVec.size(); ++i) {
        engine::Ref<BaseHitPlayerNPC> a = playerVec[i];
        if (a->isDead || a->index == bullet->ownerIndex)
            continue;
        if (!BoxOf(*a).intersects(box))
            continue;
        bullet->isFinished = true;
        PlayEffectIfSoundOn("zidanpeng.mp3");
        AddTeXiao(zx, zy);
        a->BeiZiDanPeng(zx);
        return;
    }
}
