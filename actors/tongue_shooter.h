// The tongue shooter: a player's piece that winds up when touched and shoots a tongue the way it
// faces, which the play field fires and reels in.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj2 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateWindUp = 1;
    // Wound up: the play field fires the tongue in this frame and moves it on to kStateTongueOut.
    static constexpr int kStateReady = 2;
    static constexpr int kStateTongueOut = 3;
    // The switch the play field sends once the shooter's tongue has been removed.
    static constexpr int kTongueBack = 99;

    static engine::Ref<PlayerObj2> create();
    bool init() override;

    // Never moves.
    void MoveUpdate() override {}
    // At rest: plays the wind-up, then asks to fire.
    void SetTouch() override;
    // Bumps and blasts leave it to what it was doing.
    void SetPengHit(float, float) override {}
    // With kTongueBack: rests at once and takes touches again a second later.
    void SetQieHuanZhuangTai(int value) override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;
    std::vector<engine::Ref<engine::SpriteFrame>> attackFrames;
};
