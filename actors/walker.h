// The walker: the player's main piece, which walks the way it faces once touched, falls off
// the end of a platform, bumps into pieces and goes through doors.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj1 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateWalkRight = 1;
    static constexpr int kStateWalkLeft = 2;
    static constexpr int kStateFalling = 3;
    // Values of walkState: the walking state it resumes after a landing, or none.
    static constexpr int kWalkNone = kStateRest;
    static constexpr int kWalkRight = kStateWalkRight;
    static constexpr int kWalkLeft = kStateWalkLeft;

    static engine::Ref<PlayerObj1> create();
    bool init() override;

    // While active: walks, slides after a tongue, or falls and leaves play below the screen.
    void MoveUpdate() override;
    bool Launched(float speed) override;
    // At rest: starts walking the way it faces.
    void SetTouch() override;
    // Ran into something or is in a blast: stops where it is and turns around.
    void SetPengHit(float x, float y) override;
    void BeiZhua(float x, float y) override;
    // Starts to fall, keeping walkState for the landing.
    void BeiFang() override;
    // Walks on: 1 right, 2 left; other values are ignored.
    void SetQieHuanZhuangTai(int value) override;
    // Walking: loses its ground, bumps into a piece ahead, goes through a door. Falling: lands,
    // is pushed off a piece, falls through a door.
    void FieldUpdate(PlayField& field) override;
    // Walks on the way it walked before it fell, or rests when it was not walking.
    void Landed() override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;
};
