#pragma once

#include <cstdint>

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

    // How many refreshes were asked for.
    static int32_t RefreshCount() { return refreshCount; }
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static int32_t refreshCount;
};
