// The armoured hopper: an enemy that hops on a timer and sheds or dons its armour at the top of
// each hop; only while bare can a bump or a blast knock it away.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"

class PlayerObj7 : public BaseHitPlayerNPC {
  public:
    static constexpr int kStateHopRising = 1;
    static constexpr int kStateHopComingDown = 2;
    static constexpr int kStateKnocked = 3;
    // Phases of ChangeStat.
    static constexpr int kPhaseHop = 1;
    static constexpr int kPhaseBare = 2;
    static constexpr int kPhaseRest = 3;
    static constexpr int kPhaseArmoured = 4;

    static engine::Ref<PlayerObj7> create();
    bool init() override;

    // kPhaseHop starts a hop; kPhaseBare and kPhaseArmoured change the look; kPhaseRest starts
    // the 3 s wait before the next hop. Other phases do nothing.
    void ChangeStat(int phase);

    // Runs whether or not the hopper is active; at rest it does nothing.
    void MoveUpdate() override;
    bool Launched(float speed) override;
    // Ignored while armoured; bare, it is knocked up and away from x, to the left when level,
    // and never lands again.
    void SetPengHit(float x, float y) override;

    std::vector<engine::Ref<engine::SpriteFrame>> idleFrames;  // the bare look
    bool isArmoured = false;
};
