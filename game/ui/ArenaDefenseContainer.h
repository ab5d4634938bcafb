#pragma once

#include "game/ui/MenuBase.h"

// The arena screen where the player sets the defending squad.
class ArenaDefenseContainer : public engine::Cloneable<ArenaDefenseContainer, MenuBase> {
public:
    // Sets the screen up before it is pushed.
    void Initialize() { bInitialized = true; }

    bool bInitialized = false;
};
