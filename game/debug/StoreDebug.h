#pragma once

// A developer panel of the debug menu, group "Store": fetches, buys the first slot of and
// refreshes the main game store, logging every reply.
class StoreDebug {
public:
    // Registers the buttons with the debug menu.
    StoreDebug();
};
