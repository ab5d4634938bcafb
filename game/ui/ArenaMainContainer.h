#pragma once

#include "game/ui/MenuBase.h"

// The arena's main screen: rank, payout and the attack squad.
class ArenaMainContainer : public engine::Cloneable<ArenaMainContainer, MenuBase> {
public:
    // Sets the screen up before it is pushed.
    void Initialize() { bInitialized = true; }

    bool bInitialized = false;
};
