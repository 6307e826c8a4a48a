// The knocked enemy: the plain enemy, which stands still until it is knocked, shot or caught.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj4 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateRising = 1;
    static constexpr int kStateComingDown = 2;
    static constexpr int kStateFalling = 3;
    static constexpr int kStateSliding = 88;

    static engine::Ref<PlayerObj4> create();
    bool init() override;

    // Runs whether or not the enemy is active; at rest it does nothing.
    void MoveUpdate() override;
    bool Launched(float speed) override;
    // Not touchable.
    void SetTouch() override {}
    // Knocked up and away from x, to the left when level with it.
    void SetPengHit(float x, float y) override;
    void BeiZhua(float x, float y) override;
    void BeiFang() override;
    // Takes no switch.
    void SetQieHuanZhuangTai(int) override {}
    // Slides away from the bullet, to the right when level with it, then falls.
    void BeiZiDanPeng(float x) override;
    // Coming down from a knock, or falling: lands.
    void FieldUpdate(PlayField& field) override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;
    int slideFrames = 0;
};
