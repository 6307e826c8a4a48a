#include "actors/base_hit_player_npc.h"

#include "actors/frames.h"
#include "actors/piece_kinds.h"
#include "state/game_player_vo.h"

void BaseHitPlayerNPC::SetPlayerData(GamePlayerVo* entry, int number) {
    if (entry)
        face(entry->fangxiang);
    index = number;
}

void BaseHitPlayerNPC::setUpActor(const std::string& picture, int kindValue) {
    ShowWholePicture(*this, picture);
    kind = kindValue;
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

float BaseHitPlayerNPC::verticalMove(float& speedY, float gravity) {
    const float newY = positionY() + speedY;
    setPositionY(newY);
    speedY -= gravity;
    return newY;
}

float BaseHitPlayerNPC::flightMove(float speedX, float& speedY, float gravity) {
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

void BaseHitPlayerNPC::fallStep(float& speedY, float gravity) {
    exitTest(verticalMove(speedY, gravity));
}

void BaseHitPlayerNPC::flyingFall(float speedX, float& speedY, float gravity) {
    exitTest(flightMove(speedX, speedY, gravity));
}

void BaseHitPlayerNPC::catchTowards(float fromX, float& speedX) {
    isActive = true;
    state = kStateCaught;
    speedX = positionX() < fromX ? kCaughtSpeed : -kCaughtSpeed;
}
