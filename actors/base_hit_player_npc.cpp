/*
 * Moves a piece by its speeds and switches it between rest, caught, falling and knocked flight.
 * The methods that start a motion set the state and the speeds it needs and make the piece active;
 * the subclass then calls the matching step from its MoveUpdate in each frame. Camp and box come
 * from the table row of the piece's kind.
 */
#include "actors/base_hit_player_npc.h"

#include "actors/piece_kinds.h"
#include "state/frames.h"
#include "state/game_player_vo.h"

namespace {
// Every piece that can be knocked away flies off alike.
constexpr float kKnockUpSpeed = 8;
constexpr float kKnockAwaySpeed = 4;
constexpr float kKnockGravity = 0.3f;
}  // namespace

void BaseHitPlayerNPC::SetPlayerData(GamePlayerVo* entry, int number) {
    if (entry)
        face(entry->fangxiang);
    index = number;
}

void BaseHitPlayerNPC::Landed() {
    isActive = false;
    state = kStateRest;
}

void BaseHitPlayerNPC::setUpActor(const std::string& picture, int kindValue) {
    ShowWholePicture(*this, picture);
    kind = kindValue;
    // Relies on kind being set just above and on the table having a row for it; restoreBox has the
    // same need.
    camp = FindPieceKind(kind)->camp;
    restoreBox();
    isActive = false;
    isDead = false;
    state = kStateRest;
    grabbable = true;
}

void BaseHitPlayerNPC::restoreBox() {
    const PieceKind* row = FindPieceKind(kind);
    width = row->boxWidth;
    height = row->boxHeight;
}

void BaseHitPlayerNPC::face(int value) {
    facing = value;
    setScaleX(static_cast<float>(value));
}

float BaseHitPlayerNPC::verticalMove() {
    const float newY = positionY() + speedY;
    setPositionY(newY);
    // Gravity comes off after the move: speed 5 with gravity 0.2 moves 5 points and leaves 4.8, so
    // a caller that tests speedY afterwards sees the next frame's speed.
    speedY -= gravity;
    return newY;
}

float BaseHitPlayerNPC::flightMove() {
    const float newY = positionY() + speedY;
    setPosition(positionX() + speedX, newY);
    speedY -= gravity;
    return newY;
}

void BaseHitPlayerNPC::exitTest(float newY) {
    if (newY < kExitY) {
        isActive = false;
        isDead = true;
        setVisible(false);
    }
}

void BaseHitPlayerNPC::fallStep() {
    exitTest(verticalMove());
}

void BaseHitPlayerNPC::flyingFall() {
    exitTest(flightMove());
}

void BaseHitPlayerNPC::catchTowards(float fromX) {
    isActive = true;
    state = kStateCaught;
    speedX = positionX() < fromX ? kCaughtSpeed : -kCaughtSpeed;
}

void BaseHitPlayerNPC::caughtStep() {
    setPositionX(positionX() + speedX);
}

// Leaves speedX as it was: fallStep ignores it, but flyingFall would drift with it unless the
// caller clears it.
void BaseHitPlayerNPC::startFalling(int fallingState, float startSpeed, float fallGravity) {
    state = fallingState;
    speedY = startSpeed;
    gravity = fallGravity;
    isActive = true;
}

void BaseHitPlayerNPC::knockAwayFrom(float x, int knockedState) {
    isActive = true;
    speedY = kKnockUpSpeed;
    gravity = kKnockGravity;
    state = knockedState;
    speedX = positionX() > x ? kKnockAwaySpeed : -kKnockAwaySpeed;
}

bool BaseHitPlayerNPC::launchWhileIn(std::initializer_list<int> fallingStates, float speed) {
    for (const int falling : fallingStates) {
        if (state == falling) {
            // Only the speed changes; state, gravity and speedX stay, so the piece rises and drops
            // again under the rule it was falling by.
            speedY = speed;
            return true;
        }
    }
    return false;
}
