/*
 * Builds boxes from centres and sizes and works out where one box rests on another; the overloads
 * for pieces, doors and obstacles pass their position and size on to one shared formula.
 */
#include "actors/geometry.h"

#include "actors/base_hit_player_npc.h"
#include "props/hit_rect.h"
#include "props/teleporter.h"

// With an odd size the extra point falls on the far side: width 233 at x 0 runs from -116 to 117.
engine::Rect BoxAt(float x, float y, int width, int height) {
    return {x - static_cast<float>(half(width)), y - static_cast<float>(half(height)),
            static_cast<float>(width), static_cast<float>(height)};
}

engine::Rect BoxOf(const BaseHitPlayerNPC& piece) {
    return BoxAt(piece.positionX(), piece.positionY(), piece.width, piece.height);
}

engine::Rect BoxOf(const ChuanSongSprite& door) {
    return BoxAt(door.positionX(), door.positionY(), door.width, door.height);
}

engine::Rect BoxOf(const HitRect& obstacle) {
    return BoxAt(obstacle.positionX(), obstacle.positionY(), obstacle.width, obstacle.height);
}

float RestingY(const HitRect& obstacle, int boxHeight) {
    return RestingY(obstacle.positionY(), obstacle.height, boxHeight);
}

// An obstacle 40 high at y 100 under a box 140 high gives 100 + 20 + 70 - 2 = 188; the box's lower
// edge is then 118, just under the obstacle's top at 120.
float RestingY(float obstacleY, int obstacleHeight, int boxHeight) {
    return obstacleY + static_cast<float>(half(obstacleHeight)) +
           static_cast<float>(half(boxHeight)) - static_cast<float>(kRestSink);
}
