#pragma once

#include "game/ui/MenuBase.h"

// The arena screen of the rank rewards; there is no reward data to show yet.
class ArenaRewardsContainer : public engine::Cloneable<ArenaRewardsContainer, MenuBase> {
public:
    void Initialize() {}
};
