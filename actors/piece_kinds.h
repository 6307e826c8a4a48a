// The kinds of piece a level file can place, one row each: everything the set-up, the tools and
// the tests need to know of a kind without building one. A new kind is a new row here and its
// own actor class.
#pragma once

#include <span>

#include "actors/geometry.h"
#include "engine/ref.h"

class BaseHitPlayerNPC;

struct PieceKind {
    int type;               // the piece-file type, also the actor's `kind`
    int linkCode;           // its code in share links: a new kind takes the next free one
    const char* className;  // the actor class, as the sim's traces name it
    const char* name;       // in English, as the linter names it
    int camp;               // friend or enemy (BaseHitPlayerNPC::kCamp...)
    int boxWidth;           // collision box at rest, independent of the picture
    int boxHeight;          // also where it stands on a tile (RestingY in actors/geometry.h)
    bool touchable;         // a touch sets it off
    bool ownTimer;          // moves on a timer of its own, untouched, so its field is never still
    bool lostWhenOut;       // the level is lost when one drops out of play
    engine::Ref<BaseHitPlayerNPC> (*create)();
    // Reads the pictures it shows only in play, while the field is built; null when it has none.
    void (*preloadPictures)();
};

// Level-file types that place no actor, and their codes in share links.
constexpr int kTutorialHandType = 10;
constexpr int kDoorType = 99;
constexpr int kTutorialHandLinkCode = 8;
constexpr int kDoorLinkCode = 9;
constexpr const char* kTutorialHandName = "tutorial hand";
constexpr const char* kDoorName = "door";

// Every row, in the order of their types.
std::span<const PieceKind> PieceKinds();
// The row of a piece-file type, or null for a type that places no actor.
const PieceKind* FindPieceKind(int type);
