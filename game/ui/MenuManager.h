#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The main-menu controller.
class MenuManager {
public:
    // Recomputes the home screen's red badges after a change of player state.
    static void RefreshRedBadges(bool force);

    // Sets the XP bar and the level from scratch; -1 works the level out from the experience,
    // any other value says a level-up was just applied.
    static void InitializePlayerXP(int32_t goalAmount);
    // Moves the XP bar after a gain within the level, or fills it at the top level.
    static void UpdatePlayerXP(bool bIsMaxed);

    // How many refreshes have run (the badges themselves are not built yet).
    static int32_t RefreshCount() { return refreshCount; }
    // The XP bar operations asked for, in order ("InitializePlayerXP(60)", "UpdatePlayerXP(True)").
    static const std::vector<std::string>& XpBarCalls() { return xpBarCalls; }
    static void ResetForTests() {
        refreshCount = 0;
        xpBarCalls.clear();
    }

private:
    static int32_t refreshCount;
    static inline std::vector<std::string> xpBarCalls;
};
