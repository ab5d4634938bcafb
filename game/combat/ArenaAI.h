#pragma once

#include "engine/core/Object.h"
#include "game/combat/ControlBase.h"

class PlayableChar;

// A member fighting the other squad on its own in an arena battle: it walks up to its opponent,
// around which it picks a fresh approach point now and then, and keeps apart from the others.
// Its weapons fire on their own.
class ArenaAI : public engine::Cloneable<ArenaAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
    void ResetObj() override;
    // Arena squads keep no formation: the member starts at the leader plus the offset.
    void SetOffset(engine::Vector2 offset) override;
    // The nearest opponent nobody has picked yet, else the nearest living one.
    void PickNewTarget();

    // The opponent this member attacks.
    engine::ObjRef<PlayableChar> ArenaTarget;
    float fMaxSpeedPerSec = 0.0f;
    engine::Vector2 targetPos;
    float fTimeUntilChangeOffs = 0.0f;
    engine::Vector2 dirOffs;
};
