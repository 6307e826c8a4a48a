/*
 * Stores the facing and owner that both projectiles' overrides build on.
 */
#include "props/projectile.h"

void BaseZD::SetData(int facingValue, int owner) {
    facing = facingValue;
    ownerIndex = owner;
}
