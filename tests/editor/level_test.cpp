// The editor's level model: every shipped level survives a round trip through the editor's
// own writing of the two files, as the game reads them; pieces snap onto the tile under them.
#include <gtest/gtest.h>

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
