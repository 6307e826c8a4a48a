// Share links: a level carried in the page address's fragment, as compact URL-safe text, and
// the page fragments that open the editor or play a shared level.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace share {

// A level as the game reads it: its two files' text, and the level number (1 to 24) whose
// time allowance it is played with.
struct SharedLevel {
    int slot = 1;
    std::string pieces;  // the piece file (guankaN.json)
    std::string tiles;   // the map file (mapN.json)
};

// The code of a level: a version byte, the slot, the entries in a few bytes each and a CRC-32,
// in base64url without padding. The level is read as the game's loader reads it; it must be
// one the loader accepts, of known piece and tile types and facings of 1 or -1. On failure
// returns nothing and sets `error` to a message for the player.
std::optional<std::string> EncodeLevel(const SharedLevel& level, std::string& error);

// The level a code carries, its files written in the game's own layout (one entry a line). A
// code is refused, with a message in `error`, unless every character, its length, its version,
// its checksum and every value is right and the loader accepts the files it gives; a level
// has exactly one code, so encoding a decoded level gives the same code back.
std::optional<SharedLevel> DecodeLevel(std::string_view code, std::string& error);

// What the page is asked to open by its address's fragment (the text after '#').
struct PageRequest {
    enum class Kind {
        Game,        // no fragment, or one that is not ours: the game as usual
        EditEmpty,   // "edit": the editor on an empty field
        EditLevel,   // "edit=N": the editor on level N (1 to 24)
        EditShared,  // "edit=CODE": the editor on a shared level
        PlayShared,  // "play=CODE": plays a shared level
        Refused,     // "edit=" or "play=" with something that is neither; see `error`
    };
    Kind kind = Kind::Game;
    int level = 0;       // EditLevel
    SharedLevel shared;  // EditShared, PlayShared
    std::string error;   // Refused
};

// Reads a fragment, with or without its leading '#'.
PageRequest ParseFragment(std::string_view fragment);

// The fragment (without '#') that plays a shared level, and the one that opens it in the
// editor.
std::string PlayFragment(std::string_view code);
std::string EditFragment(std::string_view code);

}  // namespace share
