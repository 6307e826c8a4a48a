// The tongue shooter: a player's piece that winds up when touched and shoots a tongue the way it
// faces; it rests again once the tongue is back in.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj2 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateWindUp = 1;
    // Wound up: it fires its tongue in its next field update, which moves it on to
    // kStateTongueOut.
    static constexpr int kStateReady = 2;
    static constexpr int kStateTongueOut = 3;
    // The switch that does what TongueBack does.
    static constexpr int kTongueBack = 99;

    static engine::Ref<PlayerObj2> create();
    bool init() override;

    // Never moves.
    void MoveUpdate() override {}
    // At rest: plays the wind-up, then asks to fire.
    void SetTouch() override;
    // Bumps and blasts leave it to what it was doing.
    void SetPengHit(float, float) override {}
    // With kTongueBack, TongueBack; other values are ignored.
    void SetQieHuanZhuangTai(int value) override;
    // Wound up: fires the tongue from its front edge, once per wind-up.
    void FieldUpdate(PlayField& field) override;
    // Rests at once and takes touches again a second later.
    void TongueBack() override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;
    std::vector<engine::Ref<engine::SpriteFrame>> attackFrames;
};
