#pragma once

#include "game/ui/MenuBase.h"

// The arena screen of the rank rewards.
class ArenaRewardsContainer : public engine::Cloneable<ArenaRewardsContainer, MenuBase> {
public:
    // Sets the screen up before it is pushed.
    void Initialize() { bInitialized = true; }

    bool bInitialized = false;
};
