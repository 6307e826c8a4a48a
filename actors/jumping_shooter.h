// The jumping shooter: a player's piece on a spring that jumps straight up when touched, has the
// play field fire a bullet to each side at the top, and comes back down to where it started.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj3 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateRising = 1;
    // At the top: the play field fires in this frame and moves it on to kStateComingBack.
    static constexpr int kStateTop = 2;
    static constexpr int kStateComingBack = 3;
    static constexpr int kStateFalling = 6;
    // The switch the play field sends when the rising shooter runs into an obstacle.
    static constexpr int kHitCeiling = 1;

    static engine::Ref<PlayerObj3> create();
    bool init() override;

    // While active: rises, comes back to its start height, slides after a tongue, or falls.
    void MoveUpdate() override;
    // At rest: jumps, with the spring's sound.
    void SetTouch() override;
    // Bumps and blasts leave it to what it was doing.
    void SetPengHit(float, float) override {}
    void BeiZhua(float x, float y) override;
    // Falls from where the tongue dropped it, no longer heading for its start height.
    void BeiFang() override;
    // With kHitCeiling: turns the rise into the way back down.
    void SetQieHuanZhuangTai(int value) override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;
    float startY = 0;  // where the current jump began
};
