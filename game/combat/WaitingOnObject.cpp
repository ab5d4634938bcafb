/*
 * Each frame switches its owner's collision off and reports the position as updated.
 */
#include "game/combat/WaitingOnObject.h"

#include "game/combat/PlayableChar.h"

void WaitingOnObject::FrameUpdate(float inDt, bool& posUpdated, bool& /*visualsUpdated*/, bool& /*shadowUpdated*/) {
    dt = inDt;
    if (owner) owner->CollisionEnabled = false;
    posUpdated = true;
}
