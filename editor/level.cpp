/*
 * Converts levels to and from JSON text and works out where a dropped piece comes to stand.
 * Reading goes through the game's own level reader into a scratch level, which is moved to the
 * caller's once both lists are accepted, so a refused text changes nothing. The separate files and
 * the bundle are written by the same function and differ in indentation alone. Standing heights
 * come from the game's own obstacles and piece kinds, and the undo history swaps whole levels
 * between two stacks.
 */
#include "editor/level.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "actors/base_hit_player_npc.h"
#include "actors/geometry.h"
#include "actors/piece_kinds.h"
#include "props/hit_rect.h"
#include "state/json_reader.h"
#include "state/level_document.h"
#include "state/level_loader.h"

namespace editor {
namespace {

// The order of the keys is the order of the values ReadEntries receives: v[0] is the type, v[3]
// the facing. Their count also tells the two kinds of file apart, since `N > 3` holds for pieces
// alone.
constexpr std::array<const char*, 4> kPieceKeys = {"type", "posx", "posy", "fangxiang"};
constexpr std::array<const char*, 3> kTileKeys = {"type", "posx", "posy"};
constexpr const char* kAirborneKey = "airborne";

// Numbers are written as JSON strings, 7 as "7" with its quotes; ParseBundle refuses a level
// number that is not a string.
std::string Quoted(int v) {
    return "\"" + std::to_string(v) + "\"";
}

std::string EntriesJson(const std::vector<Entry>& entries, bool pieces, const char* indent) {
    std::string out = "[\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        out += std::string(indent) + "  {\"type\": " + Quoted(e.type) +
               ", \"posx\": " + Quoted(e.x) + ", \"posy\": " + Quoted(e.y);
        if (pieces) {
            out += ", \"fangxiang\": " + Quoted(e.facing);
            // Written just when set: a missing key reads back as not airborne.
            if (e.airborne)
                out += std::string(", \"") + kAirborneKey + "\": \"1\"";
        }
        // JSON allows no comma after the last entry. An empty list skips the loop and gives a
        // valid pair of brackets.
        out += i + 1 < entries.size() ? "},\n" : "}\n";
    }
    return out + indent + "]";
}

// The airborne marks, which only the linter reads: by position among the entries.
std::vector<bool> AirborneMarks(const rapidjson::Value& entries) {
    // Call this after ReadLevelEntries has accepted the array: GetArray() and FindMember() require
    // an array of objects. A key that is missing, not a string or not 1 gives false, so there is
    // one mark per element and the positions match.
    std::vector<bool> marks;
    for (const auto& element : entries.GetArray()) {
        const auto m = element.FindMember(kAirborneKey);
        marks.push_back(m != element.MemberEnd() && m->value.IsString() &&
                        LevelValueToInt(m->value.GetString()) == 1);
    }
    return marks;
}

// The entries of one parsed file, as the game reads them, with their airborne marks.
template <size_t N>
std::string ReadEntries(const rapidjson::Value& root, const std::array<const char*, N>& keys,
                        std::vector<Entry>& out) {
    out.clear();
    const std::string refused = ReadLevelEntries(root, keys, [&out](std::span<const int> v) {
        Entry e;
        e.type = v[0];
        e.x = v[1];
        e.y = v[2];
        e.facing = N > 3 ? v[3] : 1;
        out.push_back(e);
    });
    if (!refused.empty()) {
        // Entries may have been added before the refusal, so the partial list is dropped.
        out.clear();
        return refused;
    }
    if (N > 3) {
        const std::vector<bool> marks = AirborneMarks(root);
        for (size_t i = 0; i < out.size() && i < marks.size(); ++i)
            out[i].airborne = marks[i];
    }
    return {};
}

template <size_t N>
std::string ReadEntries(std::string_view text, const std::array<const char*, N>& keys,
                        std::vector<Entry>& out) {
    kirno_json::Document doc;
    if (std::string why = ParseLevelText(text, doc); !why.empty()) {
        out.clear();
        return why;
    }
    return ReadEntries(doc, keys, out);
}

// Both files' entries into `out` (its number is left as it is), or which file is refused and
// why. `Source` is a file's text or its parsed array.
template <typename Source>
std::string ReadBoth(const Source& pieces, const Source& tiles, Level& out) {
    Level read;
    // Carries the number over, since the two lists do not hold it and the move below replaces the
    // whole level.
    read.number = out.number;
    if (std::string why = ReadEntries(pieces, kPieceKeys, read.pieces); !why.empty())
        return PiecesFileName(out.number) + ": " + why;
    if (std::string why = ReadEntries(tiles, kTileKeys, read.tiles); !why.empty())
        return TilesFileName(out.number) + ": " + why;
    out = std::move(read);
    return {};
}

}  // namespace

std::string PiecesFileName(int number) {
    return "guanka" + std::to_string(number) + ".json";
}

std::string TilesFileName(int number) {
    return "map" + std::to_string(number) + ".json";
}

std::string PiecesJson(const Level& level) {
    return EntriesJson(level.pieces, true, "") + "\n";
}

std::string TilesJson(const Level& level) {
    return EntriesJson(level.tiles, false, "") + "\n";
}

std::string ParseLevel(std::string_view piecesText, std::string_view tilesText, Level& out) {
    return ReadBoth(piecesText, tilesText, out);
}

std::string BundleJson(const Level& level) {
    // The opening brace must remain the first character: OwnLevelJson cuts it off with substr(1)
    // to put members of its own in front.
    return "{\"level\": " + Quoted(level.number) +
           ",\n \"guanka\": " + EntriesJson(level.pieces, true, " ") +
           ",\n \"map\": " + EntriesJson(level.tiles, false, " ") + "}\n";
}

std::string ParseBundle(std::string_view text, Level& out) {
    kirno_json::Document doc;
    const kirno_json::ReadResult parsed = kirno_json::Read(text, doc, kMaxBundleBytes);
    if (parsed.fault == kirno_json::ReadResult::Fault::TooLarge)
        return "is larger than a level can be";
    if (!parsed || !doc.IsObject())
        return "is not a level file: expected {\"level\": ..., \"guanka\": [...], \"map\": [...]}";
    const rapidjson::Value& root = doc;
    // Other members are ignored, so a saved level with a "name" or a draft with its "draft" and
    // "for" can be read here too.
    const auto number = root.FindMember("level");
    const auto pieces = root.FindMember("guanka");
    const auto tiles = root.FindMember("map");
    if (number == root.MemberEnd() || !number->value.IsString() || pieces == root.MemberEnd() ||
        tiles == root.MemberEnd()) {
        return "lacks \"level\", \"guanka\" or \"map\"";
    }
    const int n = LevelValueToInt(number->value.GetString());
    if (n < 1 || n > 24)
        return "names level " + std::to_string(n) + "; levels are numbered 1 to 24";
    Level read;
    // Set before ReadBoth, which names the refused file by this number: for level 3 the message
    // begins "guanka3.json: ".
    read.number = n;
    if (std::string why = ReadBoth(pieces->value, tiles->value, read); !why.empty())
        return why;
    out = std::move(read);
    return {};
}

int TileWidth(int type) {
    // Checked before CreateRect is asked for a type outside its range. The 0 returned also tells
    // StandingY and Snapped to leave the tile out.
    if (type < 0 || type >= HitRect::kTypeCount)
        return 0;
    return HitRect::CreateRect(type)->width;
}

int StandingY(const Entry& tile, int type) {
    // A door stands where a walker would: a walker comes out of it on its feet.
    const PieceKind* kind = FindPieceKind(type == kDoorType ? BaseHitPlayerNPC::kKindWalker : type);
    if (!kind || TileWidth(tile.type) == 0)
        return -1;
    // The tile's obstacle, where the play field puts it.
    const engine::Ref<HitRect> obstacle = HitRect::CreateRect(tile.type);
    obstacle->setPosition(static_cast<float>(tile.x),
                          static_cast<float>(tile.y - HitRect::kBelowTile));
    // The cast cuts off the fraction, so a height of 212.7 becomes 212.
    return static_cast<int>(RestingY(*obstacle, kind->boxHeight));
}

Entry Snapped(const Level& level, Entry entry) {
    if (!FindPieceKind(entry.type) && entry.type != kDoorType)
        return entry;
    // Stands for "no tile found yet"; if it is still there after the loop, the entry keeps the
    // height it was dropped at.
    int best = std::numeric_limits<int>::max();
    for (const Entry& tile : level.tiles) {
        // Both edges count as on the tile: a width of 101 halves to 50, so a tile at x 200 takes
        // drops from 150 to 250. Skipping width 0 keeps StandingY's -1 for such a tile from being
        // taken as a height.
        const int halfWidth = TileWidth(tile.type) / 2;
        if (halfWidth == 0 || entry.x < tile.x - halfWidth || entry.x > tile.x + halfWidth)
            continue;
        const int y = StandingY(tile, entry.type);
        // With standing heights 100 and 300 and a drop at 180, the distances are 80 and 120, so
        // 100 wins. On a tie the earlier tile in the file stays.
        if (std::abs(y - entry.y) < std::abs(best - entry.y))
            best = y;
    }
    if (best != std::numeric_limits<int>::max())
        entry.y = best;
    return entry;
}

void History::Record(const Level& current) {
    undo_.push_back(current);
    // The redo levels followed from the state before this change and would overwrite it if they
    // were put back.
    redo_.clear();
}

bool History::Undo(Level& current) {
    if (undo_.empty())
        return false;
    // Saved before it is overwritten, so Redo can return to it. After Record(A) and a change to B,
    // Undo gives A and leaves B on the redo stack.
    redo_.push_back(current);
    current = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool History::Redo(Level& current) {
    if (redo_.empty())
        return false;
    undo_.push_back(current);
    current = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

}  // namespace editor
