// Base of every piece on the play field: the fields the play field reads and writes, the
// operations through which it drives the pieces, and the body every piece shares: its speeds
// and the moves that use them, being caught, let go and knocked away.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/sprite.h"

class GamePlayerVo;
class PlayField;

class BaseHitPlayerNPC : public engine::Sprite {
  public:
    // Values of `kind`, equal to the piece's type in the level file.
    static constexpr int kKindWalker = 0;
    static constexpr int kKindTongueShooter = 1;
    static constexpr int kKindJumpingShooter = 2;
    static constexpr int kKindBomb = 3;
    static constexpr int kKindKnockedEnemy = 5;
    static constexpr int kKindCrate = 6;
    static constexpr int kKindDodgingEnemy = 7;
    static constexpr int kKindArmouredHopper = 8;
    // Values of `camp`: the level is won when no live piece of the enemy camp is left.
    static constexpr int kCampFriend = 0;
    static constexpr int kCampEnemy = 1;
    // The `state` values every class gives the same meaning.
    static constexpr int kStateRest = 0;
    static constexpr int kStateCaught = 20;
    // A piece whose new y is below this has dropped out of play.
    static constexpr float kExitY = -80;
    // A caught piece slides towards the tongue's origin as fast as the tongue retracts.
    static constexpr float kCaughtSpeed = 8;

    int camp = 0;
    int kind = 0;
    int index = 0;  // position in the play field's list of pieces
    bool isActive = false;
    bool isDead = false;  // out of play for good: hidden, skipped, never cleared
    int facing = 0;       // +1 or -1, also the horizontal scale
    int state = 0;        // per class; 0 is rest
    int width = 0;        // collision box, independent of the picture
    int height = 0;
    int walkState = 0;  // the walker's direction to resume after a landing: 0, 1 right, 2 left
    bool grabbable = false;
    // Asks for FieldUpdate in every frame, also while at rest and not active: for a still piece
    // that reacts to what comes to it. It never makes the piece busy, so the field can still
    // come to a stand around it.
    bool wantsFieldUpdate = false;
    // The body: points per frame, y up; each move takes gravity off speedY.
    float speedX = 0;
    float speedY = 0;
    float gravity = 0;

    // Once per frame for every piece not dead, active or not, before its FieldUpdate.
    virtual void MoveUpdate() {}
    // The player touched the piece; a busy piece ignores it.
    virtual void SetTouch() {}
    // Struck from (x, y): by a walker's bump or a bomb's blast.
    virtual void SetPengHit(float /*x*/, float /*y*/) {}
    // Takes the entry's facing (mirroring the picture for -1) and the creation number.
    // The position is the caller's.
    virtual void SetPlayerData(GamePlayerVo* entry, int number);
    // Caught by a tongue shot from (x, y).
    virtual void BeiZhua(float /*x*/, float /*y*/) {}
    // Let go by a tongue, or, for the walker, no ground left under it.
    virtual void BeiFang() {}
    // A named switch of the class (walk on, turn back, rest anew, tongue back); values a class
    // does not handle are ignored.
    virtual void SetQieHuanZhuangTai(int /*value*/) {}
    // Hit by a bullet at x.
    virtual void BeiZiDanPeng(float /*x*/) {}

    // The piece's own part of the frame that needs the play field (landing, meeting others,
    // firing, striking). The play field runs it right after MoveUpdate while the piece is active
    // and not at rest, and in every frame while it wantsFieldUpdate.
    virtual void FieldUpdate(PlayField& /*field*/) {}
    // Another piece's rule has found this one in its way (PlayField::PieceMet); told before that
    // rule reacts, so both sides of the contact have their say.
    virtual void MetBy(BaseHitPlayerNPC& /*mover*/) {}
    // Sent straight up at `speed` by a piece it came down on. Only a piece falling under gravity
    // goes, on in its own falling rule; true when it went. A piece in a move of its own (a hop,
    // a jump, a slide) or still ignores it.
    virtual bool Launched(float /*speed*/) { return false; }
    // The play field has put the falling piece on an obstacle: it comes to rest.
    virtual void Landed();
    // The tongue this piece shot has been taken off the field.
    virtual void TongueBack() {}

  protected:
    // The set-up every class shares: its picture, and its kind with the camp and box of the
    // kind's row in the piece table, at rest and catchable.
    // Never fails: a missing picture leaves an empty sprite that still plays its part.
    void setUpActor(const std::string& picture, int kindValue);
    // Gives the piece back the box of its kind at rest.
    void restoreBox();
    // Turns the piece to `value`, mirroring the picture for -1.
    void face(int value);

    // The moves below read the position at their start; they return the new y.
    // y += speedY, then gravity comes off speedY.
    float verticalMove();
    // The same with x += speedX, set in one call.
    float flightMove();
    // Below kExitY the piece is out of play; it stays in every list, hidden.
    void exitTest(float newY);
    // The vertical move, then the exit test.
    void fallStep();
    // The flight move, then the exit test.
    void flyingFall();
    // Caught by a tongue whose origin has x `fromX`: slide level towards it in kStateCaught.
    void catchTowards(float fromX);
    // The move of a caught piece: level, by speedX.
    void caughtStep();
    // Let go, or off the ground: busy in `fallingState`, falling from `startSpeed` (down is
    // negative) under `fallGravity`.
    void startFalling(int fallingState, float startSpeed, float fallGravity);
    // Knocked up and away from x (to the left when level with it), busy in `knockedState`.
    void knockAwayFrom(float x, int knockedState);
    // A launch taken in one of the piece's falling states: the fall goes on upwards at `speed`.
    bool launchWhileIn(std::initializer_list<int> fallingStates, float speed);
};
