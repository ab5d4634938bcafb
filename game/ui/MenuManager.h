#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/meta/RedBadgeComponent.h"

// The main menu's controller: one per main-menu scene. Holds the home screen's badge targets and
// recomputes them after every change of player state they depend on.
class MenuManager : public engine::Cloneable<MenuManager> {
public:
    // The registered manager; absent once its object has been destroyed.
    static engine::ObjRef<MenuManager> Instance;
    // The home dot shown on every screen.
    static bool HomeRedBadgeActive;

    engine::ObjRef<RedBadgeComponent> TasksRedBadge;

    // Recomputes the home badges; the new HomeRedBadgeActive. Without the player record or a
    // registered manager it changes nothing and answers false.
    static bool RefreshRedBadges(bool bIgnoreCollections);

    // Sets the XP bar and the level from scratch; -1 works the level out from the experience,
    // any other value says a level-up was just applied.
    static void InitializePlayerXP(int32_t goalAmount);
    // Moves the XP bar after a gain within the level, or fills it at the top level.
    static void UpdatePlayerXP(bool bIsMaxed);
    // The XP bar operations asked for, in order ("InitializePlayerXP(60)", "UpdatePlayerXP(True)").
    static const std::vector<std::string>& XpBarCalls() { return xpBarCalls; }

    // How many refreshes were asked for.
    static int32_t RefreshCount() { return refreshCount; }
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static int32_t refreshCount;
    static inline std::vector<std::string> xpBarCalls;
};
