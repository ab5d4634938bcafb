/*
 * Shows and hides a menu screen while keeping its home dot equal to the manager's home badge: the
 * dot is read afresh before the screen becomes active, and again whenever the callback subscribed
 * in Awake is raised.
 */
#include "game/ui/MenuBase.h"

#include "engine/core/CloneMap.h"
#include "game/ui/MenuManager.h"

void MenuBase::Open() {
    RefreshHomeRedBadge();
    gameObject()->SetActive(true);
}

void MenuBase::ReOpen() {
    RefreshHomeRedBadge();
    gameObject()->SetActive(true);
}

void MenuBase::RefreshHomeRedBadge() {
    if (HomeRedBadge) HomeRedBadge->SetRedBadge(MenuManager::HomeRedBadgeActive());
}

void MenuBase::Awake() {
    // Assigning drops any earlier subscription, so the screen follows the badge once.
    homeBadgeChanged = MenuManager::HomeRedBadgeChangedCallback.Subscribe([this] { RefreshHomeRedBadge(); });
}

void MenuBase::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TitleText);
    map.Remap(HomeRedBadge);
}
