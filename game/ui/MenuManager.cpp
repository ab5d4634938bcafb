#include "game/ui/MenuManager.h"

#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"

engine::ObjRef<MenuManager> MenuManager::Instance;
bool MenuManager::HomeRedBadgeActive = false;
int32_t MenuManager::refreshCount = 0;

void MenuManager::Awake() {
    if (!Instance) Instance = this;
}

void MenuManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

bool MenuManager::RefreshRedBadges(bool /*bIgnoreCollections*/) {
    ++refreshCount;
    if (!SessionData::ServerPlayerData || !Instance) return false;
    const bool tasks = App::TaskConfig && App::TaskConfig->CheckRedBadging();
    if (Instance->TasksRedBadge) Instance->TasksRedBadge->SetRedBadge(tasks);
    HomeRedBadgeActive = tasks;
    return HomeRedBadgeActive;
}

void MenuManager::ResetForTests() {
    Instance.Reset();
    HomeRedBadgeActive = false;
    refreshCount = 0;
}
