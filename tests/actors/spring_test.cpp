#include "actors/spring.h"

#include <gtest/gtest.h>

#include <functional>

#include "actors/armoured_hopper.h"
#include "support/game_fixture.h"

namespace {

using namespace testing_support;
using SpringTest = GameTest;

constexpr int kTileY = 160;
constexpr int kSpringX = 640;

// The spring (piece 0) on a wide tile, and `piece` (piece 1); an enemy far off on a tile of
// its own keeps the level from being won.
LevelBuilder SpringOnATileWith(int type, int x, int y) {
    LevelBuilder level;
    level.Tile(5, kSpringX, kTileY)
        .Piece(Spring::kKind, kSpringX,
               LevelBuilder::RestingY(kTileY, FindPieceKind(Spring::kKind)->boxHeight))
        .Piece(type, x, y)
        .Tile(0, 100, 600)
        .Piece(kEnemyPiece, 100, LevelBuilder::RestingY(600, 124));
    return level;
}

// Each kind of piece that can fall comes down on the spring and goes back up: it is seen
// rising after its fall, with the launch's sound, while the spring stays where it stands.
TEST_F(SpringTest, LaunchesEachKindThatComesDownOnIt) {
    struct Case {
        const char* name;
        int type;
        float x;
        std::function<void(BaseHitPlayerNPC&)> startFalling;
    };
    const auto letGo = [](BaseHitPlayerNPC& p) { p.BeiFang(); };
    const Case cases[] = {
        {"walker", kWalkerPiece, kSpringX, letGo},
        {"jumping shooter", kJumperPiece, kSpringX, letGo},
        {"bomb", kBombPiece, kSpringX, letGo},
        {"enemy", kEnemyPiece, kSpringX, letGo},
        {"dodging enemy", kDodgerPiece, kSpringX, letGo},
        // Bare, and knocked up and to the left from its own x: it comes down on the spring.
        {"armoured hopper", kHopperPiece, kSpringX + 240,
         [](BaseHitPlayerNPC& p) {
             static_cast<PlayerObj7&>(p).isArmoured = false;
             p.SetPengHit(p.positionX(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(SpringOnATileWith(c.type, static_cast<int>(c.x), 480));
        BaseHitPlayerNPC& spring = Actor(0);
        BaseHitPlayerNPC& piece = Actor(1);
        const engine::Vec2 springAt = spring.position();
        Frames(1);
        c.startFalling(piece);

        const float start = piece.positionY();
        float lowest = start;
        bool roseAgain = false;
        for (int f = 0; f < 240 && !roseAgain && !piece.isDead; ++f) {
            Frames(1);
            lowest = std::min(lowest, piece.positionY());
            roseAgain = lowest < start - 40 && piece.positionY() > lowest + 40;
        }
        EXPECT_TRUE(roseAgain) << "lowest at " << lowest;
        EXPECT_TRUE(Played("launch.mp3"));
        EXPECT_GT(lowest, springAt.y) << "sent up from the spring's top";
        EXPECT_EQ(spring.position(), springAt);
        EXPECT_FALSE(spring.isActive) << "the spring itself is never busy";
    }
}

// A walker walking into the spring bumps into it like any piece and turns; nothing launches
// a piece that is not coming down.
TEST_F(SpringTest, AWalkerWalkingIntoItTurnsBack) {
    Play(SpringOnATileWith(kWalkerPiece, kSpringX - 200, LevelBuilder::RestingY(kTileY)));
    BaseHitPlayerNPC& walker = Actor(1);
    walker.SetTouch();
    const int frames = RunUntil([&] { return walker.facing == -1; }, 120);
    EXPECT_LT(frames, 120) << "it turned";
    EXPECT_FALSE(Played("launch.mp3"));
    EXPECT_EQ(walker.positionY(), LevelBuilder::RestingY(kTileY));
}

}  // namespace
