// Base of the projectiles, the tongue and the bullet: what the play field reads to step them
// and remove them once spent, and what each does to the pieces it meets.
#pragma once

#include "engine/sprite.h"

class PlayField;

class BaseZD : public engine::Sprite {
  public:
    // Values of `zdType`.
    static constexpr int kTypeTongue = 0;
    static constexpr int kTypeBullet = 1;

    // Called once, right after the projectile is placed: it points or flies right for facing 1
    // and left otherwise, and belongs to the piece with index `owner`, which it never meets.
    virtual void SetData(int facingValue, int owner);
    // Once per frame while it is not finished.
    virtual void MoveUpdate() {}
    // Right after MoveUpdate: what it meets on the field.
    virtual void FieldUpdate(PlayField& /*field*/) {}
    // Spent and about to be taken off the field: its last word to the pieces it concerns.
    virtual void Spent(PlayField& /*field*/) {}
    // Cuts it at x; only a tongue can be cut.
    virtual void DuanPos(float /*x*/) {}

    int facing = 0;
    float speed = 0;  // horizontal, in points per frame, signed
    int zdType = 0;
    bool isFinished = false;  // spent: the play field removes it
    int width = 0;            // bullet: box width; tongue: signed length from its origin, + right
    int height = 0;           // bullet: box height; tongue: height of the band it catches in
    int phase = 0;            // tongue: 1 extending, 2 retracting
    int ownerIndex = 0;
    int grabbedIndex = -1;  // tongue: index of the piece it caught, -1 none
    bool canHit = false;    // catch or hit detection still on
};
