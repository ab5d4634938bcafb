#include "game/ui/MenuManager.h"

#include <utility>

#include "game/meta/InboxManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"

bool MenuManager::HomeRedBadgeActive = false;
int32_t MenuManager::refreshCount = 0;

void MenuManager::CheckLockedItems() {
    using Locks = PlayerLocks::Locks;
    const std::pair<engine::Button*, bool> buttons[] = {
        {ChallengeButton.Get(), PlayerLocks::AreUnlocked(Locks::Challenges)},
        {ArenaButton.Get(), PlayerLocks::AreUnlocked(Locks::Arena)},
        {RaidButton.Get(), PlayerLocks::AreUnlocked(Locks::Raid)},
        {EventsButton.Get(), PlayerLocks::AreUnlocked(Locks::Events)},
        {CollectionButton.Get(), PlayerLocks::AreUnlocked(Locks::Collection)},
        {TasksButton.Get(), PlayerLocks::AreUnlocked(Locks::Tasks) || PlayerLocks::AreUnlocked(Locks::Mission)},
        {StoreButton.Get(), PlayerLocks::AreUnlocked(Locks::TutorialCompleted)},
    };
    for (const auto& [button, unlocked] : buttons)
        if (button) button->SetInteractable(unlocked);
}

bool MenuManager::RefreshRedBadges(bool /*bIgnoreCollections*/) {
    ++refreshCount;
    if (!SessionData::ServerPlayerData || !Instance) return false;
    const bool tasks = App::TaskConfig && App::TaskConfig->CheckRedBadging();
    if (Instance->TasksRedBadge) Instance->TasksRedBadge->SetRedBadge(tasks);
    HomeRedBadgeActive = tasks;
    return HomeRedBadgeActive;
}

void MenuManager::RefreshOptionsRedBadge() {
    if (!Instance || !Instance->InboxButtonRedBadge) return;
    bool unread = false;
    if (App::Menu.InboxManager)
        for (const auto& message : App::Menu.InboxManager->Messages)
            unread = unread || !message.ProtoInboxMessage->read();
    Instance->InboxButtonRedBadge->SetRedBadge(unread);
}

void MenuManager::InitializePlayerXP(int32_t goalAmount) {
    xpBarCalls.push_back("InitializePlayerXP(" + std::to_string(goalAmount) + ")");
}

void MenuManager::UpdatePlayerXP(bool bIsMaxed) {
    xpBarCalls.push_back(std::string("UpdatePlayerXP(") + (bIsMaxed ? "True" : "False") + ")");
}

bool MenuManager::UpdateCollectionRedBadge(bool bBreakAfterTrue) {
    if (!PlayerManager::Instance) return false;
    bool any = false;
    for (const auto& character : PlayerManager::Instance->AllChars()) {
        if (!character) continue;
        if (character->CanPromote() || character->IsCharacterLevelUpgradeAvailable() || character->IsTierUpgradeReady()) {
            any = true;
            if (bBreakAfterTrue) break;
        }
    }
    return any;
}
