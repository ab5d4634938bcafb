#pragma once

#include <cstdint>

#include "game/ui/MenuBase.h"

// The store screen of the main menu.
class StoreMenu : public engine::Cloneable<StoreMenu, MenuBase> {
public:
    // When the store's offers next reset, Unix seconds on the player-local clock; 0 while unknown.
    int64_t StoreResetTimeUnix = 0;

    // The next player-local midnight, unless a section of the stored store reply names its own
    // reset time: then the first such section's.
    void UpdateStoreResetTime();

    // Sets the screen up from the last store reply; `internalRefresh` when the screen itself asks
    // again rather than being opened.
    void Initialize(bool internalRefresh) { bInternalRefresh = internalRefresh; }
    bool bInternalRefresh = false;
};
