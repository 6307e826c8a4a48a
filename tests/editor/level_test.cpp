// The editor's level model: every shipped level survives a round trip through the editor's
// own writing of the two files, as the game reads them; pieces snap onto the tile under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/base_hit_player_npc.h"
#include "actors/piece_kinds.h"
#include "editor/level.h"
#include "engine/engine.h"
#include "tools/sim/sim.h"

namespace {

using editor::Entry;
using editor::Level;

TEST(EditorLevelTest, EveryShippedLevelReadsBackAsWrittenAndAsBundled) {
    const sim::Session game{sim::Options{}};
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Level level;
        level.number = n;
        ASSERT_EQ(editor::ParseLevel(engine::files().readText(editor::PiecesFileName(n)),
                                     engine::files().readText(editor::TilesFileName(n)), level),
                  "");
        ASSERT_FALSE(level.pieces.empty());
        Level again;
        again.number = n;
        ASSERT_EQ(editor::ParseLevel(editor::PiecesJson(level), editor::TilesJson(level), again),
                  "");
        EXPECT_EQ(again, level);
        Level bundled;
        ASSERT_EQ(editor::ParseBundle(editor::BundleJson(level), bundled), "");
        EXPECT_EQ(bundled, level);
    }
}

// Hostile files as the editor reads them, from --edit FILE, its own copies and import: deep
// nesting costs no stack, and a file reads as the game reads it.
TEST(EditorLevelTest, HostileFilesAreReadAsTheGameReadsThem) {
    const std::string nested = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    const std::string piece = R"({"type": "5", "posx": "600", "posy": "232", "fangxiang": "1")";
    const std::string tiles = R"([{"type": "5", "posx": "600", "posy": "160"}])";
    const auto bundle = [&](const std::string& pieces) {
        return R"({"level": "3", "guanka": )" + pieces + R"(, "map": )" + tiles + "}";
    };
    struct Case {
        const char* name;
        std::string pieces;  // the piece file's text
        std::string why;     // what ParseLevel says ("" when the level reads)
    };
    const std::vector<Case> cases = {
        {"deep nesting in a key the game does not read", "[" + piece + R"(, "x": )" + nested + "}]",
         ""},
        {"deep nesting for an entry", "[" + nested + "]", "guanka3.json: entry 0 is not an object"},
        {"deep nesting unclosed", std::string(200'000, '['),
         "guanka3.json: is not valid JSON in UTF-8"},
        {"numbers for entries", "[1, 2, 3]", "guanka3.json: entry 0 is not an object"},
        {"an airborne mark on a number", "[" + piece + R"(, "airborne": 1}])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        level.number = 3;
        const std::string why = editor::ParseLevel(c.pieces, tiles, level);
        EXPECT_EQ(why.substr(0, c.why.size()), c.why) << why;
        EXPECT_EQ(level.pieces.size(), c.why.empty() ? 1u : 0u);
        Level bundled;
        const std::string bundleWhy = editor::ParseBundle(bundle(c.pieces), bundled);
        if (c.why.empty()) {
            EXPECT_EQ(bundleWhy, "");
            EXPECT_EQ(bundled, level);
        } else {
            EXPECT_NE(bundleWhy, "");
        }
    }
    Level level;
    EXPECT_EQ(
        editor::ParseBundle("{\"level\": \"3\", \"guanka\": " + std::string(200'000, '['), level),
        "is not a level file: expected {\"level\": ..., \"guanka\": [...], \"map\": [...]}");
    EXPECT_EQ(editor::ParseBundle(std::string(editor::kMaxBundleBytes + 1, ' '), level),
              "is larger than a level can be");
}

TEST(EditorLevelTest, PiecesAndDoorsSnapOntoTheNearestTileUnderThem) {
    const sim::Session game{sim::Options{}};
    Level level;
    level.tiles = {{5, 400, 100}, {1, 400, 300}, {0, 1000, 200}};
    const int walker = BaseHitPlayerNPC::kKindWalker;
    const int crate = BaseHitPlayerNPC::kKindCrate;
    const struct {
        Entry dropped;
        int y;  // where it comes to stand
    } cases[] = {
        {{walker, 300, 150}, editor::StandingY(level.tiles[0], walker)},  // only the wide tile
        {{walker, 400, 150}, editor::StandingY(level.tiles[0], walker)},  // nearer the lower
        {{walker, 400, 330}, editor::StandingY(level.tiles[1], walker)},  // nearer the upper
        {{crate, 400, 500}, editor::StandingY(level.tiles[1], crate)},
        {{kDoorType, 1000, 400}, editor::StandingY(level.tiles[2], walker)},
        {{walker, 800, 400}, 400},             // over no tile: left as dropped
        {{kTutorialHandType, 400, 150}, 150},  // the hand stands on nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dropped.type) + " at " + std::to_string(c.dropped.x) + "," +
                     std::to_string(c.dropped.y));
        EXPECT_EQ(editor::Snapped(level, c.dropped).y, c.y);
    }
    // The height the linter and the field agree on: a walker's centre 70 above a tile's.
    EXPECT_EQ(editor::StandingY(level.tiles[0], walker), 170);
}

}  // namespace
