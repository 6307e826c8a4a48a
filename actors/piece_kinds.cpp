/*
 * Holds a fixed table that ties each piece type to its link code, names, camp, collision box,
 * flags and factory, and answers look-ups in it. PieceKinds gives the whole table and
 * FindPieceKind a single row. Both point into the same constant array, so callers own nothing and
 * the rows stay valid while the program runs. A piece is built only when a caller runs a row's
 * create pointer.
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
#include "actors/spring.h"
#include "actors/tongue_shooter.h"
#include "actors/walker.h"

namespace {

using Actor = BaseHitPlayerNPC;

// Gives every factory the signature that PieceKind::create needs: a pointer to a function
// returning Ref<PlayerObj1> does not convert to one returning Ref<BaseHitPlayerNPC>, though the
// returned Ref does.
template <class T>
engine::Ref<Actor> Make() {
    return T::create();
}

// clang-format off
const std::array kKinds = {
//            type                        link  class         name               camp                box       touch  timer  lost   factory            pictures of play
    PieceKind{Actor::kKindWalker,           0, "PlayerObj1", "walker",          Actor::kCampFriend, 120, 120, true,  false, true,  &Make<PlayerObj1>, nullptr},
    PieceKind{Actor::kKindTongueShooter,    1, "PlayerObj2", "tongue shooter",  Actor::kCampFriend, 120, 120, true,  false, false, &Make<PlayerObj2>, nullptr},
    PieceKind{Actor::kKindJumpingShooter,   2, "PlayerObj3", "jumping shooter", Actor::kCampFriend, 120, 120, true,  false, false, &Make<PlayerObj3>, nullptr},
    PieceKind{Actor::kKindBomb,             3, "PlayerObj0", "bomb",            Actor::kCampFriend, 120, 120, true,  false, false, &Make<PlayerObj0>, nullptr},
    PieceKind{Actor::kKindKnockedEnemy,     4, "PlayerObj4", "enemy",           Actor::kCampEnemy,  140, 124, false, false, false, &Make<PlayerObj4>, nullptr},
    PieceKind{Actor::kKindCrate,            5, "PlayerObj5", "crate",           Actor::kCampFriend,  94,  92, false, false, false, &Make<PlayerObj5>, &PlayerObj5::PreloadPictures},
    PieceKind{Actor::kKindDodgingEnemy,     6, "PlayerObj6", "dodging enemy",   Actor::kCampEnemy,  140, 124, false, true,  false, &Make<PlayerObj6>, nullptr},
    PieceKind{Actor::kKindArmouredHopper,   7, "PlayerObj7", "armoured hopper", Actor::kCampEnemy,  140, 124, false, true,  false, &Make<PlayerObj7>, nullptr},
    PieceKind{Spring::kKind,                10, "Spring",     "spring",          Actor::kCampFriend, 100,  56, false, false, false, &Make<Spring>,     nullptr},
};
// clang-format on

}  // namespace

std::span<const PieceKind> PieceKinds() {
    return kKinds;
}

// Searches by type, not by link code: 9 finds the spring, while 10, the spring's link code, is the
// tutorial hand's type and gives null.
const PieceKind* FindPieceKind(int type) {
    const auto row = std::find_if(kKinds.begin(), kKinds.end(),
                                  [type](const PieceKind& k) { return k.type == type; });
    return row == kKinds.end() ? nullptr : &*row;
}
