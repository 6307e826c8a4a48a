// A level as the editor holds it: the entries of its two files, their text in the game's own
// format, where a dragged entry comes to stand, and the undo history of edits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "state/level_loader.h"

namespace editor {

// One entry of a piece file (a piece, a door or the tutorial hand) or of a map file (a tile).
struct Entry {
    int type = 0;
    int x = 0, y = 0;       // centre, design points, origin bottom left
    int facing = 1;         // pieces and doors: 1 right, -1 left; tiles have none
    bool airborne = false;  // a piece meant to start in the air (kept, never set by dragging)
    bool operator==(const Entry&) const = default;
};

struct Level {
    // The level's number, 1 to 24: its time allowance, and the names of its files
    // (guankaN.json, mapN.json).
    int number = 1;
    std::vector<Entry> pieces;  // file order: the game creates them in this order
    std::vector<Entry> tiles;
    bool operator==(const Level&) const = default;
};

// The files' names for level `number`.
std::string PiecesFileName(int number);
std::string TilesFileName(int number);

// The two files' text, one entry a line, as the shipped levels are written.
std::string PiecesJson(const Level& level);
std::string TilesJson(const Level& level);

// Reads the two files' text as the game reads them into `out` (its number is left as it is).
// Returns "" when both can be used, otherwise which file is refused and why.
std::string ParseLevel(std::string_view piecesText, std::string_view tilesText, Level& out);

// One file holding both, for export and import:
// {"level": "N", "guanka": [...], "map": [...]}, at most kMaxBundleBytes long.
constexpr std::size_t kMaxBundleBytes = 2 * kMaxLevelFileBytes;
std::string BundleJson(const Level& level);
// Reads such a file; "" when it holds a level, otherwise why not.
std::string ParseBundle(std::string_view text, Level& out);

// --- where things stand (the geometry of the play field's tiles and pieces) ---

// Width of the solid box of tile type 0 to 5 (0 for any other type).
int TileWidth(int type);
// The centre height at which an entry of piece-file type `type` stands on `tile`: a door
// stands where a walker would; -1 for the hand, which stands on nothing.
int StandingY(const Entry& tile, int type);
// Moves a piece or door dropped at (x, y) onto the tile under it whose standing height is
// nearest, if any tile is under x; the hand and tiles keep their place.
Entry Snapped(const Level& level, Entry entry);

// Undo and redo by whole snapshots: a level is a dozen entries.
class History {
  public:
    // Call before changing `current`: what it was becomes undoable, and redo is forgotten.
    void Record(const Level& current);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Puts `current` back as it was before the last change (or again after it); false when
    // there is nothing to undo (redo).
    bool Undo(Level& current);
    bool Redo(Level& current);

  private:
    std::vector<Level> undo_, redo_;
};

}  // namespace editor
