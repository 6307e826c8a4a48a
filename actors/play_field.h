// What the play field does for the pieces and projectiles on it: the questions a piece asks
// about what it meets, landing it, firing projectiles, striking around it and showing a hit.
// A piece's or a projectile's own rule calls these from its FieldUpdate, which the play field
// runs once a frame.
#pragma once

#include <span>

#include "engine/geometry.h"
#include "engine/ref.h"

class BaseHitPlayerNPC;
class ChuanSongSprite;

class PlayField {
  public:
    // A door a piece has walked or fallen into.
    struct DoorMet {
        bool met = false;                       // its box meets a door's
        const ChuanSongSprite* exit = nullptr;  // the door it leads to, or null: it leads nowhere
    };

    // Every piece in level order, those out of play too; a piece's `index` is its position.
    virtual std::span<const engine::Ref<BaseHitPlayerNPC>> Pieces() const = 0;
    // Whether either point lies in an obstacle's box.
    virtual bool GroundAt(engine::Vec2 p1, engine::Vec2 p2) = 0;
    // The first piece in play, other than `piece`, whose box meets its box; null when none. The
    // piece found is told first (MetBy).
    virtual BaseHitPlayerNPC* PieceMet(BaseHitPlayerNPC& piece) = 0;
    // Whether the piece's box meets an obstacle's.
    virtual bool MeetsObstacle(BaseHitPlayerNPC& piece) = 0;
    // The first door whose box meets the piece's.
    virtual DoorMet DoorAt(BaseHitPlayerNPC& piece) = 0;
    // Puts a falling piece on the obstacle its box meets when that obstacle's centre lies more
    // than 60 points below the piece's centre (shallow: merely below). True when it landed; what
    // a landed piece does next is its own Landed.
    virtual bool Land(BaseHitPlayerNPC& piece, bool shallow) = 0;
    // A tongue or a bullet (BaseZD::kType...) at (x, y), pointing or flying right for facing 1
    // and left otherwise, belonging to the piece `owner` and never meeting it.
    virtual void Fire(int zdType, float x, float y, int facing, BaseHitPlayerNPC& owner) = 0;
    // Strikes from its centre every other piece in play whose centre lies within `reach` whole
    // points of it.
    virtual void StrikeAround(BaseHitPlayerNPC& source, int reach) = 0;
    // The short explosion shown where a bullet hits.
    virtual void ShowExplosion(float x, float y) = 0;

  protected:
    ~PlayField() = default;
};
