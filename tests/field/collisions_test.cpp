/*
 * Pins down when two boxes on the field count as touching, and which one a query reports when
 * several do. Each case moves the pieces of one small level by hand and calls the field's queries
 * directly, without stepping frames, so positions stay exactly as placed. Queries answer with an
 * index, or -1 for no contact, and the landing check also moves the actor it is given.
 */
#include <gtest/gtest.h>

#include "props/hit_rect.h"
#include "support/case_name.h"
#include "support/game_fixture.h"

namespace {

using namespace testing_support;

// Queries run on a field of two tiles and three pieces, moved about by each case.
class Contact : public GameTest {
  protected:
    void SetUp() override {
        Play(LevelBuilder()
                 .Tile(0, 200, 120)  // obstacle at (200, 100): x 155..245, y 68..132
                 .Tile(1, 220, 120)  // obstacle at (220, 100): x 125..315
                 .Piece(kWalkerPiece, 600, 600)
                 .Piece(kEnemyPiece, 800, 600)
                 .Piece(kEnemyPiece, 1100, 600));
    }
    void Place(int i, float x, float y) { Actor(i).setPosition(x, y); }
};

TEST_F(Contact, EdgesAndCornersCount) {
    GameLayer& f = Field();
    EXPECT_TRUE(f.ISHitPengZhuangQuYu({155, 132}, {0, 0})) << "top-left corner";
    EXPECT_TRUE(f.ISHitPengZhuangQuYu({0, 0}, {245, 68})) << "the second point alone";
    // Half a point is enough to miss: 315.5 is past the right edge of the wider obstacle at 315,
    // and 132.5 is above the shared top at 132.
    EXPECT_FALSE(f.ISHitPengZhuangQuYu({315.5f, 100}, {200, 132.5f}));
    // The walker reaches 60 from its centre and the enemy 70, so centres 130 apart share an edge,
    // which counts as a hit.
    Place(1, 600 + 60 + 70, 600);  // walker's right edge meets the enemy's left edge
    EXPECT_EQ(f.IsHitOtherPlayer(&Actor(0)), 1);
    Place(1, 600 + 60 + 70 + 0.5f, 600);
    EXPECT_EQ(f.IsHitOtherPlayer(&Actor(0)), -1);
}

TEST_F(Contact, OtherPlayerSkipsItselfAndTheDeadButNotTheIdle) {
    GameLayer& f = Field();
    Place(1, 600, 600);
    Place(2, 610, 600);
    EXPECT_EQ(f.IsHitOtherPlayer(&Actor(0)), 1);
    Actor(1).isDead = true;
    EXPECT_EQ(f.IsHitOtherPlayer(&Actor(0)), 2);
    EXPECT_EQ(f.IsHitOtherPlayer(&Actor(2)), 0);
}

TEST_F(Contact, EarliestObstacleWins) {
    // At x 230 the walker covers 170..290 and meets both obstacles, so the lower index is
    // reported. At 310 it covers 250..370, past the first one's edge at 245, and only the second
    // is left.
    Place(0, 230, 150);
    EXPECT_EQ(Field().PlayrHitObjRect(&Actor(0)), 0);
    Place(0, 310, 150);
    EXPECT_EQ(Field().PlayrHitObjRect(&Actor(0)), 1);
    EXPECT_EQ(Field().IsHitChuanSong(&Actor(0)), -1) << "no doors at all";
}

TEST_F(Contact, OddWidthsReachOnePointFurtherRight) {
    // Half of 141 is split unevenly, 71 to the right and 70 to the left. An enemy 141 away on the
    // right therefore still touches, while on the left contact ends at 140.
    Actor(0).width = 141;
    Place(0, 600, 600);
    Place(1, 600 + 71 + 70, 600);
    EXPECT_EQ(Field().IsHitOtherPlayer(&Actor(0)), 1);
    Place(1, 600 - 70 - 70 - 0.5f, 600);
    EXPECT_EQ(Field().IsHitOtherPlayer(&Actor(0)), -1);
    Place(1, 600 - 70 - 70, 600);
    EXPECT_EQ(Field().IsHitOtherPlayer(&Actor(0)), 1);
}

struct LandingCase {
    const char* name;
    float actorY;
    bool shallow;
    bool lands;
};

class Landing : public Contact, public ::testing::WithParamInterface<LandingCase> {};

// The normal check needs the actor's centre more than 60 above the obstacle's centre at y 100; the
// shallow one is content with any height above it. Both still need the boxes to touch.
TEST_P(Landing, NeedsTheObstacleWellBelow) {
    const LandingCase& c = GetParam();
    Place(0, 200, c.actorY);
    const bool landed = Field().LandOnObstacle(&Actor(0), c.shallow);
    EXPECT_EQ(landed, c.lands) << c.name;
    // A landing puts the actor 2 points into the obstacle's top, here 100 + 32 + 60 - 2 = 190; a
    // refused landing must leave the height alone.
    EXPECT_FLOAT_EQ(Actor(0).positionY(), landed ? 100 + 32 + 60 - 2 : c.actorY) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Landing,
                         ::testing::Values(LandingCase{"exactly 60 above", 160, false, false},
                                           LandingCase{"60.5 above", 160.5f, false, true},
                                           LandingCase{"shallow, slightly above", 101, true, true},
                                           LandingCase{"shallow, level", 100, true, false},
                                           LandingCase{"not touching", 300, false, false}),
                         testing_support::CaseName<LandingCase>);

}  // namespace
