// Shooters, bombs, crates and enemies on small levels, through the real frame loop.
#include <gtest/gtest.h>

#include "props/explosion.h"
#include "props/projectile.h"
#include "support/game_fixture.h"

namespace {

using namespace testing_support;
using Pieces = GameTest;

constexpr int kTileY = 300;
// The obstacle lies 20 below the tile and reaches 32 up, and a piece rests 2 points into it: 280 +
// 32 + 60 - 2 = 370. A 124-point enemy has a half height of 62 and so rests at 372.
const int kRestY = LevelBuilder::RestingY(kTileY);            // 370 for 120-point pieces
const int kEnemyRestY = LevelBuilder::RestingY(kTileY, 124);  // 372
constexpr int kJumpTopY = 625;                                // a jumper resting at 370 fires here

// The tongue starts at the shooter's right edge, 300 + 60 = 360. The two tiles leave a gap between
// x 345 and 595, so an enemy pulled left loses its ground before it reaches the shooter.
TEST_F(Pieces, TongueCatchesReelsInAtEightAndDropsTheEnemyOffTheEdge) {
    Play(LevelBuilder()
             .Tile(0, 300, kTileY)
             .Tile(0, 640, kTileY)
             .Piece(kTonguePiece, 300, kRestY)
             .Piece(kEnemyPiece, 640, kEnemyRestY));
    Tap(300, static_cast<float>(kRestY));
    RunUntil([&] { return Actor(1).state == 20; });
    ASSERT_EQ(Actor(1).state, 20) << "caught";
    ASSERT_EQ(Field().zdVec.size(), 1u);
    EXPECT_EQ(Field().zdVec[0]->grabbedIndex, 1);
    EXPECT_EQ(Field().zdVec[0]->width, 640 - 360) << "cut at the enemy's centre";
    const float x = Actor(1).positionX();
    // Five frames at 8 points each move the enemy 40 to the left, and the tongue must shorten by
    // the same amount or its end would part from the enemy.
    Frames(5);
    EXPECT_FLOAT_EQ(Actor(1).positionX(), x - 40);
    EXPECT_EQ(Field().zdVec[0]->width, 280 - 40) << "the tongue keeps pace with it";
    RunUntil([&] { return !Dialog().empty(); });
    EXPECT_EQ(Dialog(), "GameWinLayer");
    EXPECT_TRUE(Actor(1).isDead);
    EXPECT_TRUE(Field().zdVec.empty());
    EXPECT_EQ(Actor(0).state, 0) << "the shooter is back at rest";
}

// The tongue's end (origin 360, 8 points a frame) passes 643 and 644 in the frame it reaches
// 648. Whichever order the enemies come in, the nearer one is caught, alone, and let go again.
class TongueReachingTwo : public Pieces, public ::testing::WithParamInterface<bool> {};

TEST_P(TongueReachingTwo, CatchesOnlyTheNearerEnemyAndLetsItGo) {
    const bool fartherFirst = GetParam();
    // The two enemies stand one point apart and only their creation order changes, so a search
    // that took the first match instead of the nearest would fail in one of the two runs.
    const int first = fartherFirst ? 644 : 643;
    const int second = fartherFirst ? 643 : 644;
    Play(LevelBuilder()
             .Tile(0, 300, kTileY)
             .Tile(5, 800, kTileY)
             .Piece(kTonguePiece, 300, kRestY)
             .Piece(kEnemyPiece, first, kEnemyRestY)
             .Piece(kEnemyPiece, second, kEnemyRestY));
    const int nearer = fartherFirst ? 2 : 1;
    // The enemies have the indexes 1 and 2, so 3 minus one of them gives the other.
    const int farther = 3 - nearer;
    Tap(300, static_cast<float>(kRestY));
    // Waits for either enemy to be caught, so that a wrong catch fails the checks below instead of
    // running the wait to its limit.
    RunUntil([&] { return Actor(1).state == 20 || Actor(2).state == 20; });
    ASSERT_EQ(Field().zdVec.size(), 1u);
    EXPECT_EQ(Actor(nearer).state, 20);
    EXPECT_EQ(Actor(farther).state, 0) << "the farther enemy is not caught";
    EXPECT_EQ(Field().zdVec[0]->grabbedIndex, nearer);
    EXPECT_EQ(Field().zdVec[0]->width, 643 - 360) << "cut at the nearer enemy's centre";
    // The enemy must be released when the tongue goes; the extra frame gives it time to leave
    // state 20.
    RunUntil([&] { return Field().zdVec.empty(); });
    Frames(1);
    EXPECT_NE(Actor(1).state, 20) << "nobody is left caught once the tongue is in";
    EXPECT_NE(Actor(2).state, 20);
    EXPECT_FLOAT_EQ(Actor(farther).positionX(), 644.0f) << "the farther enemy stays where it stood";
}

INSTANTIATE_TEST_SUITE_P(Orders, TongueReachingTwo, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             // Gives the two runs readable names in place of the default indexes.
                             return p.param ? "FartherFirst" : "NearerFirst";
                         });

// The tongue starts at 940 + 60 = 1000 and grows by 8 a frame, so after 35 frames it is 280 long
// and its end is at 1280.
TEST_F(Pieces, ATongueFromX1000ExtendsFor35FramesAndRetractsFor25) {
    Play(LevelBuilder()
             .Tile(0, 940, kTileY)
             .Piece(kTonguePiece, 940, kRestY)
             .Piece(kEnemyPiece, 100, 900));
    Tap(940, static_cast<float>(kRestY));
    RunUntil([&] { return !Field().zdVec.empty(); });
    // Starts at 1 because the wait above stops in the frame where the tongue is first seen, and
    // that frame counts as one of those going out.
    int extending = 1, retracting = 0;
    while (!Field().zdVec.empty() && Field().zdVec[0]->phase == 1) {
        Frames(1);
        // Adds 1 only while the tongue is still going out, so the frame that turns it around is
        // left out of the count.
        extending += Field().zdVec[0]->phase == 1;
    }
    EXPECT_EQ(Field().zdVec[0]->width, 280);
    // The tongue finishes with length to spare: 280 - 25 * 8 = 80. It stays in zdVec, marked as
    // finished, until the next frame, which is why it can still be read after this loop.
    while (!Field().zdVec[0]->isFinished) {
        Frames(1);
        ++retracting;
    }
    EXPECT_EQ(extending, 34) << "34 frames out, and the 35th reaches the edge and turns it";
    EXPECT_EQ(retracting, 25);
    EXPECT_EQ(Field().zdVec[0]->width, 80);
    Frames(1);
    EXPECT_TRUE(Field().zdVec.empty()) << "removed in the next frame";
}

TEST_F(Pieces, JumperFiresTwoBulletsAtTheTopAndComesBackToItsStart) {
    Play(LevelBuilder()
             .Tile(5, 640, kTileY)
             .Piece(kJumperPiece, 640, kRestY)
             .Piece(kEnemyPiece, 100, 900));
    Tap(640, static_cast<float>(kRestY));
    EXPECT_TRUE(Played("tanhuang.mp3"));
    RunUntil([&] { return !Field().zdVec.empty(); });
    ASSERT_EQ(Field().zdVec.size(), 2u);
    EXPECT_TRUE(Played("fashezidan.mp3"));
    for (const auto& b : Field().zdVec) {
        EXPECT_EQ(b->ownerIndex, 0);
        EXPECT_FLOAT_EQ(b->positionY(), static_cast<float>(kJumpTopY));
    }
    // Each bullet is seen 73 points from the jumper's centre, which is 70 plus the 3 points a
    // bullet flies in one frame.
    EXPECT_FLOAT_EQ(Field().zdVec[0]->positionX(), 640 - 70 - 3);
    EXPECT_FLOAT_EQ(Field().zdVec[1]->positionX(), 640 + 70 + 3);
    RunUntil([&] { return !Actor(0).isActive; });
    EXPECT_FLOAT_EQ(Actor(0).positionY(), static_cast<float>(kRestY));
    EXPECT_EQ(Actor(0).state, 0);
    // The bullets are slower than the fall: they are still in flight when the jumper is down, so a
    // third one would be counted here.
    EXPECT_EQ(Field().zdVec.size(), 2u) << "no more than the two";
}

TEST_F(Pieces, ABulletPushesAnEnemyFiftyPointsAndLetsItFall) {
    // The enemy stands at the height of the shot on a ledge it is pushed off.
    Play(LevelBuilder()
             .Tile(5, 300, kTileY)
             .Tile(0, 820, kJumpTopY - 72)
             .Piece(kJumperPiece, 300, kRestY)
             .Piece(kEnemyPiece, 900, kJumpTopY));
    Tap(300, static_cast<float>(kRestY));
    RunUntil([&] { return Actor(1).state == 88; });
    ASSERT_EQ(Actor(1).state, 88);
    EXPECT_TRUE(Played("zidanpeng.mp3"));
    ASSERT_EQ(Field().teXiaoVec.size(), 1u);
    EXPECT_LT(Field().teXiaoVec[0]->positionX(), 900) << "the effect is where the bullet was";
    Frames(10);
    // Pushed from 900 to 950, the enemy's left edge is at 880, clear of the ledge that ends at
    // 865. It then goes into state 3 and falls.
    EXPECT_FLOAT_EQ(Actor(1).positionX(), 950);
    EXPECT_EQ(Actor(1).state, 3);
    RunUntil([&] { return !Dialog().empty(); });
    EXPECT_EQ(Dialog(), "GameWinLayer");
    EXPECT_TRUE(Field().teXiaoVec.empty()) << "the effect was removed after its animation";
}

TEST_F(Pieces, ACrateTakesTwoBullets) {
    Play(LevelBuilder()
             .Tile(5, 300, kTileY)
             .Tile(0, 800, kJumpTopY - 56)
             .Piece(kJumperPiece, 300, kRestY)
             .Piece(kCratePiece, 800, kJumpTopY)
             .Piece(kEnemyPiece, 100, 900));
    // Fires one full round and waits until nothing of it is left. The jumper is waited for first,
    // because zdVec is also empty on the way up and the second wait alone would end at once.
    auto shoot = [&] {
        Tap(300, static_cast<float>(kRestY));
        RunUntil([&] { return !Actor(0).isActive; });
        RunUntil([&] { return Field().zdVec.empty(); });
    };
    // The first bullet leaves the crate alive and visible; only the second takes it out of play.
    shoot();
    EXPECT_FALSE(Actor(1).isDead);
    EXPECT_TRUE(Actor(1).isVisible());
    shoot();
    EXPECT_TRUE(Actor(1).isDead);
    EXPECT_FALSE(Actor(1).isVisible());
}

// Times are counted in frames of 1/60 s from the touch: 70 + 1 + 1 = 72 for the blast at 1.2 s,
// and 72 + 1 + 58 + 1 = 132 for its end at 2.2 s. The steps below add up to these numbers, so
// adding a frame anywhere moves the later checks.
TEST_F(Pieces, ABombBlastsOnTimeKnocksAnEnemyOffAndStopsAWalker) {
    Play(LevelBuilder()
             .Tile(0, 640, kTileY)
             .Tile(0, 780, kTileY)
             .Tile(0, 490, kTileY)
             .Piece(kBombPiece, 640, kRestY)
             .Piece(kEnemyPiece, 780, kEnemyRestY)
             .Piece(kWalkerPiece, 490, kRestY, -1));
    Tap(640, static_cast<float>(kRestY));  // the touch frame is time 0
    EXPECT_FALSE(Actor(0).grabbable);
    // The walker starts this late so that it is still in reach when the blast comes. At 5 points a
    // frame it gets from 490 to about 475, some 165 from the bomb, where the reach is 180.
    Frames(70);
    Tap(490, static_cast<float>(kRestY));  // frame 71: the walker sets off, away from the bomb
    EXPECT_TRUE(Actor(2).isActive);
    EXPECT_EQ(Actor(0).state, 1);
    EXPECT_FALSE(Played("baozha.mp3"));
    Frames(1);  // frame 72 = 1.2 s: the fuse ends after this frame's updates
    EXPECT_EQ(Actor(0).state, 2);
    EXPECT_TRUE(Played("baozha.mp3"));
    Frames(1);
    EXPECT_FALSE(Actor(2).isActive) << "struck in the first judged frame of the blast";
    EXPECT_EQ(Actor(1).state, 1) << "the enemy is knocked";
    Frames(58);
    EXPECT_EQ(Actor(0).state, 2) << "still blasting at frame 131";
    Frames(1);
    EXPECT_TRUE(Actor(0).isDead) << "gone 2.2 s after the touch";
    EXPECT_FALSE(Actor(0).isVisible());
    RunUntil([&] { return !Dialog().empty(); });
    EXPECT_EQ(Dialog(), "GameWinLayer");
    // The strike stops the walker without putting it out of play, so the level can still be won
    // once the enemy has fallen.
    EXPECT_FALSE(Actor(2).isDead);
}

// An offset from the bomb's centre and whether a piece there is struck.
struct ReachCase {
    float dx, dy;
    bool struck;
};

class BlastReach : public Pieces, public ::testing::WithParamInterface<ReachCase> {};

// The reach is a distance below 180. An offset of 127.3 both ways is just over 180 and misses,
// although cutting each part to 127 first would give about 179.6 and a hit; 126 both ways is about
// 178 and hits.
TEST_P(BlastReach, StrikesWithinWholePoints) {
    const ReachCase& c = GetParam();
    Play(LevelBuilder()
             .Piece(kBombPiece, 500, 500)
             .Piece(kEnemyPiece, 1200, 900)
             .Piece(kCratePiece, 100, 100));
    Actor(2).setPosition(500 + c.dx, 500 + c.dy);
    // Puts the bomb into its blasting state by hand, so that the judgement can be called without
    // running the fuse.
    Actor(0).state = 2;
    Actor(0).isActive = true;
    // Despite its name this holds the crate's isDead flag as 0 or 1, to show that the blast does
    // not change it.
    const int hitPointsBefore = Actor(2).isDead;
    // A crate ignores strikes, so strike a knocked enemy in its place instead.
    Actor(1).setPosition(500 + c.dx, 500 + c.dy);
    Field().ZanShiBaoPanDing(&Actor(0));
    EXPECT_EQ(Actor(1).state == 1, c.struck) << c.dx << "," << c.dy;
    EXPECT_EQ(Actor(2).isDead, hitPointsBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlastReach,
                         ::testing::Values(ReachCase{179.9f, 0, true}, ReachCase{180, 0, false},
                                           ReachCase{0, -179, true},
                                           ReachCase{127.3f, 127.3f, false},
                                           ReachCase{126, 126, true}));

TEST_F(Pieces, ADeadActorInReachIsNotStruck) {
    Play(LevelBuilder()
             .Piece(kBombPiece, 500, 500)
             .Piece(kEnemyPiece, 550, 500)
             .Piece(kEnemyPiece, 1200, 900));
    // The enemy is only 50 points away, well inside the reach, so nothing but the dead flag can
    // spare it.
    Actor(1).isDead = true;
    Field().ZanShiBaoPanDing(&Actor(0));
    EXPECT_EQ(Actor(1).state, 0);
}

// Watches 1200 frames, 20 seconds, and notes the frames in which a hop begins.
TEST_F(Pieces, TheDodgerHopsEveryTwoAndAHalfSeconds) {
    Play(LevelBuilder().Tile(5, 640, kTileY).Piece(kDodgerPiece, 640, kEnemyRestY));
    std::vector<long> hops;
    int previous = 0;
    for (int f = 0; f < 1200; ++f) {
        Frames(1);
        // Only the change from rest to state 1 is noted; testing the state alone would add an
        // entry for every frame of the hop.
        if (Actor(0).state == 1 && previous == 0)
            hops.push_back(f);
        previous = Actor(0).state;
    }
    ASSERT_GE(hops.size(), 3u);
    EXPECT_EQ(hops[0], 150) << "2.5 s after the level starts";
    EXPECT_EQ(TimesPlayed("direntiao.mp3"), static_cast<int>(hops.size()));
    // The pause of 150 frames starts again after each landing, so the time between two hops is the
    // pause plus the length of a hop. What is left after taking off 150 must be the same for each
    // pair.
    const long hopLength = hops[1] - hops[0] - 150;
    EXPECT_GT(hopLength, 0);
    for (size_t i = 1; i < hops.size(); ++i)
        EXPECT_EQ(hops[i] - hops[i - 1], hopLength + 150);
    // The hop adds up many small steps, so the height is compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(Actor(0).positionY(), static_cast<float>(kEnemyRestY), 0.01) << "back where it was";
}

TEST_F(Pieces, TheDodgerCanBeKnockedOutOfItsHop) {
    Play(LevelBuilder()
             .Tile(0, 640, kTileY)
             .Tile(0, 300, kTileY)
             .Piece(kDodgerPiece, 640, kEnemyRestY)
             .Piece(kWalkerPiece, 300, kRestY));
    Frames(150 + 30);  // mid-hop, rising
    ASSERT_EQ(Actor(0).state, 1);
    // Strikes the dodger through its own method, so no walker has to be timed to meet it in the
    // air. The hit must replace the hop at once, without waiting for a landing.
    Actor(0).SetPengHit(600, 0);
    EXPECT_EQ(Actor(0).state, 3);
    RunUntil([&] { return !Dialog().empty(); });
    EXPECT_EQ(Dialog(), "GameWinLayer");
}

TEST_F(Pieces, TheHopperShrugsOffAWalkerWhileArmouredAndFliesWhenBare) {
    Play(LevelBuilder()
             .Tile(5, 640, kTileY)
             .Piece(kWalkerPiece, 420, kRestY, 1)
             .Piece(kHopperPiece, 640, kEnemyRestY)
             .Piece(kWalkerPiece, 860, kRestY, -1));
    // Walker 0 comes from the left and must bounce before the armour goes; walker 2 is kept back
    // on the right for the second strike.
    Tap(420, static_cast<float>(kRestY));
    RunUntil([&] { return !Actor(0).isActive; });
    EXPECT_EQ(Actor(0).facing, -1) << "the walker bounced off";
    EXPECT_EQ(Actor(1).state, 0) << "the armoured hopper did not move";
    // The first hop's top takes the armour off; strike it after it is down again.
    RunUntil([&] { return Actor(1).state == 2; });
    RunUntil([&] { return Actor(1).state == 0; });
    Tap(860, static_cast<float>(kRestY));
    // Also ends when the second walker stops, so a hopper that shrugs off this strike too fails
    // the next check quickly.
    RunUntil([&] { return Actor(1).state == 3 || Actor(2).state == 0; }, 200);
    EXPECT_EQ(Actor(1).state, 3) << "knocked while bare";
    RunUntil([&] { return !Dialog().empty(); });
    EXPECT_EQ(Dialog(), "GameWinLayer");
    EXPECT_TRUE(Actor(1).isDead);
}

// Pieces at the ends of the range of values the game accepts, all set off at once and left for
// the level's whole time: every rule stays defined (the sanitizer build checks each step), and
// nothing out there reaches the enemy on the screen.
TEST_F(Pieces, PiecesAtTheEndsOfTheAcceptedRangeNeverReachTheScreen) {
    // Far outside the screen on either side, in both coordinates and with mixed signs.
    constexpr int kFar = 100000;
    Play(LevelBuilder()
             .Tile(0, 640, kTileY)
             .Tile(5, kFar, -kFar)
             .Tile(5, -kFar, kFar)
             .Piece(kEnemyPiece, 640, kEnemyRestY)
             .Piece(kBombPiece, kFar, -kFar + 70)
             .Piece(kBombPiece, -kFar, kFar)
             .Piece(kTonguePiece, -kFar, kFar, 1)
             .Piece(kTonguePiece, kFar, -kFar, -1)
             .Piece(kJumperPiece, kFar, kFar)
             .Piece(kJumperPiece, -kFar, -kFar)
             .Piece(kDodgerPiece, -kFar, kFar)
             .Piece(kHopperPiece, kFar, -kFar)
             .Piece(kCratePiece, kFar, kFar));
    // Calls SetTouch directly, since these pieces are far outside the screen and a tap there could
    // not stand for a real touch.
    for (const auto& piece : Field().touchVec)
        piece->SetTouch();
    // The limit is a little above the expected 3000 frames, 50 seconds, so that a level ending
    // late is told apart from one ending on time.
    const int frames = RunUntil([&] { return !Dialog().empty(); }, 3100);
    EXPECT_EQ(frames, 3000) << "lost when the time runs out, not before";
    EXPECT_EQ(Dialog(), "GameLoseLayer");
    EXPECT_EQ(Actor(0).state, 0) << "the enemy is never struck";
    EXPECT_FALSE(Actor(0).isDead);
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 640);
    EXPECT_FLOAT_EQ(Actor(0).positionY(), static_cast<float>(kEnemyRestY));
}

// A frame that removes a spent projectile stops there, and the ones behind it in zdVec wait for
// the next frame. Two bullets spent together therefore need two frames to go.
TEST_F(Pieces, OneSpentProjectilePerFrameAndItsNeighboursWait) {
    Play(LevelBuilder().Piece(kEnemyPiece, 1200, 900));
    GameLayer& f = Field();
    // Bullets move 3 points a frame, so these two go from 1299 to 1302 and are spent in the first
    // frame, while the third goes from 600 to 603.
    f.AddZD(1, 1299, 400, 1, 0);
    f.AddZD(1, 1299, 300, 1, 0);
    f.AddZD(1, 600, 200, 1, 0);
    f.AddZD(7, 0, 0, 1, 0);  // no such projectile
    ASSERT_EQ(f.zdVec.size(), 3u);
    Frames(1);  // both near bullets leave the screen in this frame
    EXPECT_EQ(f.zdVec.size(), 3u);
    Frames(1);
    ASSERT_EQ(f.zdVec.size(), 2u);
    // Index 1 is now the third bullet. It moved in the first frame only, because the second frame
    // was used up by the removal.
    EXPECT_FLOAT_EQ(f.zdVec[1]->positionX(), 603) << "behind the removed one: not moved";
    Frames(1);
    EXPECT_EQ(f.zdVec.size(), 1u);
}

TEST_F(Pieces, EffectsFinishingTogetherGoInConsecutiveFrames) {
    Play(LevelBuilder().Piece(kEnemyPiece, 1200, 900));
    GameLayer& f = Field();
    // Both effects start together and run equally long, so they are finished in the same frame,
    // yet only one is taken out of teXiaoVec per frame.
    f.AddTeXiao(100, 100);
    f.AddTeXiao(200, 100);
    RunUntil([&] { return f.teXiaoVec[0]->isFinished; });
    EXPECT_TRUE(f.teXiaoVec[1]->isFinished);
    Frames(1);
    EXPECT_EQ(f.teXiaoVec.size(), 1u);
    Frames(1);
    EXPECT_TRUE(f.teXiaoVec.empty());
}

}  // namespace
