#pragma once

#include "engine/core/Object.h"
#include "game/combat/ObjBase.h"

class PlayableChar;

// Base of the mission's pickups: the squad's contact test collects them by their collider.
class PickupBase : public engine::Cloneable<PickupBase, ObjBase> {
public:
    // Collection has started (kick or flight).
    bool InFlight = false;

    // `character` touched the pickup.
    virtual void CollectedByPlayer(PlayableChar* character) { (void)character; }
};
