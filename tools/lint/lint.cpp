/*
 * Finds mistakes in level files by reading them strictly and then letting the real game build the
 * level. A Linter owns one game session and runs a LevelCheck per level number: it reads the
 * pieces and tiles files, starts the level, pairs each entry with the object built from it, and
 * measures those objects against the screen, the tiles and each other. Findings gather in one list
 * of Problems, which Run prints. Level text held in memory goes through the same path, served by a
 * file source placed before the resource folders.
 */
#include "tools/lint/lint.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "actors/base_hit_player_npc.h"
#include "actors/geometry.h"
#include "actors/piece_kinds.h"
#include "app/app_delegate.h"
#include "engine/engine.h"
#include "engine/file_utils.h"
#include "engine/posix/posix_files.h"
#include "engine/sprite.h"
#include "field/game_layer.h"
#include "props/guide_hand.h"
#include "props/hit_rect.h"
#include "props/teleporter.h"
#include "state/json_document.h"
#include "state/level_loader.h"
#include "state/scene_manager.h"
#include "tools/launch_options/command_line.h"
#include "tools/launch_options/launch_options.h"
#include "tools/sim/sim.h"

namespace lint {
namespace {

using Actor = BaseHitPlayerNPC;

constexpr float kScreenWidth = 1280;
constexpr int kTileTypes = HitRect::kTypeCount;

// The order matters: ReadFile takes the values by position as type, x, y and facing.
constexpr std::array<const char*, 4> kPieceKeys = {"type", "posx", "posy", "fangxiang"};
constexpr std::array<const char*, 3> kTileKeys = {"type", "posx", "posy"};

// Null means that the type is no piece at all; CheckTypes relies on that to report it.
const char* PieceName(int type) {
    if (const PieceKind* row = FindPieceKind(type)) {
        return row->name;
    }
    if (type == kTutorialHandType) {
        return kTutorialHandName;
    }
    return type == kDoorType ? kDoorName : nullptr;
}

bool IsActorType(int type) {
    return FindPieceKind(type) != nullptr;
}

// The piece types as runs, "0 to 3, 5 to 8", then the hand and the door.
std::string KnownTypes() {
    std::string list;
    const auto kinds = PieceKinds();
    for (size_t i = 0; i < kinds.size();) {
        size_t last = i;
        // Grows the run while the next type is one higher. Types 0, 1, 2, 3, 5 give a run from
        // index 0 to 3, written "0 to 3", then i moves to 4 and "5" stands alone. The rows have to
        // be in ascending order for runs to join.
        while (last + 1 < kinds.size() && kinds[last + 1].type == kinds[last].type + 1) {
            ++last;
        }
        list += (list.empty() ? "" : ", ") + std::to_string(kinds[i].type);
        if (last > i) {
            list += " to " + std::to_string(kinds[last].type);
        }
        i = last + 1;
    }
    return list + ", " + std::to_string(kTutorialHandType) + " hand, " + std::to_string(kDoorType) +
           " " + kDoorName;
}

// One entry as the game reads it, with where it stands in its file.
struct Entry {
    // Counts the skipped elements too, so a message names the place an author finds by counting in
    // the file.
    int at = 0;  // position in the file's array
    int type = 0, x = 0, y = 0, facing = 0;
    bool airborne = false;
};

std::string Where(const Entry& e) {
    const char* name = PieceName(e.type);
    std::ostringstream s;
    s << (name ? name : "piece") << " at " << e.x << "," << e.y;
    return s.str();
}

// Collects the problems of one level.
class LevelCheck {
  public:
    LevelCheck(int number, std::vector<Problem>& out) : number_(number), out_(out) {}

    // Goes from the files alone to the built level: the later checks need the pairs from
    // MatchBuiltObjects, and those need a started level.
    void Run() {
        piecesFile_ = "guanka" + std::to_string(number_) + ".json";
        tilesFile_ = "map" + std::to_string(number_) + ".json";
        // Both files are read before giving up, so one run reports the problems of both.
        const bool piecesRead = ReadFile(piecesFile_, kPieceKeys, pieces_, piecesPath_);
        const bool tilesRead = ReadFile(tilesFile_, kTileKeys, tiles_, tilesPath_);
        if (!piecesRead || !tilesRead) {
            return;
        }
        // Needs only the entries, so its findings are reported even when the level then fails to
        // start.
        CheckTypes();
        if (!StartLevel(number_)) {
            return;
        }
        // The cast gives null when the current scene is some other kind, or when there is none.
        field_ = dynamic_cast<GameLayer*>(SceneManager::GetInteren()->currScene);
        if (!field_) {
            Report(piecesPath_, -1, "the game did not open the level");
            return;
        }
        MatchBuiltObjects();
        CheckTiles();
        CheckPieces();
        CheckDoors();
        CheckOverlaps();
    }

  private:
    void Report(const std::string& file, int entry, const std::string& message) {
        out_.push_back({file, entry, message});
    }

    // Reads a file the way the game does, and also holds it to the stricter format the game
    // assumes: an array of objects whose members are all present and hold decimal integers as
    // strings. False when the game would read no entries at all.
    template <size_t N>
    bool ReadFile(const std::string& name, const std::array<const char*, N>& keys,
                  std::vector<Entry>& entries, std::string& path) {
        // The full path is for the messages; the text is read by name below. When no folder has
        // the file, the bare name stands in for the path.
        path = engine::files().fullPathFor(name);
        if (path.empty()) {
            path = name;
            Report(path, -1, "not found in any resource folder");
            return false;
        }
        const std::string text = engine::files().readText(name);
        kirno_json::Document doc;
        doc.Parse(text.c_str(), text.size());
        if (doc.HasParseError()) {
            const size_t offset = doc.GetErrorOffset();
            const size_t line =
                1 + static_cast<size_t>(std::count(
                        text.begin(),
                        text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())),
                        '\n'));
            Report(path, -1,
                   "is not valid JSON: " +
                       std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " (line " +
                       std::to_string(line) + ")");
            return false;
        }
        if (!doc.IsArray()) {
            Report(path, -1, "is not a JSON array of entries");
            return false;
        }
        // Lets the records below find their place again. For an array of object, number, object
        // this holds 0 and 2, so the second record is reported as entry 2, not 1.
        std::vector<int> objects;  // array positions of the elements the game reads
        for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
            const rapidjson::Value& element = doc[i];
            const int at = static_cast<int>(i);
            if (!element.IsObject()) {
                Report(path, at, "is not an object; the game skips it");
                continue;
            }
            objects.push_back(at);
            for (const char* key : keys) {
                CheckValue(path, at, element, key);
            }
        }
        size_t record = 0;
        // The game's own reader supplies the values, so the later checks work on what the game
        // sees, even where CheckValue has just complained about the text.
        const std::string refused = ReadLevelText(text, keys, [&](std::span<const int> v) {
            // Both readers see the same elements as objects; the guard only keeps a
            // disagreement from reading past the list.
            if (record >= objects.size()) {
                return;
            }
            Entry e;
            e.at = objects[record++];
            e.type = v[0];
            e.x = v[1];
            e.y = v[2];
            // Tiles are read with three keys, so v[3] exists only for pieces.
            e.facing = N > 3 ? v[3] : 0;
            // The airborne mark is optional and therefore not among the keys: leaving it out is no
            // problem. It counts only as a string that reads as 1.
            const auto& element = doc[static_cast<rapidjson::SizeType>(e.at)];
            const auto airborne = element.FindMember(kAirborneKey);
            e.airborne = airborne != element.MemberEnd() && airborne->value.IsString() &&
                         LevelValueToInt(airborne->value.GetString()) == 1;
            entries.push_back(e);
        });
        // An empty text means that the game accepted the file. Values reported by CheckValue do
        // not make this function fail.
        if (!refused.empty()) {
            Report(path, -1, "the game refuses it: " + refused);
        }
        return refused.empty();
    }

    // Reports at most one problem per value: missing, not a string, or not a whole number. None of
    // them stops the reading, since each message can say what the game makes of the value.
    void CheckValue(const std::string& path, int at, const rapidjson::Value& element,
                    const char* key) {
        const auto member = element.FindMember(key);
        const std::string quoted = std::string("\"") + key + "\"";
        if (member == element.MemberEnd()) {
            Report(path, at, "has no " + quoted + "; the game reads 0");
            return;
        }
        if (!member->value.IsString()) {
            Report(path, at,
                   quoted + " is not a string; write the number in quotes, the game reads 0");
            return;
        }
        const std::string value(member->value.GetString(), member->value.GetStringLength());
        // Skips one leading '-'. What is left must hold at least one character, so "" and "-" both
        // fail, and "+5" fails because '+' is no digit.
        size_t i = value.empty() || value[0] != '-' ? 0 : 1;
        bool digits = i < value.size();
        for (; i < value.size(); ++i) {
            digits = digits && value[i] >= '0' && value[i] <= '9';
        }
        if (!digits) {
            Report(path, at,
                   quoted + " is \"" + value + "\", not a whole number; the game reads " +
                       std::to_string(LevelValueToInt(value)));
        }
    }

    void CheckTypes() {
        // Counted from the entries, as the level is not started yet.
        int enemies = 0;
        for (const Entry& e : pieces_) {
            if (!PieceName(e.type)) {
                Report(piecesPath_, e.at,
                       "type " + std::to_string(e.type) + " is no piece (" + KnownTypes() +
                           "); the game skips it");
                continue;
            }
            // The hand is the one known type whose facing does not matter here; a door needs 1 or
            // -1 as well.
            if (e.type != kTutorialHandType && e.facing != 1 && e.facing != -1) {
                Report(piecesPath_, e.at,
                       Where(e) + ": \"fangxiang\" is " + std::to_string(e.facing) +
                           "; it must be 1 (right) or -1 (left)");
            }
            const PieceKind* row = FindPieceKind(e.type);
            // Adds 1 for a row of the enemy camp. The hand and the door add nothing unless they
            // have such a row.
            enemies += row && row->camp == Actor::kCampEnemy;
        }
        if (enemies == 0) {
            Report(piecesPath_, -1, "has no enemy, so the level is won in its first frame");
        }
        for (const Entry& e : tiles_) {
            if (e.type < 0 || e.type >= kTileTypes) {
                Report(tilesPath_, e.at,
                       "tile type " + std::to_string(e.type) +
                           " is not one of 0 to 5; the game skips it");
            }
        }
    }

    // Pairs each entry with what the game built from it: actors and doors in file order,
    // obstacles for the tiles of a known type.
    void MatchBuiltObjects() {
        // Each list has its own counter, which moves only when an entry takes an object. For the
        // entries walker, door, walker, the walkers take playerVec[0] and [1] and the door takes
        // chuanSongVec[0]. This holds only while the game builds in file order and skips the same
        // types as here.
        size_t actor = 0, door = 0;
        for (const Entry& e : pieces_) {
            // The size test leaves an entry unpaired when the game built fewer objects than
            // expected; the checks on built objects then pass over it.
            if (IsActorType(e.type) && actor < field_->playerVec.size()) {
                actors_.push_back({&e, field_->playerVec[actor++].get()});
            } else if (e.type == kDoorType && door < field_->chuanSongVec.size()) {
                doors_.push_back({&e, field_->chuanSongVec[door++].get()});
            } else if (e.type == kTutorialHandType) {
                hands_.push_back(&e);
            }
        }
        size_t rect = 0;
        for (const Entry& e : tiles_) {
            if (e.type >= 0 && e.type < kTileTypes && rect < field_->hitRectVec.size()) {
                obstacles_.push_back({&e, field_->hitRectVec[rect++].get()});
            }
        }
    }

    // Whether a box lies on the screen and below the HUD; otherwise says where it sticks out.
    static std::string OffScreen(const engine::Rect& r) {
        // The edges are tried in turn and only the first one passed is named. A box that just
        // touches an edge is still on the screen: maxX may be exactly 1280.
        if (r.minX() < 0) {
            return "sticks out past the left edge of the screen";
        }
        if (r.maxX() > kScreenWidth) {
            return "sticks out past the right edge of the screen";
        }
        if (r.minY() < 0) {
            return "sticks out below the screen";
        }
        if (r.maxY() > kHudBottom) {
            char s[96];
            std::snprintf(s, sizeof s, "reaches up to y=%.0f, into the time bar's strip above %.0f",
                          r.maxY(), kHudBottom);
            return s;
        }
        return {};
    }

    // The y at which a box `boxHeight` high stands on an obstacle: where a landing puts it.
    static int StandingY(const HitRect& r, int boxHeight) {
        // The cast drops a fraction, so 212.5 becomes 212. Level files give whole numbers, so an
        // author can write the y that messages suggest and FootingOf can match it exactly.
        return static_cast<int>(RestingY(r, boxHeight));
    }

    static bool Over(const HitRect& r, float x) {
        // Only the given x is tested, not the width of what stands there, and both ends of the
        // tile count as over it.
        return x >= r.positionX() - static_cast<float>(half(r.width)) &&
               x <= r.positionX() + static_cast<float>(half(r.width));
    }

    // The obstacle a box `boxHeight` high at (x, y) stands on; otherwise the one under or over
    // it that it comes nearest to standing on.
    struct Footing {
        // When this is set the search has ended and the two fields below may hold a tile seen
        // earlier, so callers look at it first.
        const HitRect* standsOn = nullptr;
        const HitRect* nearest = nullptr;
        // The file position of `nearest`, for the message; -1 while no tile is over or under x.
        int nearestEntry = -1;
    };
    // Compares y with the standing height on each tile that spans x. At y 300, with standing
    // heights 280 and 310, the distances are 20 and 10, so the second tile is the nearest. On a
    // tie the earlier tile stays, because only a smaller distance replaces it.
    Footing FootingOf(float x, float y, int boxHeight) const {
        Footing f;
        float best = 0;
        for (const auto& [entry, rect] : obstacles_) {
            if (!Over(*rect, x)) {
                continue;
            }
            const float off = std::abs(static_cast<float>(StandingY(*rect, boxHeight)) - y);
            // Has to match exactly: a piece one point too high or too low is reported as not
            // standing.
            if (off == 0) {
                f.standsOn = rect;
                return f;
            }
            if (!f.nearest || off < best) {
                f.nearest = rect;
                f.nearestEntry = entry->at;
                best = off;
            }
        }
        return f;
    }

    void CheckTiles() {
        for (const auto& [entry, rect] : obstacles_) {
            // The tile's picture as the play field shows it, and the obstacle box under it.
            auto picture = engine::Sprite::create("caoping" + std::to_string(entry->type) + ".png");
            picture->setPosition(static_cast<float>(entry->x), static_cast<float>(entry->y));
            // The picture and the obstacle box can differ in size, so both must fit. The picture
            // goes first, and the obstacle is tried only when the picture is fully on the screen.
            std::string off = OffScreen(picture->boundingBox());
            if (off.empty()) {
                off = OffScreen(BoxOf(*rect));
            }
            if (!off.empty()) {
                Report(tilesPath_, entry->at,
                       "tile type " + std::to_string(entry->type) + " at " +
                           std::to_string(entry->x) + "," + std::to_string(entry->y) + ": " + off);
            }
        }
        for (size_t i = 0; i < obstacles_.size(); ++i) {
            // Starting behind i meets each pair once, and the problem goes to the later entry,
            // naming the earlier one.
            for (size_t j = i + 1; j < obstacles_.size(); ++j) {
                const engine::Rect a = BoxOf(*obstacles_[i].second);
                const engine::Rect b = BoxOf(*obstacles_[j].second);
                // Tiles may meet edge to edge; only real overlaps are drawn one over the other.
                if (a.maxX() > b.minX() && b.maxX() > a.minX() && a.maxY() > b.minY() &&
                    b.maxY() > a.minY()) {
                    Report(tilesPath_, obstacles_[j].first->at,
                           "overlaps the tile of entry " + std::to_string(obstacles_[i].first->at));
                }
            }
        }
    }

    // A box that reaches into a tile it does not stand on is stuck in it: walkers pass
    // through tiles, but a piece falling there would land on it at once.
    void CheckNotInsideTiles(const Entry& entry, const engine::Rect& box, float y, int boxHeight) {
        for (const auto& [tile, rect] : obstacles_) {
            const engine::Rect r = BoxOf(*rect);
            // Strict comparisons: boxes that only share an edge do not reach into each other.
            const bool inside = box.maxX() > r.minX() && r.maxX() > box.minX() &&
                                box.maxY() > r.minY() && r.maxY() > box.minY();
            // A tile whose standing height equals y is let through even when the boxes overlap,
            // since the piece stands on it. The other tiles are still tested, such as a wall
            // beside it.
            if (inside && static_cast<float>(StandingY(*rect, boxHeight)) != y) {
                Report(piecesPath_, entry.at,
                       Where(entry) + " reaches into the tile of " + tilesFile_ + " entry " +
                           std::to_string(tile->at));
            }
        }
    }

    // Reports the off-screen, inside-a-tile and footing problems of a piece separately, so one
    // entry can appear more than once.
    void CheckPieces() {
        for (const auto& [entry, actor] : actors_) {
            const std::string off = OffScreen(BoxOf(*actor));
            if (!off.empty()) {
                Report(piecesPath_, entry->at, Where(*entry) + ": " + off);
            }
            // A piece marked airborne is meant to start off the ground, so only its place on the
            // screen is checked.
            if (entry->airborne) {
                continue;
            }
            // Not null here: MatchBuiltObjects pairs an actor only with a type that has a row.
            const int boxHeight = FindPieceKind(entry->type)->boxHeight;
            // Uses the position of the built actor rather than the entry's x and y, so the check
            // judges where the game really put it.
            CheckNotInsideTiles(*entry, BoxOf(*actor), actor->positionY(), boxHeight);
            const Footing f = FootingOf(actor->positionX(), actor->positionY(), boxHeight);
            if (f.standsOn) {
                continue;
            }
            std::string message = Where(*entry) + " does not stand on a platform";
            if (f.nearest) {
                // Names a y that makes the piece stand. With a nearest standing height of 310 the
                // message ends in "it stands at y=310", and an entry with that y passes FootingOf.
                message += ": on the tile of " + tilesFile_ + " entry " +
                           std::to_string(f.nearestEntry) +
                           " it stands at y=" + std::to_string(StandingY(*f.nearest, boxHeight));
            } else {
                message += ": there is no tile under it";
            }
            Report(piecesPath_, entry->at, message);
        }
        // Starts at 1 because the first hand is fine; each further one is reported.
        for (size_t i = 1; i < hands_.size(); ++i) {
            Report(piecesPath_, hands_[i]->at,
                   "a second tutorial hand: the level hides only the last one on a touch");
        }
        // The field offers a single hand, which is matched with the last hand entry, the same one
        // the message above speaks of.
        if (field_->yinDao && !hands_.empty()) {
            const std::string off = OffScreen(field_->yinDao->boundingBox());
            if (!off.empty()) {
                Report(piecesPath_, hands_.back()->at, Where(*hands_.back()) + ": " + off);
            }
        }
    }

    void CheckDoors() {
        // No doors at all is fine; exactly one is not.
        if (doors_.size() == 1) {
            Report(piecesPath_, doors_[0].first->at,
                   "door 0 has no partner: doors come in the pair 0 and 1");
        }
        // Doors are numbered from 0 in file order, counting doors only, so this index can differ
        // from the entry's position in the file.
        for (size_t i = 2; i < doors_.size(); ++i) {
            Report(piecesPath_, doors_[i].first->at,
                   "door " + std::to_string(i) +
                       " leads nowhere: only doors 0 and 1 are paired, one level has two doors");
        }
        for (const auto& [entry, door] : doors_) {
            // Tests the door's picture, while the tile and overlap checks use its box.
            const std::string off = OffScreen(door->boundingBox());
            if (!off.empty()) {
                Report(piecesPath_, entry->at, Where(*entry) + ": its picture " + off);
            }
            if (entry->airborne) {
                continue;
            }
            // A walker leaves a door at the door's height, so a door stands where a walker
            // would: then the walker comes out on its feet and walks on.
            const int walkerHeight = FindPieceKind(Actor::kKindWalker)->boxHeight;
            // The door's own box is tested against the tiles, but with the walker's height for the
            // standing y, so the tile under the door is left out just where a walker would stand
            // on it.
            CheckNotInsideTiles(*entry, BoxOf(*door), door->positionY(), walkerHeight);
            const Footing f = FootingOf(door->positionX(), door->positionY(), walkerHeight);
            if (f.standsOn) {
                continue;
            }
            std::string message = Where(*entry) + " does not stand on a platform";
            if (f.nearest) {
                // Suggests a y from the walker's height, not the door's own, so the number may
                // look odd beside the door's picture.
                message +=
                    ": on the tile of " + tilesFile_ + " entry " + std::to_string(f.nearestEntry) +
                    " it stands at y=" + std::to_string(StandingY(*f.nearest, walkerHeight)) +
                    ", a walker's height";
            } else {
                message += ": there is no tile under it";
            }
            Report(piecesPath_, entry->at, message);
        }
    }

    // Compares the boxes at the start of the level, airborne pieces included. Each pair is met
    // once: two actors or two doors are reported at the later entry, an actor on a door at the
    // actor.
    void CheckOverlaps() {
        for (size_t i = 0; i < actors_.size(); ++i) {
            for (size_t j = i + 1; j < actors_.size(); ++j) {
                if (BoxOf(*actors_[i].second).intersects(BoxOf(*actors_[j].second))) {
                    Report(piecesPath_, actors_[j].first->at,
                           Where(*actors_[j].first) + " overlaps the " + Where(*actors_[i].first) +
                               " of entry " + std::to_string(actors_[i].first->at));
                }
            }
        }
        for (size_t d = 0; d < doors_.size(); ++d) {
            const engine::Rect door = BoxOf(*doors_[d].second);
            for (const auto& [entry, actor] : actors_) {
                // The door list is separate from the actor list, so here the whole actor list is
                // walked for each door.
                if (door.intersects(BoxOf(*actor))) {
                    Report(piecesPath_, entry->at,
                           Where(*entry) + " overlaps the door of entry " +
                               std::to_string(doors_[d].first->at));
                }
            }
            for (size_t e = d + 1; e < doors_.size(); ++e) {
                if (door.intersects(BoxOf(*doors_[e].second))) {
                    Report(piecesPath_, doors_[e].first->at,
                           "overlaps the door of entry " + std::to_string(doors_[d].first->at));
                }
            }
        }
    }

    int number_;
    // Belongs to the caller and is shared by the levels of one run, so problems are only ever
    // appended.
    std::vector<Problem>& out_;
    std::string piecesFile_, tilesFile_, piecesPath_, tilesPath_;
    // The pairs below point into these vectors, so nothing may be added to them once
    // MatchBuiltObjects has run.
    std::vector<Entry> pieces_, tiles_;
    GameLayer* field_ = nullptr;  // owned by the running scene
    // Borrowed from field_, like the doors and obstacles: the pairs are good only while this
    // level's scene stands, so a LevelCheck is used for a single Run.
    std::vector<std::pair<const Entry*, const Actor*>> actors_;
    std::vector<std::pair<const Entry*, const ChuanSongSprite*>> doors_;
    std::vector<std::pair<const Entry*, const HitRect*>> obstacles_;
    std::vector<const Entry*> hands_;
};

}  // namespace

// An entry below 0 means the whole file, and the entry part is left out. A problem of entry 2
// reads "FILE: entry 2: MESSAGE".
std::string Describe(const Problem& p) {
    return p.file + ": " + (p.entry >= 0 ? "entry " + std::to_string(p.entry) + ": " : "") +
           p.message;
}

std::string Usage() {
    return "usage: kirno-lint [--resources DIR] [LEVEL ...]\n"
           "  checks the level files of the given level numbers (all 24 when none is given)\n"
           "  --resources DIR  look for level files in DIR (default: the source tree's\n"
           "                   resources/) before the built-in resources\n"
           "  --help           show this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    const std::vector<cli::Option> options = {
        {{"--resources"},
         true,
         [&o](const std::string& v) -> std::string {
             o.resourceDirs.push_back(v);
             return {};
         }},
        {{"--help", "-h"},
         false,
         [&o](const std::string&) -> std::string {
             // Only notes the wish; the arguments after it are still read, so a bad level number
             // behind --help is refused all the same.
             o.help = true;
             return {};
         }},
    };
    // Every other argument is a level number, options the tool does not know included.
    const cli::Operand level = [&o](const std::string& a) -> std::string {
        int n = 0;
        // An unknown option such as "--foo" ends up here too and gets this message, as it is no
        // number.
        if (!cli::parseNumber(a, n) || n < 1 || n > launch::kLevelCount) {
            return "expected a level number from 1 to 24, not '" + a + "'";
        }
        // Kept in the order given, repeats included; an empty list later stands for all levels.
        o.levels.push_back(n);
        return {};
    };
    // --resources is the only option with a value, and it takes any folder.
    cli::Wording wording;
    // The other two wordings stay empty and are not needed: the operand reader takes what names no
    // option, and neither apply above returns a problem.
    wording.missingValue = [](const std::string& a) { return a + " needs a folder"; };
    if (!cli::parse(args, options, level, wording, error)) {
        return std::nullopt;
    }
    // The default counts only when no folder was given; a given folder replaces it rather than
    // being searched before it.
    if (o.resourceDirs.empty()) {
        o.resourceDirs.push_back(KIRNO_SOURCE_LEVELS);
    }
    return o;
}

// The level files a Linter was given as text, in a folder of their own before the resource
// folders; every other file is read from the disk.
class Linter::Held final : public engine::FileSource {
  public:
    // Not a folder on the disk but a mark: paths that begin with it are answered from memory.
    static constexpr const char* kDir = "<in memory>";

    // Replaces whatever was held before, so one level is held at a time. Number 7 is stored as
    // guanka7.json and map7.json under kDir, the names LevelCheck asks for.
    void hold(int number, const std::string& pieces, const std::string& tiles) {
        files_ = {{Path("guanka", number), pieces}, {Path("map", number), tiles}};
    }
    void drop() { files_.clear(); }

    // While nothing is held, the files under kDir do not exist, so a search by name can go on to
    // the resource folders.
    bool isFile(const std::string& path) const override {
        return InFolder(path) ? Find(path) != nullptr : engine::posixFiles().isFile(path);
    }
    bool read(const std::string& path, std::string& out) const override {
        if (!InFolder(path)) {
            return engine::posixFiles().read(path, out);
        }
        const std::string* text = Find(path);
        // A missing file leaves `out` empty, not with its earlier content.
        out = text ? *text : std::string();
        return text != nullptr;
    }

  private:
    static std::string Path(const char* prefix, int number) {
        return std::string(kDir) + "/" + prefix + std::to_string(number) + ".json";
    }
    static bool InFolder(const std::string& path) {
        // The slash is part of the test, so a name that merely begins like kDir is not taken for
        // it.
        return path.starts_with(std::string(kDir) + "/");
    }
    const std::string* Find(const std::string& path) const {
        for (const auto& [name, text] : files_) {
            if (name == path) {
                // Points into files_, so it holds only until the next hold or drop.
                return &text;
            }
        }
        return nullptr;
    }

    std::vector<std::pair<std::string, std::string>> files_;
};

Linter::Linter(const std::vector<std::string>& resourceDirs) : held_(std::make_unique<Held>()) {
    // The new game would otherwise become the one the thread works for.
    const engine::Engine::Scope keep(engine::Engine::current());
    sim::Options o;
    // The in-memory folder goes first so that held text hides a file of the same name in the
    // resource folders, which follow in the order given.
    o.resourceDirs = {Held::kDir};
    o.resourceDirs.insert(o.resourceDirs.end(), resourceDirs.begin(), resourceDirs.end());
    session_ = std::make_unique<sim::Session>(o);
    // Sends the session's file reads through held_, which passes paths outside kDir on to the
    // disk.
    session_->Backend().engine().files.setSource(*held_);
}

// The game's engine, going, leaves the thread's binding as it was.
Linter::~Linter() = default;

std::vector<Problem> Linter::Check(const std::vector<int>& levels) {
    // The check works for the linter's game until it ends, then for the game the thread
    // worked for before (a level editor's, say).
    const engine::Engine::Scope bound(&session_->Backend().engine());
    // A copy, because an empty list is filled up to mean all levels from 1 to kLevelCount.
    std::vector<int> numbers = levels;
    if (numbers.empty()) {
        for (int n = 1; n <= launch::kLevelCount; ++n) {
            numbers.push_back(n);
        }
    }
    std::vector<Problem> problems;
    for (int n : numbers) {
        // A fresh LevelCheck for each number, so no entries or pairs carry over; the problems come
        // out in the order of the levels.
        LevelCheck(n, problems).Run();
    }
    // Nothing reads what the checks logged or played; kept, it would pile up.
    session_->Backend().takeLog();
    session_->Backend().audio().clearCalls();
    return problems;
}

std::vector<Problem> Linter::CheckText(int number, const std::string& pieces,
                                       const std::string& tiles) {
    // Held only around the check: after the drop, a later Check of this number finds the file in
    // the resource folders again.
    held_->hold(number, pieces, tiles);
    std::vector<Problem> problems = Check({number});
    held_->drop();
    return problems;
}

std::vector<Problem> CheckLevels(const Options& options) {
    // Builds a whole game session for this one call. To check again and again, keep a Linter
    // instead.
    return Linter(options.resourceDirs).Check(options.levels);
}

// Returns 0 when there are no problems and 1 otherwise. The problems are printed one per line,
// before the summary.
int Run(const Options& options, std::ostream& out) {
    const std::vector<Problem> problems = CheckLevels(options);
    for (const Problem& p : problems) {
        out << Describe(p) << "\n";
    }
    // An empty list was checked as all levels, so it is counted as kLevelCount; a level given
    // twice counts twice.
    const size_t levels = options.levels.empty() ? launch::kLevelCount : options.levels.size();
    if (problems.empty()) {
        out << levels << (levels == 1 ? " level" : " levels") << " checked, no problems\n";
        return 0;
    }
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << levels
        << (levels == 1 ? " level" : " levels") << "\n";
    return 1;
}

}  // namespace lint
