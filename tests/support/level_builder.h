// Writes a small level in a few lines: tiles, pieces, doors and the hand, as JSON files.
#pragma once

#include <string>

#include "actors/base_hit_player_npc.h"
#include "actors/geometry.h"
#include "actors/piece_kinds.h"
#include "props/hit_rect.h"
#include "support/pictures.h"

namespace testing_support {

// Piece-file types, as the level files name them.
enum PieceType {
    kWalkerPiece = BaseHitPlayerNPC::kKindWalker,
    kTonguePiece = BaseHitPlayerNPC::kKindTongueShooter,
    kJumperPiece = BaseHitPlayerNPC::kKindJumpingShooter,
    kBombPiece = BaseHitPlayerNPC::kKindBomb,
    kEnemyPiece = BaseHitPlayerNPC::kKindKnockedEnemy,
    kCratePiece = BaseHitPlayerNPC::kKindCrate,
    kDodgerPiece = BaseHitPlayerNPC::kKindDodgingEnemy,
    kHopperPiece = BaseHitPlayerNPC::kKindArmouredHopper,
    kHandPiece = kTutorialHandType,
    kDoorPiece = kDoorType,
};

// A piece-file type above `after` that places nothing: no row of the piece table, no hand, no
// door.
inline int NoSuchPieceType(int after = -1) {
    int type = after + 1;
    while (FindPieceKind(type) || type == kTutorialHandType || type == kDoorType)
        ++type;
    return type;
}

class LevelBuilder {
  public:
    LevelBuilder& Tile(int type, int x, int y) {
        Append(tiles_, "{\"type\":\"" + std::to_string(type) + "\",\"posx\":\"" +
                           std::to_string(x) + "\",\"posy\":\"" + std::to_string(y) + "\"}");
        return *this;
    }
    LevelBuilder& Piece(int type, int x, int y, int facing = 1) {
        Append(pieces_, "{\"type\":\"" + std::to_string(type) + "\",\"posx\":\"" +
                            std::to_string(x) + "\",\"posy\":\"" + std::to_string(y) +
                            "\",\"fangxiang\":\"" + std::to_string(facing) + "\"}");
        return *this;
    }
    // A piece of box `height` (a walker's by default) resting on a tile whose centre is at
    // `tileY`: its box sinks into the tile's obstacle as after a landing.
    static int RestingY(int tileY, int height = FindPieceKind(kWalkerPiece)->boxHeight) {
        return static_cast<int>(
            ::RestingY(static_cast<float>(tileY - HitRect::kBelowTile), HitRect::kHeight, height));
    }

    // Writes "guanka<number>.json" and "map<number>.json" into `dir`.
    void WriteTo(const TempDir& dir, int number) const {
        dir.write("guanka" + std::to_string(number) + ".json", "[" + pieces_ + "]");
        dir.write("map" + std::to_string(number) + ".json", "[" + tiles_ + "]");
    }

  private:
    static void Append(std::string& list, const std::string& item) {
        if (!list.empty())
            list += ",";
        list += item;
    }
    std::string pieces_;
    std::string tiles_;
};

}  // namespace testing_support
