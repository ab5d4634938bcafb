#pragma once

#include "engine/core/Object.h"

class PlayableChar;

// The control of a squad member fighting the other squad on its own in an arena battle.
class ArenaAI : public engine::Cloneable<ArenaAI> {
public:
    // The opponent this member attacks.
    engine::ObjRef<PlayableChar> ArenaTarget;
};
