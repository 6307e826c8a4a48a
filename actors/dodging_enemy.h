// The dodging enemy: hops straight up and down on a timer, small while it comes down, and is
// knocked away in an arc by bumps, blasts and bullets.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj6 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateHopRising = 1;
    static constexpr int kStateHopComingDown = 2;
    static constexpr int kStateKnocked = 3;
    static constexpr int kStateFalling = 4;
    // The switch that starts its rest anew, as a landing does.
    static constexpr int kLanded = 1;
    // Phases of ChangeStat.
    static constexpr int kPhaseStartRest = 0;
    static constexpr int kPhaseBackToRest = 1;

    static engine::Ref<PlayerObj6> create();
    bool init() override;

    // kPhaseStartRest: the next hop comes 2.5 s from now. kPhaseBackToRest: the resting
    // animation, then kPhaseStartRest. Other phases do nothing.
    void ChangeStat(int phase);

    // Runs whether or not the enemy is active; at rest it does nothing.
    void MoveUpdate() override;
    bool Launched(float speed) override;
    // Knocked up and away from x, to the left when level with it; the pending hop is cancelled.
    void SetPengHit(float x, float y) override;
    // Pulled level with the tongue at once, even in mid-hop.
    void BeiZhua(float x, float y) override;
    // Falls straight down.
    void BeiFang() override;
    // With kLanded: full size again, its resting animation, the next hop 2.5 s away; other
    // values are ignored.
    void SetQieHuanZhuangTai(int value) override;
    // Knocked as by a bump from x.
    void BeiZiDanPeng(float x) override;
    // Falling: lands.
    void FieldUpdate(PlayField& field) override;
    // At rest, full size again, the next hop 2.5 s away.
    void Landed() override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;
    std::vector<engine::Ref<engine::SpriteFrame>> jumpFrames;

  private:
    // Bumps, blasts and bullets alike: an arc away from x, the pending hop cancelled.
    void flyOffFrom(float x);
};
