/*
 * Registers the menu controller and drives a stack of screens above the home screen, which is the
 * controller's own object. The screen openers hand a screen what it shows and then go through
 * OpenMenu, which hides the current screen, pushes the new one and opens it. CloseMenu undoes one
 * such step, and an emptied stack leads back to the home screen. Start-up comes in stages: Awake
 * registers, Start prepares the backdrop and the vault screen, and OnServerInitialized fills in
 * badges, locks and experience once the application has its data.
 */
#include "game/ui/MenuManager.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/AppRaterManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/InboxManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/ArenaBattleContainer.h"
#include "game/ui/ArenaDefenseContainer.h"
#include "game/ui/ArenaMainContainer.h"
#include "game/ui/ArenaMatchResultsContainer.h"
#include "game/ui/ArenaRewardsContainer.h"
#include "game/ui/ArenaSelectOpponentContainer.h"
#include "game/ui/BattlefieldManager.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/CollectionMenu.h"
#include "game/ui/FinderMenu.h"
#include "game/ui/GachaMenu.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/PlayerProfile.h"
#include "game/ui/SquadSelectUI.h"

// Bound by reference, so registering or resetting App::Menu.MenuManager shows here at once and
// there is no second handle to keep in step.
engine::ObjRef<MenuManager>& MenuManager::Instance = App::Menu.MenuManager;

namespace {

// The won mission that asks the player for a store rating: the fifth of the fifth story campaign.
constexpr int32_t kRatingCampaignIndex = 4;
constexpr int32_t kRatingMissionKey = 4;

// The step goes out twice in one event, as a parameter name with the value "true" and as the value
// of stepName.
void SendTutorialStep(const char* step) {
    AnalyticsWrapper(AnalyticsStrings::TutorialStep).AddParameters(step, "true").AddParameters("stepName", step)
        .SetOneTime()
        .Send();
}

// Hands a screen what it shows, then opens it; nothing without the screen.
template <class Screen, class... Args>
void InitializeAndOpen(MenuManager& menu, engine::ObjRef<Screen>& screen, Args&&... args) {
    if (!screen) return;
    // Initialize runs before the push because opening activates the screen, which should already
    // hold its data by then.
    screen->Initialize(std::forward<Args>(args)...);
    menu.OpenMenu(screen.Get());
}

}  // namespace

void MenuManager::Awake() {
    if (!App::Instance) return;
    // A second manager leaves here before it touches the overlay, the camera or the registration,
    // so the first one keeps working undisturbed.
    if (App::Menu.MenuManager && App::Menu.MenuManager.Get() != this) {
        engine::Log::Error("More then one Menu Manager tried to register");
        engine::Destroy(gameObject());
        return;
    }
    if (Loading) Loading->SetActive(true);
    gameObject()->SetActive(false);
    if (ModalManager::Instance && ModalManager::Instance->ModalCanvas)
        ModalManager::Instance->ModalCanvas->worldCamera = TheCamera.Get();
    App::Menu.MenuManager = this;
    // This switches input off as well as on: until TutorialCompleted is unlocked, the event system
    // is disabled here.
    if (engine::EventSystem* input = App::Instance->UIEventSystem.Get())
        input->SetEnabled(PlayerLocks::AreUnlocked(PlayerLocks::Locks::TutorialCompleted));
    // A returning player's menu opens once the application has its start-up data.
    if (PlayerLocks::AreUnlocked(PlayerLocks::Locks::FirstMissionFinished)) {
        engine::ObjRef<MenuManager> self(this);
        // The callback tests a handle instead of using this, so a manager destroyed before the
        // data arrives is skipped.
        App::OnInitialized(this, [self] {
            if (self) self->OnServerInitialized();
        });
    }
    CheckAppRating();
}

// Every condition must hold before the rating flow starts, and a missing dictionary entry counts
// as no. The lookups use find, so asking adds no entries to the session data.
void MenuManager::CheckAppRating() {
    const auto won = SessionData::BoolDict.find("WonLastMission");
    if (won == SessionData::BoolDict.end() || !won->second) return;
    const auto& campaign = SessionData::CampaignData;
    if (!campaign || campaign->CampIndex() != kRatingCampaignIndex) return;
    const CampaignManager* campaigns = CampaignManager::Instance.Get();
    if (!campaigns || !campaigns->CampaignsSO) return;
    // Index 4 alone is not enough: comparing the pointers makes sure this is the story list's own
    // entry and not another campaign with the same index.
    if (campaign != campaigns->CampaignsSO->StoryCampaigns[kRatingCampaignIndex]) return;
    const auto key = SessionData::IntDict.find("MissionKey");
    if (key == SessionData::IntDict.end() || key->second != kRatingMissionKey) return;
    if (App::Menu.AppRaterManager) App::Menu.AppRaterManager->TriggerNativeAppRaterFlow();
}

void MenuManager::Start() {
    // AwakeInit belongs to this first run. ReOpenLast repeats only Init on each return home, so
    // work that must start over belongs in Init.
    if (PatrolSceneMgr) {
        PatrolSceneMgr->AwakeInit();
        PatrolSceneMgr->Init();
    }
    if (GachaMenu) GachaMenu->AwakeInit();
}

void MenuManager::OnServerInitialized() {
    App::SetGameState(App::GameState::MainMenu);
    // RefreshRedBadges asks this menu whether it needs a badge, so the menu is prepared first.
    if (ChallengesMenu) ChallengesMenu->AwakeInit();
    RefreshRedBadges(false);
    RefreshOptionsRedBadge();
    CheckLockedItems();
    InitializePlayerXP(-1);
    // Assigning drops an earlier subscription, so the dot follows the inbox once.
    if (App::Menu.InboxManager)
        inboxRefreshed = App::Menu.InboxManager->OnInboxRefreshed.Subscribe([] { RefreshOptionsRedBadge(); });
}

void MenuManager::OnDestroy() {
    inboxRefreshed.Unsubscribe();
    // A duplicate destroyed by Awake ends up here too, so the handle is cleared only by the
    // manager it points at.
    if (App::Menu.MenuManager.Get() == this) App::Menu.MenuManager.Reset();
}

void MenuManager::ResetForTests() {
    Instance.Reset();
    ResetBadgesForTests();
}

void MenuManager::OpenMenu(MenuBase* newMenu) {
    if (!newMenu) return;
    // This must come before the push, since HideCurrent acts on the top of the history, which
    // afterwards is the new screen. Opening A and then B from home hides home, opens A, hides A
    // and opens B, leaving A, B in the history.
    HideCurrent();
    history.emplace_back(newMenu);
    newMenu->Open();
}

void MenuManager::HideCurrent() {
    if (history.empty()) {
        // An empty history means the home screen is showing, and that is this object itself.
        gameObject()->SetActive(false);
    } else if (MenuBase* top = TopMenu()) {
        top->Hide();
    }
}

void MenuManager::CloseMenu() {
    if (history.empty()) return;
    MenuBase* top = TopMenu();
    // Popped before Close, so that ReOpenLast finds the screen below on top. An entry whose screen
    // no longer exists is popped all the same, just without a Close.
    history.pop_back();
    if (top) top->Close();
    ReOpenLast();
}

// Each step reopens the screen below before closing it in turn: with A, B on the stack, B closes,
// A reopens, A closes and home shows. On an empty stack nothing happens, so the home screen is not
// refreshed either.
void MenuManager::CloseAll() {
    while (!history.empty()) CloseMenu();
}

void MenuManager::ReOpenLast() {
    if (!history.empty()) {
        if (MenuBase* top = TopMenu()) top->ReOpen();
        return;
    }
    // Reached only with an empty stack; going back to a lower screen leaves the leaderboard rank
    // and the backdrop alone.
    OpenMainMenu();
    if (PatrolSceneMgr) PatrolSceneMgr->Init();
}

void MenuManager::OpenMainMenu() {
    if (LeaderboardMenu) LeaderboardMenu->UpdatePlayerRank();
    gameObject()->SetActive(true);
}

void MenuManager::OpenOmbry() {
    SendTutorialStep(AnalyticsStrings::TutorialOpenCharacter);
    std::shared_ptr<CharData> ombry;
    if (PlayerManager::Instance) {
        for (const auto& character : PlayerManager::Instance->AllChars()) {
            // The first roster entry with this identifier is taken, and entries without base data
            // are passed over.
            if (character && character->BaseData && character->BaseData->InternalIdentifier == "Ombry") {
                ombry = character;
                break;
            }
        }
    }
    OpenCharacterMenu(std::move(ombry), false);
}

void MenuManager::OpenCharacterMenu(std::shared_ptr<CharData> inData, bool bFromSquadSelect) {
    if (!CharacterMenu) return;
    // Both fields are set before the push, so the screen can rely on them when it is activated.
    CharacterMenu->charData = std::move(inData);
    CharacterMenu->FromSquadSelect = bFromSquadSelect;
    OpenMenu(CharacterMenu.Get());
}

void MenuManager::OpenCampaignMenu() {
    if (CampaignMenu) OpenMenu(CampaignMenu.Get());
}

// Goes straight to the first story campaign without putting the campaign screen on the stack, so
// closing returns to whatever showed before.
void MenuManager::OpenHerosMissionMenu() {
    const CampaignManager* campaigns = CampaignManager::Instance.Get();
    if (!campaigns || !campaigns->CampaignsSO) return;
    OpenMissionMenu(campaigns->CampaignsSO->StoryCampaigns[0], false);
}

void MenuManager::OpenMissionMenu(std::shared_ptr<AllCampData::CampaignStorageData> campaign, bool fromDeeplink) {
    if (!MissionMenu) return;
    MissionMenu->Init(std::move(campaign), fromDeeplink);
    OpenMenu(MissionMenu.Get());
}

void MenuManager::OpenStoreMenu() {
    InitializeAndOpen(*this, StoreMenu, false);
}

void MenuManager::OpenGachaMenu(GachaSlotUI* slot) {
    InitializeAndOpen(*this, GachaMenu, slot);
}

void MenuManager::OpenCollectionsMenu() {
    SendTutorialStep(AnalyticsStrings::TutorialOpenCollection);
    if (CollectionMenu) OpenMenu(CollectionMenu.Get());
}

void MenuManager::OpenSquadSelectMenu(std::function<void()> startGame) {
    if (!SquadSelectMenu) return;
    SquadSelectMenu->Initialize(std::move(startGame));
    OpenMenu(SquadSelectMenu.Get());
}

// The finder openers share one screen, so each sets its subject anew before pushing it.
void MenuManager::OpenFinderMenu(std::shared_ptr<const GameMaterial> material) {
    if (!FinderMenu) return;
    FinderMenu->Initialize(std::move(material));
    OpenMenu(FinderMenu.Get());
}

void MenuManager::OpenFinderMenu(std::shared_ptr<CharData> character) {
    if (!FinderMenu) return;
    FinderMenu->Initialize(std::move(character));
    OpenMenu(FinderMenu.Get());
}

void MenuManager::OpenFinderMenu(protos::ProtoCurrencyType currency) {
    InitializeAndOpen(*this, FinderMenu, currency);
}

void MenuManager::OpenFinderMenuPlayerXP() {
    if (!FinderMenu) return;
    FinderMenu->InitializePlayerXP();
    OpenMenu(FinderMenu.Get());
}

void MenuManager::OpenLeaderboardMenu() {
    InitializeAndOpen(*this, LeaderboardMenu);
}

void MenuManager::OpenPlayerProfile(int32_t /*ignored*/) {
    if (!PlayerProfile) return;
    // Pushing the profile while it shows would put it on the stack twice and take two closes to
    // leave.
    if (PlayerProfile->gameObject()->activeInHierarchy() && PlayerProfile->enabled()) return;
    PlayerProfile->Init(nullptr);
    OpenMenu(PlayerProfile.Get());
}

void MenuManager::OpenChallengesMenu() {
    if (ChallengesMenu) OpenMenu(ChallengesMenu.Get());
}

void MenuManager::OpenChallengeCampaign(std::shared_ptr<AllCampData::CampaignStorageData> campaign) {
    if (!ChallengeMissionMenu) return;
    ChallengeMissionMenu->Init(std::move(campaign));
    OpenMenu(ChallengeMissionMenu.Get());
}

void MenuManager::OpenArenaMainContainer() {
    InitializeAndOpen(*this, ArenaMainContainer);
}

void MenuManager::OpenArenaDefenseContainer() {
    InitializeAndOpen(*this, ArenaDefenseContainer);
}

void MenuManager::OpenArenaSelectOpponentContainer() {
    InitializeAndOpen(*this, ArenaSelectOpponentContainer);
}

void MenuManager::OpenArenaBattleContainer(const protos::ProtoArenaOpponent& opponent) {
    InitializeAndOpen(*this, ArenaBattleContainer, opponent);
}

void MenuManager::OpenArenaMatchResultsContainer() {
    InitializeAndOpen(*this, ArenaMatchResultsContainer);
}

void MenuManager::OpenArenaRewardsContainer() {
    InitializeAndOpen(*this, ArenaRewardsContainer);
}

// Modals are spawned by the modal manager and do not enter the history here, so CloseMenu and
// CloseAll do not count them.
void MenuManager::OpenTasksModal(int32_t openToSpecificWindow) {
    if (!PlayerLocks::AreUnlocked(PlayerLocks::Locks::Mission)) return;
    if (ModalManager::Instance) ModalManager::Instance->SpawnTaskModal(openToSpecificWindow);
}

void MenuManager::OpenTasksModalForce() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnTaskModal(-1);
}

void MenuManager::OpenComingSoonModal() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnInfoBox("Locked", "Coming soon!");
}

void MenuManager::OpenChallengesRequirementsModal() {
    // The level is fixed text, not read from PlayerLocks, so it has to be changed by hand if the
    // unlock rule changes.
    if (ModalManager::Instance) ModalManager::Instance->SpawnInfoBox("Locked", "Unlocks at Player Level 7");
}
