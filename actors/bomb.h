// The bomb: a player's piece that burns its fuse when touched, then blasts every piece near it
// for a second and is gone.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj0 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateFuse = 1;
    // Strikes every piece within kBlastReach in every frame of this state.
    static constexpr int kStateBlasting = 2;
    static constexpr int kStateFalling = 3;
    static constexpr int kStateGone = 999;
    // Whole points: anything closer than 180 is struck.
    static constexpr int kBlastReach = 179;

    static engine::Ref<PlayerObj0> create();
    bool init() override;

    // Runs whether or not the bomb is active: slides after a tongue or falls, else stays put.
    void MoveUpdate() override;
    bool Launched(float speed) override;
    // At rest: lights the fuse; a lit bomb runs its full course and can no longer be caught.
    void SetTouch() override;
    void BeiZhua(float x, float y) override;
    // Falls unlit; landed, it can be lit like a fresh one.
    void BeiFang() override;
    // Blasting: strikes around it. Falling: lands.
    void FieldUpdate(PlayField& field) override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;
    std::vector<engine::Ref<engine::SpriteFrame>> blastFrames;
    std::vector<engine::Ref<engine::SpriteFrame>> fuseFrames;
};
