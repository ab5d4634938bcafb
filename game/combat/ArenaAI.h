#pragma once

#include "engine/core/Object.h"
#include "game/combat/ControlBase.h"

class PlayableChar;

// The control of a squad member fighting the other squad on its own in an arena battle.
class ArenaAI : public engine::Cloneable<ArenaAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override {
        (void)posUpdated, (void)visualsUpdated, (void)shadowUpdated;
        dt = inDt;
    }
    void SetOffset(engine::Vector2 offset) override { offsInSquad = offset; }

    // The opponent this member attacks.
    engine::ObjRef<PlayableChar> ArenaTarget;
    engine::Vector2 offsInSquad;
};
