// The geometry of the play field, shared by the play field's contact rules and the level
// checker: boxes centred on positions with integer sizes halved by dropping the fraction (edges
// that touch overlap), and the height at which a box rests on an obstacle.
#pragma once

#include "engine/geometry.h"

class BaseHitPlayerNPC;
class ChuanSongSprite;
class HitRect;

// Integer halving with the fraction dropped, as every box and placement uses.
constexpr int half(int n) {
    return n / 2;
}

// A resting box sinks this far into the obstacle under it, so that it keeps touching it.
constexpr int kRestSink = 2;

// The box `width` by `height` centred on (x, y).
engine::Rect BoxAt(float x, float y, int width, int height);
// The boxes of a piece, a door and an obstacle, at their positions.
engine::Rect BoxOf(const BaseHitPlayerNPC& piece);
engine::Rect BoxOf(const ChuanSongSprite& door);
engine::Rect BoxOf(const HitRect& obstacle);

// The y of the centre of a box `boxHeight` high resting on `obstacle`: where a landing puts a
// falling piece, and where a level places a piece that stands on it.
float RestingY(const HitRect& obstacle, int boxHeight);
// The same for an obstacle `obstacleHeight` high centred at height `obstacleY`.
float RestingY(float obstacleY, int obstacleHeight, int boxHeight);
