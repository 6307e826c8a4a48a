// The jumping shooter: a player's piece on a spring that jumps straight up when touched, fires a
// bullet to each side at the top or where it meets a ceiling, and comes back down to where it
// started.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj3 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateRising = 1;
    // At the top: it fires in its field update of this frame, which moves it on to
    // kStateComingBack.
    static constexpr int kStateTop = 2;
    static constexpr int kStateComingBack = 3;
    static constexpr int kStateFalling = 6;
    // The switch that turns the rise into the way back down, as a ceiling does.
    static constexpr int kHitCeiling = 1;

    static engine::Ref<PlayerObj3> create();
    bool init() override;

    // While active: rises, comes back to its start height, slides after a tongue, or falls.
    void MoveUpdate() override;
    bool Launched(float speed) override;
    // At rest: jumps, with the spring's sound.
    void SetTouch() override;
    // Bumps and blasts leave it to what it was doing.
    void SetPengHit(float, float) override {}
    void BeiZhua(float x, float y) override;
    // Falls from where the tongue dropped it, no longer heading for its start height.
    void BeiFang() override;
    // With kHitCeiling: turns the rise into the way back down; other values are ignored.
    void SetQieHuanZhuangTai(int value) override;
    // Rising into an obstacle turns it back at once; at the top it fires; let go, it lands on an
    // obstacle merely below its centre.
    void FieldUpdate(PlayField& field) override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;
    float startY = 0;  // where the current jump began
};
