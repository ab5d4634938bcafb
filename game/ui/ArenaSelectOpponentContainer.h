#pragma once

#include "game/ui/MenuBase.h"

// The arena screen that lists the opponents to attack.
class ArenaSelectOpponentContainer : public engine::Cloneable<ArenaSelectOpponentContainer, MenuBase> {
public:
    // Sets the screen up before it is pushed.
    void Initialize() { bInitialized = true; }

    bool bInitialized = false;
};
