/*
 * Builds small levels with `LevelBuilder`, starts them with `Play` and checks the resulting field:
 * its lists of actors, doors, obstacles and stars, its answer to touches, and how it ends.
 * `Actor(i)` follows the order in which pieces were added, leaving out doors, the hand and unknown
 * types. Some tests set the state directly and then run a few frames, because the field acts on it
 * when a frame runs. The last one watches the texture cache during play.
 */
#include <gtest/gtest.h>

#include "props/guide_hand.h"
#include "props/hit_rect.h"
#include "props/teleporter.h"
#include "state/layer_manager.h"
#include "support/game_fixture.h"

namespace {

using namespace testing_support;
using FieldSetUp = GameTest;

// Doors, the hand and unknown types stand between and around the two actors on purpose: the actors
// must still be numbered 0 and 1 without a gap.
TEST_F(FieldSetUp, BuildsPiecesInFileOrderWithCreationNumbers) {
    const int unknown = NoSuchPieceType();
    Play(LevelBuilder()
             .Piece(kWalkerPiece, 100, 600)
             .Piece(kDoorPiece, 300, 300, -1)
             .Piece(unknown, 10, 10)  // no such piece: nothing, and no number used
             .Piece(kEnemyPiece, 500, 600, -1)
             .Piece(NoSuchPieceType(unknown), 10, 10)
             .Piece(kDoorPiece, 900, 300)
             .Piece(kHandPiece, 640, 500));
    GameLayer& f = Field();
    ASSERT_EQ(f.playerVec.size(), 2u);
    EXPECT_EQ(f.playerCount, 2);
    EXPECT_EQ(f.playerVec[0]->kind, 0);
    EXPECT_EQ(f.playerVec[1]->kind, 5);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(f.playerVec[static_cast<size_t>(i)]->index, i);
    // The enemy is an actor but not touchable, so the walker alone is listed.
    ASSERT_EQ(f.touchVec.size(), 1u);
    EXPECT_EQ(f.touchVec[0], f.playerVec[0]);
    EXPECT_EQ(f.playerVec[1]->facing, -1);
    EXPECT_FLOAT_EQ(f.playerVec[1]->scaleX(), -1) << "drawn mirrored";
    ASSERT_EQ(f.chuanSongVec.size(), 2u);
    EXPECT_EQ(f.chuanSongVec[0]->number, 0) << "doors are counted apart from actors";
    EXPECT_EQ(f.chuanSongVec[0]->facing, -1);
    EXPECT_EQ(f.chuanSongVec[1]->number, 1);
    ASSERT_NE(f.yinDao, nullptr);
    EXPECT_EQ(f.yinDao->position(), (engine::Vec2{640, 500}));
}

// The obstacle has the tile's x and a y 20 lower: a tile at 120 gives 100, and one at 300 gives
// 280. An unknown tile type is logged and leaves neither an obstacle nor a picture.
TEST_F(FieldSetUp, TilesGetTheirObstacle20PointsBelow) {
    Play(LevelBuilder()
             .Tile(0, 200, 120)
             .Tile(5, 700, 300)
             .Tile(7, 10, 10)
             .Piece(kEnemyPiece, 1200, 900));
    GameLayer& f = Field();
    ASSERT_EQ(f.hitRectVec.size(), 2u);
    EXPECT_EQ(f.hitRectVec[0]->position(), (engine::Vec2{200, 100}));
    EXPECT_EQ(f.hitRectVec[0]->width, 90);
    EXPECT_EQ(f.hitRectVec[1]->position(), (engine::Vec2{700, 280}));
    EXPECT_EQ(f.hitRectVec[1]->width, 590);
    EXPECT_TRUE(Logged("tile type 7 at (10, 10) is not one of 0 to 5; skipped"));
    int tilePictures = 0;
    // The field's children are of many kinds, so the cast picks out sprites; `rfind` with position
    // 0 tests whether the name starts with the text.
    for (const auto& child : f.children()) {
        auto* s = dynamic_cast<engine::Sprite*>(child.get());
        if (s && s->pictureName().rfind("caoping", 0) == 0)
            ++tilePictures;
    }
    EXPECT_EQ(tilePictures, 2);
}

TEST_F(FieldSetUp, HudStartsFullAndTheGameMusicPlaysOnce) {
    Play(LevelBuilder().Piece(kEnemyPiece, 1200, 900));
    GameLayer& f = Field();
    EXPECT_FLOAT_EQ(f.timeBar->position().x, 601.6f);
    ASSERT_EQ(f.starVec.size(), 3u);
    EXPECT_FLOAT_EQ(f.starVec[1]->positionX(), 550.4f);
    for (const auto& s : f.starVec)
        EXPECT_TRUE(s->isVisible());
    // No hand was put in this level, so the pointer stays null; code using it must expect that.
    EXPECT_EQ(f.yinDao, nullptr);
    const auto& audio = game->Backend().audio();
    EXPECT_EQ(audio.musicFile(), "game.mp3");
    EXPECT_FALSE(audio.musicLoops());
    EXPECT_FALSE(State().isPause);
}

// The walkers stand 50 apart and the tap is halfway, on both boxes. Both must start, so the first
// one hit may not use up the touch.
TEST_F(FieldSetUp, TouchesReachEveryTouchablePieceUnderThePoint) {
    Play(LevelBuilder()
             .Tile(5, 640, 300)
             .Piece(kWalkerPiece, 400, 370, -1)
             .Piece(kWalkerPiece, 450, 370, 1)
             .Piece(kEnemyPiece, 1200, 900)
             .Piece(kHandPiece, 400, 500));
    Tap(425, 370);
    EXPECT_TRUE(Actor(0).isActive);
    EXPECT_TRUE(Actor(1).isActive);
    EXPECT_FALSE(Field().yinDao->isVisible()) << "the first level's hand goes at the first touch";
    Tap(1000, 100);  // nothing there
    EXPECT_EQ(Screen(), "GameLayer");
}

// The lambda is called on the spot to fill in the options as an argument. Apart from these and the
// level number 2, the tap on a walker is like the one in the first level, but here the hand stays
// visible.
TEST_F(FieldSetUp, TheHandStaysInOtherLevels) {
    Play(LevelBuilder()
             .Tile(5, 640, 300)
             .Piece(kWalkerPiece, 400, 370)
             .Piece(kEnemyPiece, 1200, 900)
             .Piece(kHandPiece, 400, 500),
         2, [] {
             sim::Options o;
             o.presets["gkdata1"] = 0;
             return o;
         }());
    Tap(400, 370);
    EXPECT_TRUE(Actor(0).isActive);
    EXPECT_TRUE(Field().yinDao->isVisible());
}

// The walker's tap and the second tap on the pause button must both stop at the dialog. It is
// still the current layer and the last child of the field afterwards, so nothing was opened over
// it.
TEST_F(FieldSetUp, ThePauseDialogTakesEveryTouch) {
    Play(LevelBuilder()
             .Tile(5, 640, 300)
             .Piece(kWalkerPiece, 400, 370)
             .Piece(kEnemyPiece, 1200, 900));
    Tap(1152, 648);
    EXPECT_TRUE(State().isPause);
    EXPECT_EQ(Dialog(), "GamePauseLayer");
    Tap(400, 370);
    EXPECT_FALSE(Actor(0).isActive);
    Tap(1152, 648);
    EXPECT_EQ(LayerManager::GetInsten()->currLayer, Field().children().back().get());
}

TEST_F(FieldSetUp, EndsExactlyOnceAndALossBeatsAWin) {
    Play(LevelBuilder()
             .Tile(5, 640, 300)
             .Piece(kWalkerPiece, 400, 370)
             .Piece(kEnemyPiece, 900, 372));
    Frames(1);
    // The last enemy and the walker go out of play in the same frame.
    Actor(0).isDead = true;
    // Both flags are set before another frame runs, so the field finds the win and the loss
    // together. Three frames follow to give a second dialog the chance to appear, and the count
    // below shows that there is one.
    Actor(1).isDead = true;
    Frames(3);
    EXPECT_EQ(Dialog(), "GameLoseLayer");
    EXPECT_EQ(State().gameResult, 2);
    int dialogs = 0;
    for (const auto& child : Field().children())
        dialogs += dynamic_cast<BaseLayer*>(child.get()) != nullptr;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(FieldSetUp, TimeOutInTheFrameTheLastEnemyGoesIsALoss) {
    Play(LevelBuilder().Tile(5, 640, 300).Piece(kEnemyPiece, 900, 372));
    Frames(1);
    // One unit is left, so the single frame below uses it up while also finding the last enemy
    // gone. The result is 1 here and 2 when the walker is lost.
    State().leftTime = 1;
    Actor(0).isDead = true;
    Frames(1);
    EXPECT_EQ(Dialog(), "GameLoseLayer");
    EXPECT_EQ(State().gameResult, 1);
    EXPECT_FALSE(Logged("yingle"));
}

// The pictures shown only in play (a tongue, bullets, a cracked crate) are read while the field
// is built, so that nothing is read while the pieces are in play.
TEST_F(FieldSetUp, NothingIsReadDuringPlay) {
    const int y = LevelBuilder::RestingY(160);
    Play(LevelBuilder()
             .Tile(5, 640, 160)
             .Piece(kJumperPiece, 500, y)
             .Piece(kCratePiece, 700, 480)  // in the air, in the way of the shot at the top
             .Piece(kTonguePiece, 900, y, -1)
             .Tile(0, 100, 500)
             .Piece(kEnemyPiece, 100, LevelBuilder::RestingY(500, 124)));
    // Filled by the hook, which is set after `Play` so that the reads made while building are not
    // counted.
    std::vector<std::string> read;
    engine::textures().onRead = [&read](const engine::Texture& picture, const std::string&) {
        read.push_back(picture.name());
    };
    Tap(500, static_cast<float>(y));
    Tap(900, static_cast<float>(y));
    Frames(300);
    // Shows that the shot really happened; without it, an empty list could just mean that nothing
    // went on.
    EXPECT_EQ(Actor(1).pictureName(), "xiangzi2.png") << "a bullet cracked the crate";
    // The message is evaluated only when the check fails, that is, when the list has a first
    // entry.
    EXPECT_TRUE(read.empty()) << read.front();
    // The hook holds a reference to the local `read` and the cache is shared, so it must be
    // cleared before the test returns.
    engine::textures().onRead = nullptr;
}

}  // namespace
