// The spring: a still piece standing on a tile that sends whatever comes down on it straight
// back up. Bumps, blasts, bullets and tongues leave it where it is.
#pragma once

#include <vector>

#include "actors/base_hit_player_npc.h"
#include "engine/sprite_frame_cache.h"

class Spring : public BaseHitPlayerNPC {
  public:
    // Its piece-file type and `kind`.
    static constexpr int kKind = 9;
    // The upward speed a launch gives, in points per frame.
    static constexpr float kLaunchSpeed = 11;

    static engine::Ref<Spring> create();
    bool init() override;

    // Launches each falling piece that has come down on its top this frame.
    void FieldUpdate(PlayField& field) override;
    // A walker's fall is decided by the walker as soon as it meets a piece, so the spring
    // launches it from here, before the walker puts itself beside it.
    void MetBy(BaseHitPlayerNPC& mover) override;

  private:
    // Whether `other` is falling onto the spring: moving down, its box meeting the spring's,
    // its bottom above the spring's middle.
    bool comingDown(const BaseHitPlayerNPC& other) const;
    void launch(BaseHitPlayerNPC& other);

    std::vector<engine::Ref<engine::SpriteFrame>> launchFrames;
};
