/*
 * Keeps one constant row for each kind of piece that places an actor, and finds rows by type. A
 * row joins plain facts, such as camp and box size, to a pointer to the factory of its class, so a
 * caller can read about a kind without building it and build it from the same row.
 */
#include "actors/piece_kinds.h"

#include <algorithm>
#include <array>

#include "actors/armoured_hopper.h"
#include "actors/base_hit_player_npc.h"
#include "actors/bomb.h"
#include "actors/crate.h"
#include "actors/dodging_enemy.h"
#include "actors/jumping_shooter.h"
#include "actors/knocked_enemy.h"
#include "actors/tongue_shooter.h"
#include "actors/walker.h"

namespace {

using Actor = BaseHitPlayerNPC;

// Each create returns a Ref to its own class, so a pointer to it would not fit the factory column.
// This wrapper converts the result to a Ref to the base and gives the rows one signature.
template <class T>
engine::Ref<Actor> Make() {
    return T::create();
}

// clang-format off
const std::array kKinds = {
//            type                         class         name               camp                box       touch  timer  factory            pictures of play
    PieceKind{Actor::kKindWalker,          "PlayerObj1", "walker",          Actor::kCampFriend, 120, 120, true,  false, &Make<PlayerObj1>, nullptr},
    PieceKind{Actor::kKindTongueShooter,   "PlayerObj2", "tongue shooter",  Actor::kCampFriend, 120, 120, true,  false, &Make<PlayerObj2>, nullptr},
    PieceKind{Actor::kKindJumpingShooter,  "PlayerObj3", "jumping shooter", Actor::kCampFriend, 120, 120, true,  false, &Make<PlayerObj3>, nullptr},
    PieceKind{Actor::kKindBomb,            "PlayerObj0", "bomb",            Actor::kCampFriend, 120, 120, true,  false, &Make<PlayerObj0>, nullptr},
    PieceKind{Actor::kKindKnockedEnemy,    "PlayerObj4", "enemy",           Actor::kCampEnemy,  140, 124, false, false, &Make<PlayerObj4>, nullptr},
    PieceKind{Actor::kKindCrate,           "PlayerObj5", "crate",           Actor::kCampFriend,  94,  92, false, false, &Make<PlayerObj5>, &PlayerObj5::PreloadPictures},
    PieceKind{Actor::kKindDodgingEnemy,    "PlayerObj6", "dodging enemy",   Actor::kCampEnemy,  140, 124, false, true,  &Make<PlayerObj6>, nullptr},
    PieceKind{Actor::kKindArmouredHopper,  "PlayerObj7", "armoured hopper", Actor::kCampEnemy,  140, 124, false, true,  &Make<PlayerObj7>, nullptr},
};
// clang-format on

}  // namespace

// The span views the static table, so it stays valid after the call.
std::span<const PieceKind> PieceKinds() {
    return kKinds;
}

// Returns the first match, so a second row of the same type would never be found. The door's type
// 99 has no row and gives null, which callers must check for.
const PieceKind* FindPieceKind(int type) {
    const auto row = std::find_if(kKinds.begin(), kKinds.end(),
                                  [type](const PieceKind& k) { return k.type == type; });
    return row == kKinds.end() ? nullptr : &*row;
}
