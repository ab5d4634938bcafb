#include "game/ui/MenuManager.h"

#include <utility>

#include "game/meta/InboxManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"

engine::ObjRef<MenuManager> MenuManager::Instance;

void MenuManager::Awake() {
    if (!Instance) Instance = this;
    if (Instance.Get() != this) return;
    // A returning player's menu opens once the application has its start-up data.
    if (PlayerLocks::AreUnlocked(PlayerLocks::Locks::FirstMissionFinished)) {
        engine::ObjRef<MenuManager> self(this);
        App::OnInitialized(this, [self] {
            if (self) self->OnServerInitialized();
        });
    }
}

void MenuManager::OnServerInitialized() {
    App::SetGameState(App::GameState::MainMenu);
    RefreshRedBadges(false);
    RefreshOptionsRedBadge();
    CheckLockedItems();
    InitializePlayerXP(-1);
}

void MenuManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void MenuManager::ResetForTests() {
    Instance.Reset();
    ResetBadgesForTests();
}

void MenuManager::OpenMenu(MenuBase* newMenu) {
    if (!newMenu) return;
    HideCurrent();
    history.emplace_back(newMenu);
    newMenu->Open();
}

void MenuManager::HideCurrent() {
    if (history.empty()) {
        gameObject()->SetActive(false);
    } else if (MenuBase* top = TopMenu()) {
        top->Hide();
    }
}

void MenuManager::CloseMenu() {
    if (history.empty()) return;
    MenuBase* top = TopMenu();
    history.pop_back();
    if (top) top->Close();
    ReOpenLast();
}

void MenuManager::ReOpenLast() {
    if (MenuBase* top = TopMenu()) {
        top->ReOpen();
    } else if (history.empty()) {
        gameObject()->SetActive(true);
    }
}

void MenuManager::OpenMissionMenu(std::shared_ptr<AllCampData::CampaignStorageData> campaign, bool fromDeeplink) {
    if (!MissionMenu) return;
    MissionMenu->Init(std::move(campaign), fromDeeplink);
    OpenMenu(MissionMenu.Get());
}

void MenuManager::OpenChallengeCampaign(std::shared_ptr<AllCampData::CampaignStorageData> campaign) {
    if (!ChallengeMissionMenu) return;
    ChallengeMissionMenu->Init(std::move(campaign));
    OpenMenu(ChallengeMissionMenu.Get());
}

void MenuManager::OpenChallengesMenu() {
    if (ChallengesMenu) OpenMenu(ChallengesMenu.Get());
}

void MenuManager::OpenCollectionsMenu() {
    if (CollectionsMenu) OpenMenu(CollectionsMenu.Get());
}
