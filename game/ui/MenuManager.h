#pragma once

#include <cstdint>

// The main-menu controller.
class MenuManager {
public:
    // Recomputes the home screen's red badges after a change of player state.
    static void RefreshRedBadges(bool force);

    // How many refreshes have run (the badges themselves are not built yet).
    static int32_t RefreshCount() { return refreshCount; }
    static void ResetForTests() { refreshCount = 0; }

private:
    static int32_t refreshCount;
};
