// The crate: a box that stands in the way of walkers, tongues and bullets until two bullets
// break it.
#pragma once

#include "actors/base_hit_player_npc.h"

class PlayerObj5 : public BaseHitPlayerNPC {
  public:
    static constexpr int kHitPoints = 2;

    static engine::Ref<PlayerObj5> create();
    // Reads the crate's pictures, whole and cracked, now (the play field does, while it is
    // built).
    static void PreloadPictures();
    bool init() override;

    // The first bullet cracks it, the second takes it out of play; x is not used.
    void BeiZiDanPeng(float x) override;

    int hitPoints = 0;  // bullet hits it can still take
};
