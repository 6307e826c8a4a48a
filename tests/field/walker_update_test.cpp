/*
 * Follows a walker through its states frame by frame: walking, falling, landing, meeting other
 * pieces and passing doors. A tap starts it and also runs one frame, which is why positions after
 * a tap are already one step of 5 points ahead. The other actors often stand far away, where they
 * only keep the level from being won early. Distances are worked out from half widths, 60 for a
 * walker, 70 for an enemy and 30 for a door, plus a gap of 2 points left after contact.
 */
#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

using testing_support::LevelBuilder;
using Walker = testing_support::GameTest;
using namespace testing_support;

// A type-0 tile at (400, 300): its obstacle spans x 355..445 and y 248..312.
constexpr int kTileY = 300;
const int kRestY = LevelBuilder::RestingY(kTileY);  // 370

TEST_F(Walker, WalksFivePointsAFrameAndIgnoresASecondTouch) {
    Play(LevelBuilder()
             .Tile(5, 640, kTileY)
             .Piece(kWalkerPiece, 400, kRestY)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(400, static_cast<float>(kRestY));
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 405);
    Tap(405, static_cast<float>(kRestY));
    Frames(9);
    // The second tap ran a frame too: 405 + (1 + 9) * 5 = 455. A touch that restarted or turned
    // the walker would give another position.
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 455);
    EXPECT_EQ(Actor(0).state, 1);
    EXPECT_FLOAT_EQ(Actor(0).positionY(), static_cast<float>(kRestY))
        << "rests 2 points into the ground";
}

TEST_F(Walker, FallsOnlyWhenBothProbesLeaveTheGround) {
    Play(LevelBuilder()
             .Tile(0, 400, kTileY)
             .Piece(kWalkerPiece, 400, kRestY)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(400, static_cast<float>(kRestY));
    // The rear probe, 60 behind the centre, is on the box's right edge (445) at x = 505.
    while (Actor(0).positionX() < 505)
        Frames(1);
    EXPECT_EQ(Actor(0).state, 1) << "centre past the edge, rear probe still on it";
    // One more step puts the centre at 510 and the rear probe at 450, past the edge at 445, so the
    // walker begins to fall.
    Frames(1);
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 510);
    EXPECT_EQ(Actor(0).state, 3);
}

TEST_F(Walker, LandsOnALowerPlatformAndWalksOn) {
    Play(LevelBuilder()
             .Tile(0, 400, kTileY)
             .Tile(5, 800, 100)  // obstacle at y 80, top at 112
             .Piece(kWalkerPiece, 400, kRestY)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(400, static_cast<float>(kRestY));
    int frames = 0;
    // State 1 alone is not enough to stop on, because the walker is also in state 1 on the first
    // platform; the height has to have changed as well.
    while (Actor(0).state != 1 || Actor(0).positionY() == static_cast<float>(kRestY)) {
        Frames(1);
        ASSERT_LT(++frames, 300) << "never landed";
    }
    EXPECT_FLOAT_EQ(Actor(0).positionY(), 80 + 32 + 60 - 2);
    const float x = Actor(0).positionX();
    Frames(4);
    EXPECT_FLOAT_EQ(Actor(0).positionX(), x + 20);
    EXPECT_EQ(Actor(0).state, 1);
}

TEST_F(Walker, StopsShortOfAnEnemyKnocksItOffAndWins) {
    // The platform ends at 795, so the knocked enemy's arc takes it off the edge.
    Play(LevelBuilder()
             .Tile(5, 500, kTileY)
             .Piece(kWalkerPiece, 400, kRestY)
             .Piece(kEnemyPiece, 700, 372, -1));
    Tap(400, static_cast<float>(kRestY));
    while (Actor(0).state == 1)
        Frames(1);
    // Steps of 5 from 400 bring the walker to 570, where its right edge touches the enemy at 630.
    // It is then set back to 568, leaving a gap of 2 so that the boxes no longer touch.
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 700 - 70 - 60 - 2);
    EXPECT_EQ(Actor(0).facing, -1) << "turned around";
    EXPECT_FALSE(Actor(0).isActive);
    EXPECT_TRUE(Actor(1).isActive) << "the enemy is knocked";
    EXPECT_TRUE(Played("pengzhuang.mp3"));
    int frames = 0;
    // The limit of 600 frames ends the wait after 10 seconds if no dialog comes.
    while (Dialog().empty() && ++frames < 600)
        Frames(1);
    EXPECT_EQ(Dialog(), "GameWinLayer");
    EXPECT_TRUE(Actor(1).isDead);
    EXPECT_LT(Actor(1).positionY(), -80);
    // The win stores the stars for the first level and leaves the next entry at 0.
    EXPECT_EQ(State().gkData[0], State().starCount);
    EXPECT_EQ(State().gkData[1], 0);
}

// The obstacle ends at 445 with nothing beyond it, so the walker falls out of the level. That is a
// loss with result 2, not the 1 of running out of time.
TEST_F(Walker, WalkingIntoNothingLosesTheLevel) {
    Play(LevelBuilder()
             .Tile(0, 400, kTileY)
             .Piece(kWalkerPiece, 400, kRestY)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(400, static_cast<float>(kRestY));
    int frames = 0;
    while (Dialog().empty() && ++frames < 600)
        Frames(1);
    EXPECT_EQ(Dialog(), "GameLoseLayer");
    EXPECT_EQ(State().gameResult, 2);
    EXPECT_TRUE(Logged("shule"));
}

TEST_F(Walker, TwoWalkersMeetingStopBothTheFirstTwoPointsShort) {
    Play(LevelBuilder()
             .Tile(5, 640, kTileY)
             .Piece(kWalkerPiece, 500, kRestY, 1)
             .Piece(kWalkerPiece, 800, kRestY, -1)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(500, static_cast<float>(kRestY));
    Tap(800, static_cast<float>(kRestY));
    while (Actor(0).state == 1)
        Frames(1);
    // Both reach 60 from their centres, so the first is set back to 122 from the second. Only the
    // one that finds the contact is moved; the other is stopped and turned where it is.
    EXPECT_FLOAT_EQ(Actor(0).positionX(), Actor(1).positionX() - 60 - 60 - 2);
    EXPECT_FALSE(Actor(1).isActive) << "the other was struck by the first";
    EXPECT_EQ(Actor(0).facing, -1);
    EXPECT_EQ(Actor(1).facing, 1);
}

// The boxes overlap from the start, the walker covering 440..560 and the enemy 380..520. Contact
// alone must not count when the other actor is on the side the walker faces away from.
TEST_F(Walker, AnActorBehindDoesNotStopIt) {
    Play(LevelBuilder()
             .Tile(5, 640, kTileY)
             .Piece(kWalkerPiece, 500, kRestY, 1)
             .Piece(kEnemyPiece, 450, 372)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(520, static_cast<float>(kRestY));
    Frames(5);
    EXPECT_EQ(Actor(0).state, 1);
    EXPECT_FALSE(Actor(1).isActive);
}

TEST_F(Walker, DoorZeroLeadsToDoorOneAndNotBack) {
    Play(LevelBuilder()
             .Tile(5, 500, kTileY)  // ground from 205 to 795
             .Piece(kWalkerPiece, 300, kRestY)
             .Piece(kDoorPiece, 420, kRestY)
             .Piece(kDoorPiece, 600, kRestY)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(300, static_cast<float>(kRestY));
    while (Actor(0).positionX() < 500) {
        Frames(1);
        ASSERT_LT(Actor(0).positionX(), 1000);
    }
    // Set down just right of door 1, with its left edge 2 points clear of the door. The position
    // 692 is not a multiple of 5 from 300, so it cannot have been reached by walking.
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 600 + 30 + 60 + 2);
    EXPECT_FLOAT_EQ(Actor(0).positionY(), static_cast<float>(kRestY));
    const float x = Actor(0).positionX();
    Frames(3);
    EXPECT_FLOAT_EQ(Actor(0).positionX(), x + 15) << "walks on, not sent back";
    EXPECT_TRUE(Played("chuansong.mp3"));
}

TEST_F(Walker, ADoorWithoutAPartnerIsPassedAndLoggedOnce) {
    Play(LevelBuilder()
             .Tile(5, 500, kTileY)
             .Piece(kWalkerPiece, 300, kRestY)
             .Piece(kDoorPiece, 420, kRestY)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(300, static_cast<float>(kRestY));
    Frames(40);
    // The tap and 40 frames make 41 steps, ending at 505. The walker has overlapped the door since
    // x 330, for 36 frames in a row, yet the log may hold only one line.
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 300 + 5 * 41);
    int lines = 0;
    for (const auto& l : game->Backend().logLines())
        lines += l.find("no partner") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// The first two doors are out of the way at y 600 and only use up the numbers 0 and 1, so the door
// in the walker's path is number 2.
TEST_F(Walker, DoorTwoOnlySoundsEveryFrameItOverlaps) {
    Play(LevelBuilder()
             .Tile(5, 500, kTileY)
             .Piece(kDoorPiece, 100, 600)
             .Piece(kDoorPiece, 200, 600)
             .Piece(kDoorPiece, 420, kRestY)
             .Piece(kWalkerPiece, 300, kRestY)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(300, static_cast<float>(kRestY));
    // Drops the sounds of the tap itself. No door sound is lost, as the walker is only at 305 and
    // the overlap starts at 330.
    ForgetSounds();
    Frames(60);
    // Boxes meet while the walker's centre is within 30 + 60 of the door's: x 330..510.
    EXPECT_EQ(TimesPlayed("chuansong.mp3"), 37);
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 300 + 5 * 61);
}

TEST_F(Walker, AFallerTouchingAnActorIsPutToItsLeftAndKeepsFalling) {
    Play(LevelBuilder()
             .Piece(kWalkerPiece, 400, 500)
             .Piece(kEnemyPiece, 500, 300)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(400, 500);  // no ground: it falls at once
    int frames = 0;
    // The boxes meet at y 300 + 62 + 60 = 422, so by the time the walker is at 400 the contact has
    // been dealt with.
    while (Actor(0).positionY() > 400 && ++frames < 200)
        Frames(1);
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 500 - 70 - 60 - 2);
    EXPECT_EQ(Actor(0).state, 3);
}

TEST_F(Walker, LosingGroundAndBumpingInOneFrameLeavesItStopped) {
    // The walker's first step both leaves the tile and reaches the enemy.
    Play(LevelBuilder()
             .Tile(0, 400, kTileY)
             .Piece(kWalkerPiece, 505, kRestY)
             .Piece(kEnemyPiece, 505 + 135, 372)
             .Piece(kEnemyPiece, 1200, 900));
    // The step to 510 takes the rear probe from 445, still on the edge, to 450, and brings the
    // right edge to 570, where the enemy begins. The bump has the last word, so the walker stops
    // in the air instead of falling.
    Tap(505, static_cast<float>(kRestY));
    EXPECT_EQ(Actor(0).state, 0);
    EXPECT_FALSE(Actor(0).isActive);
    Frames(10);
    EXPECT_FLOAT_EQ(Actor(0).positionY(), static_cast<float>(kRestY))
        << "does not fall until touched";
}

TEST_F(Walker, SoundOffPlaysNothingButActsTheSame) {
    sim::Options o;
    // The stored value 1 turns the sound off.
    o.presets["shengyin"] = 1;
    Play(LevelBuilder()
             .Tile(5, 640, kTileY)
             .Piece(kWalkerPiece, 400, kRestY)
             .Piece(kEnemyPiece, 700, 372),
         1, o);
    Tap(400, static_cast<float>(kRestY));
    while (Actor(0).state == 1)
        Frames(1);
    // The same stop as with sound, 700 - 70 - 60 - 2, so the rules do not depend on a sound being
    // played.
    EXPECT_FLOAT_EQ(Actor(0).positionX(), 568);
    EXPECT_TRUE(Effects().empty());
}

}  // namespace
