#pragma once

#include "game/ui/MenuBase.h"

// The arena screen of the player's recent matches.
class ArenaMatchResultsContainer : public engine::Cloneable<ArenaMatchResultsContainer, MenuBase> {
public:
    // Sets the screen up before it is pushed.
    void Initialize() { bInitialized = true; }

    bool bInitialized = false;
};
