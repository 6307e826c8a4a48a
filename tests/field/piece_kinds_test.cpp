// Each row of the piece table against the piece the play field builds from it.
#include "actors/piece_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>

#include "support/game_fixture.h"

namespace {

using namespace testing_support;
using PieceTable = GameTest;

constexpr int kTileY = 400;
constexpr int kX = 640;

TEST(PieceTableRows, TypesAreUniqueAscendingAndApartFromTheHandAndDoors) {
    std::set<int> seen;
    int previous = -1;
    for (const PieceKind& row : PieceKinds()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(seen.insert(row.type).second) << "a type has one row";
        EXPECT_GT(row.type, previous) << "rows are in the order of their types";
        previous = row.type;
        EXPECT_EQ(FindPieceKind(row.type), &row);
    }
    EXPECT_EQ(FindPieceKind(kTutorialHandType), nullptr);
    EXPECT_EQ(FindPieceKind(kDoorType), nullptr);
    EXPECT_EQ(FindPieceKind(NoSuchPieceType()), nullptr);
}

// Every piece alone on a tile, untouched for ten seconds: the field builds it as its row says,
// and it stays as it was unless its row says it runs on a timer of its own (which the solver
// trusts when it stops searching a field that stands still).
TEST_F(PieceTable, EachRowBuildsItsPieceAndSaysWhetherItMovesUntouched) {
    for (const PieceKind& row : PieceKinds()) {
        SCOPED_TRACE(row.name);
        LevelBuilder level;
        level.Tile(5, kX, kTileY)
            .Piece(row.type, kX, LevelBuilder::RestingY(kTileY, row.boxHeight));
        if (row.camp != BaseHitPlayerNPC::kCampEnemy) {
            // An enemy far off keeps the level from being won at once.
            level.Tile(0, 100, 150).Piece(kEnemyPiece, 100, LevelBuilder::RestingY(150, 124));
        }
        Play(level);
        ASSERT_GE(Field().playerVec.size(), 1u);
        BaseHitPlayerNPC& piece = Actor(0);
        EXPECT_EQ(piece.kind, row.type);
        EXPECT_NE(std::string(typeid(piece).name()).find(row.className), std::string::npos)
            << typeid(piece).name();
        EXPECT_EQ(piece.camp, row.camp);
        EXPECT_EQ(piece.width, row.boxWidth);
        EXPECT_EQ(piece.height, row.boxHeight);
        const auto& touchable = Field().touchVec;
        EXPECT_EQ(
            std::find(touchable.begin(), touchable.end(), Field().playerVec[0]) != touchable.end(),
            row.touchable);

        const engine::Vec2 start = piece.position();
        bool moved = false;
        for (int f = 0; f < 600 && !moved; ++f) {
            Frames(1);
            moved = piece.isActive || piece.state != BaseHitPlayerNPC::kStateRest ||
                    piece.position() != start;
        }
        EXPECT_EQ(moved, row.ownTimer);
    }
}

}  // namespace
