// The walker: the player's main piece, which walks the way it faces once touched.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj1 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateWalkRight = 1;
    static constexpr int kStateWalkLeft = 2;
    static constexpr int kStateFalling = 3;
    // Values of walkState, which the play field hands back through SetQieHuanZhuangTai.
    static constexpr int kWalkNone = 0;
    static constexpr int kWalkRight = 1;
    static constexpr int kWalkLeft = 2;

    static engine::Ref<PlayerObj1> create();
    bool init() override;

    // While active: walks, slides after a tongue, or falls and leaves play below the screen.
    void MoveUpdate() override;
    // At rest: starts walking the way it faces.
    void SetTouch() override;
    // Ran into something or is in a blast: stops where it is and turns around.
    void SetPengHit(float x, float y) override;
    void BeiZhua(float x, float y) override;
    // Starts to fall, keeping walkState for the landing.
    void BeiFang() override;
    // Walks on after a landing: 1 right, 2 left.
    void SetQieHuanZhuangTai(int value) override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;
};
