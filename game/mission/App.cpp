/*
 * Boots the game, fetches the player's start-up data from the server, spreads it over the wallet,
 * gear, energy, campaign and menu holders, and switches scenes and game states. Update drives the
 * start: it sends the request once the server is ready, repeats it after failures and leaves the
 * splash when the reply is stored. StartupCallback stores a first reply and applies it only when
 * the main menu is active or a scene has loaded, while a resync goes straight to SyncPlayerData.
 * SyncPlayerData finishes by raising bMainServerCallbackSet, on which Update runs the actions
 * queued through OnInitialized.
 */
#include "game/mission/App.h"

#include <algorithm>
#include <cstddef>

#include "Core/Runtime/IAccountRetrievalFacade.h"
#include "Runtime/Core/IOrvanePlatform.h"
#include "engine/async/Routines.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/render/ScreenSleep.h"
#include "engine/scene/SceneManager.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/AdsWrapper.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/EnergyManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/NotificationSystem.h"
#include "game/meta/OfferManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/Tasks.h"
#include "game/mission/GameManager.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/ChatContainer.h"
#include "game/ui/EnumToSpriteMapper.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PatrolUI.h"
#include "game/ui/StoreMenu.h"
#include "platform/crash/CrashReporter.h"
#include "game/meta/AppRaterManager.h"
#include "game/meta/GearInventory.h"
#include "game/meta/InboxManager.h"
#include "game/meta/Server.h"
#include "game/meta/IAPManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/RewardDataConfig.h"
#include "game/presentation/AnimManager.h"
#include "game/presentation/HapticFeedback.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/SFXManager.h"
#include "protobuf/core.pb.h"

engine::ObjRef<App> App::Instance;
bool App::menuModalActive = false;
bool App::callOut = false;
App::GameState App::curState = App::GameState::TermsOfService;
std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> App::gameServerConnection;

namespace {

// The one registration of the start-up reply's scene-loaded handler.
engine::Subscription mainMenuStartupHandler;

bool Unlocked(PlayerLocks::Locks lock) { return PlayerLocks::AreUnlocked(lock); }

// The server holds a record of the first mission of the story campaign at `index` of the list.
bool FirstStoryMissionHasRecord(std::size_t index) {
    const auto* campaigns = CampaignManager::Instance.Get();
    // Any absent link on the way, from the manager down to the mission itself, counts as no
    // record, so this can be asked before the campaigns are set up.
    if (!campaigns || !campaigns->CampaignsSO) return false;
    const auto& story = campaigns->CampaignsSO->StoryCampaignData;
    if (index >= story.size() || !story[index] || !story[index]->Campaign) return false;
    const auto& missions = story[index]->Campaign->Missions;
    return !missions.empty() && missions.front() && missions.front()->ServerCampaignMissionData;
}

// The menu stays quiet until the player is past the opening: in group A the joystick or the first
// boss of the patrol story, in the other group the first mission.
bool MenuMusicUnlocked() {
    if (ABTestManager::ABTestOne() != ABTestManager::TestValue::GroupA)
        return Unlocked(PlayerLocks::Locks::FirstMissionFinished);
    // Index 4 is a position in the designer's list, not a campaign type; the two agree only while
    // the list keeps the order of the StoryCampaign enum. For the boss flag the presence of the
    // key counts, whatever value is stored under it.
    return Unlocked(PlayerLocks::Locks::VirtualController) ||
           (FirstStoryMissionHasRecord(4) && SessionData::BoolDict.contains("FirstBossCleared"));
}

void StopSoundsAndMusic() {
    if (!SFXManager::Instance) return;
    SFXManager::Instance->StopAll();
    SFXManager::Instance->StopMusic();
}

}  // namespace

void App::BootGame() {
    // A second App leaves the first one's state alone: nothing of the boot runs for it.
    if (Instance) {
        engine::Log::Error("There is already an instance of App loaded.");
        engine::Destroy(gameObject());
        return;
    }
    ChooseABGroup(OverrideABTestResults, ForceResultTo);
    engine::Time::targetFrameRate = 60;
    platform::crash::CrashReporter::Get().Start();
    // Update does nothing in the TermsOfService state, so the boot goes no further until the ads
    // have initialized and this callback moves the state on to Splash.
    AdsWrapper::Instance()->Initialize([] { SetGameState(GameState::Splash); });

    Instance = this;
    // The App has to survive the scene loads it starts itself: its Update sends the start-up
    // request and the retries in whatever scene is active.
    engine::DontDestroyOnLoad(gameObject());
    // A manager that is already set in Menu is kept; only the empty places are filled.
    if (!Menu.InboxManager) Menu.InboxManager = std::make_shared<InboxManager>();
    if (!Menu.IAPManager) Menu.IAPManager = std::make_shared<::IAPManager>();
    if (!Menu.AppRaterManager) Menu.AppRaterManager = std::make_shared<::AppRaterManager>();

    Server = std::make_shared<::Server>();
    Server->Initialize();
    Server->StartGame();
    InitializeCaches();
    if (EnumToSpriteMapper) EnumToSpriteMapper->Initialize();
    CopyConfigAssets();
    engine::Application::runInBackground = true;
    SetGameState(GameState::TermsOfService);
    SavePreferencesOnLoseFocus = false;
}

// An asset that is not set leaves the present config as it was. The energy, player experience and
// notification configs are copied by value, so later changes to those assets do not show here; the
// others point to the asset itself.
void App::CopyConfigAssets() {
    const ConfigAssets& c = Configs;
    if (c.EnergyAddressable) EnergyConfig = *c.EnergyAddressable;
    if (c.ShardsAddressable) ShardsConfig = c.ShardsAddressable;
    if (c.CharacterLevelingAddressable) CharacterLevelingConfig = c.CharacterLevelingAddressable;
    if (c.DailyLoginAddressable) DailyLoginConfig = c.DailyLoginAddressable;
    if (c.PlayerExperienceAddressable) PlayerExperienceAsset = *c.PlayerExperienceAddressable;
    if (c.NotificationsConfigAddressable) NotificationsConfig = *c.NotificationsConfigAddressable;
    if (c.TaskAddressable) TaskConfig = c.TaskAddressable;
    if (c.LeaderboardConfigAddressable) LeaderboardConfig = c.LeaderboardConfigAddressable;
    if (c.MilestoneConfigAddressable) MilestoneConfig = c.MilestoneConfigAddressable;
    if (c.PowerMilestonesConfigAddressable) PowerMilestonesConfig = c.PowerMilestonesConfigAddressable;
    if (c.RewardDataConfigAddressable) RewardDataConfig = c.RewardDataConfigAddressable;
    if (c.GachaRewardDataConfigAddressable) GachaRewardDataConfig = c.GachaRewardDataConfigAddressable;
    // Outside the check above on purpose of order: it runs for a config that was in place earlier
    // as well as for one just assigned.
    if (GachaRewardDataConfig) GachaRewardDataConfig->Initialize();
    if (c.ChallengeConfigAddressable) ChallengeConfig = c.ChallengeConfigAddressable;
    if (c.CurrencyConfigAddressable) CurrencyConfig = c.CurrencyConfigAddressable;
    if (c.ArenaConfigAddressable) ArenaConfig = c.ArenaConfigAddressable;
    if (c.OfferConfigAddressable) OfferConfig = c.OfferConfigAddressable;
    if (c.InboxConfigAddressable) InboxConfig = c.InboxConfigAddressable;
}

void App::ChooseABGroup(bool overrideResult, std::int32_t forced) {
    constexpr const char* key = "ABGO";
    std::int32_t group = 0;
    if (overrideResult) {
        // A forced group is taken as given and is not stored, so switching the override off brings
        // back the group stored before, or a fresh roll if there is none.
        group = forced;
        engine::Log::Info("Forcing AB result to {0}", group);
    } else {
        // Only the two groups are valid; anything else stored is rolled again.
        const std::int32_t stored = engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key) : 0;
        if (stored == 1 || stored == 2) {
            group = stored;
            engine::Log::Info("Using stored AB result {0}", group);
        } else {
            group = engine::Random::Range(1, 3);
            engine::Log::Info("Rolled new AB result: {0}", group);
            // Saved at once, so that the player stays in the same group on later starts.
            engine::Prefs::SetInt(key, group);
            engine::Prefs::Save();
        }
    }
    ABTestManager::SetTestOne(static_cast<ABTestManager::TestValue>(group));
}

void App::Update() {
    if (curState == GameState::TermsOfService) return;
    if (curState == GameState::Splash) {
        // The splash ends only when both the minimum time has passed and a reply is stored. A
        // quick reply waits for the timer; a slow one keeps the splash up beyond it.
        // SplashComplete changes the state, so this block is not entered again afterwards.
        SplashScreenMinDuration -= engine::Time::deltaTime;
        if (SplashScreenMinDuration <= 0.0f && coreResponse) SplashComplete();
    }
    if (!IsInitialized && bMainServerCallbackSet) {
        IsInitialized = true;
        // The list is moved out before the actions run. An action may call OnInitialized again:
        // IsInitialized is already true, so the new action runs at once and the list being walked
        // is not touched.
        auto subscribers = std::exchange(onInitialize, {});
        for (auto& [subscriber, action] : subscribers) action();
    }
    // unscaled: a paused game still asks again
    if (startupRetryIn > 0.0f) startupRetryIn -= engine::Time::unscaledDeltaTime;
    if (!ServerWrapper::ServerReady) return;
    // Asks only when no call is out, no data has been applied yet and the retry delay has run
    // down. Both flags are cleared first, so that queued actions wait for the data of this new
    // request.
    if (!callOut && !startupDataReady && startupRetryIn <= 0.0f) {
        IsInitialized = false;
        bMainServerCallbackSet = false;
        GetStartupData(false);
    }
}

// Runs the action now if the player data is in place, otherwise queues it for the Update that
// follows the sync. The queue is emptied by RefreshStartupData, so an action still waiting at that
// point has to be registered again.
void App::OnInitialized(const void* subscriber, std::function<void()> action) {
    if (IsInitialized) {
        action();
        return;
    }
    // One action per subscriber: a second registration replaces the first and moves to the end of
    // the queue. The pointer is only compared, never dereferenced.
    std::erase_if(onInitialize, [&](const auto& entry) { return entry.first == subscriber; });
    onInitialize.emplace_back(subscriber, std::move(action));
}

void App::SplashComplete() {
    SetGameState(GameState::Loading);
    // The locks already reflect the server here: Update waits for coreResponse, and
    // StartupCallback takes over the unlocks in the same call that stores it.
    if (Unlocked(PlayerLocks::Locks::FirstMissionFinished)) {
        LoadMainMenuScene();
        return;
    }
    AnalyticsWrapper("TutorialFunnelSteps", {"startedOpeningVideo", "true", "stepName", "startedOpeningVideo"})
        .SetOneTime()
        .Send();
    engine::SceneManager::LoadScene("Intro");
}

void App::LateUpdate() {
    GearInventory::EndOfFrameUpdate();
    if (Menu.InboxManager) Menu.InboxManager->LateFrameUpdate();
}

void App::SetGameState(GameState state) {
    // Set before the switch, because CheckMainMenuModalPrompts, called for MainMenu below, returns
    // at once in any other state.
    curState = state;
    switch (state) {
        case GameState::MainMenu:
            engine::ScreenSleep::sleepTimeout = engine::ScreenSleep::SystemSetting;
            MenuManager::InitializePlayerXP(-1);
            if (MenuManager::Instance && MenuManager::Instance->CampaignMenu) MenuManager::Instance->CampaignMenu->Init();
            if (MenuManager::Instance && MenuManager::Instance->LeaderboardMenu)
                MenuManager::Instance->LeaderboardMenu->UpdatePlayerRank();
            CheckMainMenuModalPrompts();
            if (SFXManager::Instance && MenuMusicUnlocked()) SFXManager::Instance->PlayMusic(CommonAudio::MusicEnums::Menu);
            break;
        case GameState::Loading:
            if (AnimManager::Instance) AnimManager::Instance->ResetObj();
            break;
        case GameState::Game:
            // Only the Game state needs this step; the rest of the entry work is shared with
            // Arena, hence the fall through.
            if (Instance && Instance->UIEventSystem) Instance->UIEventSystem->SetEnabled(true);
            [[fallthrough]];
        case GameState::Arena:
            engine::ScreenSleep::sleepTimeout = engine::ScreenSleep::NeverSleep;
            if (SFXManager::Instance) SFXManager::Instance->PlayMusic(CommonAudio::MusicEnums::Combat);
            break;
        case GameState::TermsOfService:
        case GameState::Splash:
        case GameState::Intro:
            break;
    }
    // Preferences marked for saving are written at the next state change or loss of focus,
    // whichever comes first. Clearing the mark keeps the other one from writing them again.
    if (SavePreferencesOnLoseFocus) {
        engine::Prefs::Save();
        SavePreferencesOnLoseFocus = false;
    }
}

// Opens at most one prompt per call, in fixed priority: a game to resume, the daily reward, a
// level up, an unlocked character, then an offer. Closing a prompt through
// CloseMainMenuModalPrompt calls this again, which is how several pending prompts appear one after
// another.
void App::CheckMainMenuModalPrompts() {
    if (curState != GameState::MainMenu || menuModalActive) return;
    auto* modals = ModalManager::Instance.Get();
    const bool tutorialDone = Unlocked(PlayerLocks::Locks::TutorialCompleted);
    std::int32_t attempts = 0;
    if (tutorialDone && Instance && Instance->DEBUG_AllowResumeGame && LoadSaveProgress::IsGameInProgress(attempts)) {
        // IsGameInProgress fills in the attempts. With none left the save is dropped, and this
        // call ends without trying the lower prompts.
        if (attempts < 1) {
            LoadSaveProgress::DeleteSaveData();
            return;
        }
        if (modals) modals->SpawnResumeGameModal(attempts);
        menuModalActive = true;
        return;
    }
    // Looked up with find because operator[] would add a missing key as false, which reads as a
    // reward not yet shown. SyncPlayerData creates the entry.
    const auto shown = SessionData::BoolDict.find("ShownDailyReward");
    if (tutorialDone && shown != SessionData::BoolDict.end() && !shown->second && SessionData::DailyLoginData &&
        SessionData::DailyLoginData->reward()) {
        if (modals) modals->SpawnDailyLoginModal(SessionData::DailyLoginData->days());
        // Marked as shown right away, so the check made when this modal closes moves on to the
        // next prompt.
        SessionData::BoolDict["ShownDailyReward"] = true;
        menuModalActive = true;
        return;
    }
    // Neither this flag nor UnlockedCharData below is cleared here. Whoever handles the modal has
    // to clear them before it closes, otherwise the next check opens the same modal again.
    if (Unlocked(PlayerLocks::Locks::Mission) && SessionData::Flag("ShowPlayerLevelUp")) {
        if (modals) modals->SpawnPlayerLevelUpModal();
        menuModalActive = true;
        return;
    }
    if (Unlocked(PlayerLocks::Locks::Mission) && !SessionData::UnlockedCharData.empty()) {
        if (modals) modals->SpawnCharacterUnlockModal(-1.0f);
        menuModalActive = true;
        return;
    }
    if (tutorialDone && Menu.OfferManager) {
        auto* offers = Menu.OfferManager.Get();
        // The OnTrigger offers are asked for only when there is no MainMenu offer to show, so two
        // offers cannot open together.
        if (offers->CheckForOfferToShow(protos::MainMenu) || offers->CheckForOfferToShow(protos::OnTrigger))
            menuModalActive = true;
    }
}

void App::CloseMainMenuModalPrompt(bool bDontCheckOtherPrompts) {
    // Has to come before the check, which returns at once while this flag is set.
    menuModalActive = false;
    if (!bDontCheckOtherPrompts) CheckMainMenuModalPrompts();
}

void App::AppFocus(bool focus) {
    engine::Log::Info("Focus: {0}", focus);
    hasFocus = focus;
    // Runs on gaining and on losing focus. On a loss it must precede the scheduling below, or it
    // would wipe the notifications just scheduled.
    NotificationSystem::ClearNotifications();
    if (focus) {
        HapticFeedback::Initialize();
        auto connection = GameServerConnection();
        // Before the player data is in place no modal is shown, since the start-up request has its
        // own retries. A null connection counts as not connected.
        if (IsInitialized && !(connection && connection->IsConnected()) && ModalManager::Instance)
            ModalManager::Instance->SpawnReconnectingModal();
        return;
    }
    NotificationSystem::ScheduleNotificationsOnAppLostFocus();
    HapticFeedback::Shutdown();
    // Progress is stored only for a running mission in the Game state; tutorials, arena battles
    // and missions that have ended are left out.
    const bool missionRunning = GameManager::Instance && !GameManager::Instance->MissionEnded;
    if (curState == GameState::Game && !SessionData::IsTutorialMission && missionRunning)
        LoadSaveProgress::StoreProgress();
    if (SavePreferencesOnLoseFocus) {
        engine::Prefs::Save();
        SavePreferencesOnLoseFocus = false;
    }
}

void App::OnDestroy() {
    // A second App that BootGame rejected also ends here. It is not the Instance, so its
    // destruction leaves the running server connection alone.
    if (Instance.Get() != this || !Server) return;
    Server->ManualDisconnect();
    Server->Stop();
}

bool App::StartupFinished() { return ServerWrapper::ServerReady && startupFinished; }

void App::ResetGame(bool loadMainMenu) {
    engine::Log::Warning("**** RESET GAME ****");
    if (Menu.InboxManager) Menu.InboxManager->Reset();
    InitializeCaches();
    StopSoundsAndMusic();
    // The modals are closed below without CloseMainMenuModalPrompt being called here; left set,
    // this flag would block every later menu prompt.
    menuModalActive = false;
    if (ModalManager::Instance) ModalManager::Instance->CloseAllModals({});
    SessionData::MissionAdditionalRewards.clear();
    // Comes before ReSyncGame, which sends its request through ServerWrapper; in the reverse order
    // the reset would follow the new call.
    ServerWrapper::ResetServerWrapper();
    // Applied in place, a reply that came during the boot would reach none of the menu's holders,
    // which exist only once the main menu has loaded.
    ReSyncGame(!loadMainMenu && startupFinished);
    if (loadMainMenu) LoadMainMenuScene();
}

void App::ReSyncGame(bool resync) {
    if (Menu.InboxManager) Menu.InboxManager->Reset();
    InitializeCaches();
    RefreshStartupData(resync);
}

// Makes the player data count as missing and asks for it again. With startupDataReady cleared, a
// request that fails is repeated by Update. With resync set the reply is applied on arrival,
// otherwise it takes the same path as at the first start.
void App::RefreshStartupData(bool resync) {
    onInitialize.clear();
    startupDataReady = false;
    bMainServerCallbackSet = false;
    IsInitialized = false;
    GetStartupData(resync);
}

void App::InitializeCaches() {
    Wallet::Initialize();
    GearInventory::Initialize();
}

void App::GetStartupData(bool resync) {
    std::string locale = "en";
    try {
        locale = engine::Clock::SelectedLocale();
        engine::Log::Info("Selected Locale: {0}", locale);
    } catch (const std::exception& e) {
        // A locale that cannot be read must not stop the start-up, so the request goes out in
        // English instead.
        engine::Log::Error("Error getting selected locale: {0}", std::string(e.what()));
        locale = "en";
    }
    protos::ProtoCoreMetadata metadata;
    metadata.set_client_major_version(3);
    metadata.set_client_minor_version(0);
    metadata.set_timezone_offset(engine::Clock::BaseUtcOffsetMinutes());
    metadata.set_locale(locale);
    ServerWrapper::SuccessCallback<protos::ProtoCoreResponse> onReply;
    if (resync)
        onReply = [](const protos::ProtoCoreResponse& response) { SyncPlayerData(&response); };
    else
        onReply = [](const protos::ProtoCoreResponse& response) { StartupCallback(response); };
    ServerWrapper::ServerCall<protos::ProtoCoreResponse>(
        "core", "getStartupData", metadata, std::move(onReply),
        [](const ServerWrapper::Error& error) { StartupCallbackFailure(error ? error->what() : std::string()); });
    // Keeps Update from sending a second request while startupDataReady is still false.
    callOut = true;
}

// Both reply paths pass through here before they store anything. Protobuf returns a default
// message for an absent field, so without the check an empty energy record would be read as server
// time 0. An unusable reply is treated like a failed call and tried again after the delay; a
// usable one sets the delay back to its first value.
bool App::Usable(const protos::ProtoCoreResponse& response) {
    if (response.has_player() && response.has_proto_energy()) {
        nextStartupRetryDelay = firstStartupRetryDelay;
        return true;
    }
    StartupCallbackFailure("the start-up reply has no player or energy record");
    return false;
}

void App::StartupCallback(const protos::ProtoCoreResponse& response) {
    if (!Usable(response)) return;
    startupFinished = true;
    // Storing the reply is what lets Update end the splash, even though the data has not been
    // applied to the holders yet.
    coreResponse = std::make_shared<protos::ProtoCoreResponse>(response);
    PlayerLocks::SetLocksFromServer(response.player_unlocks());
    GearInventory::InitGearInventory(response.player(), response.gear_inventory());
    if (engine::SceneManager::GetActiveScene().buildIndex() == 1) {
        MainMenuStartupCallback(engine::SceneManager::GetActiveScene(), engine::LoadSceneMode::Single);
        return;
    }
    // callOut stays set while the reply waits for a scene, so Update does not ask again in the
    // meantime. If another scene such as Intro loads first, the handler applies the reply there
    // and stays registered, then applies it once more when the main menu is active.
    mainMenuStartupHandler = engine::SceneManager::sceneLoaded.Subscribe(
        [](engine::Scene scene, engine::LoadSceneMode mode) { MainMenuStartupCallback(scene, mode); });
}

void App::MainMenuStartupCallback(engine::Scene, engine::LoadSceneMode) {
    callOut = false;
    if (engine::SceneManager::GetActiveScene().buildIndex() == 1) mainMenuStartupHandler.Unsubscribe();
    if (coreResponse && coreResponse->client_need_update() && ModalManager::Instance)
        ModalManager::Instance->SpawnMustUpgradeModal();
    // Null means that the reply stored by StartupCallback is to be applied.
    SyncPlayerData(nullptr);
}

void App::StartupCallbackFailure(const std::string& message) {
    IsInitialized = false;
    bMainServerCallbackSet = false;
    engine::Log::Error("Error: {0}", message);
    callOut = false;
    // The delay used is the one before doubling: with a first delay of d seconds the waits are d,
    // 2d, 4d and so on, up to maxStartupRetryDelay. Update counts it down and then asks again,
    // which it can do only because callOut was cleared.
    startupRetryIn = nextStartupRetryDelay;
    nextStartupRetryDelay = std::min(nextStartupRetryDelay * 2.0f, maxStartupRetryDelay);
}

// Applies a reply to the game's holders: a given one is checked and stored first, a null one means
// the stored reply, and with neither nothing happens. Holders that do not exist at this moment are
// skipped, which is why a first reply waits for its scene.
void App::SyncPlayerData(const protos::ProtoCoreResponse* response) {
    if (response) {
        if (!Usable(*response)) return;
        coreResponse = std::make_shared<protos::ProtoCoreResponse>(*response);
    } else if (coreResponse) {
        GearInventory::InitGearInventory(coreResponse->player(), coreResponse->gear_inventory());
    } else {
        return;
    }
    // Holds the message for the whole call, even if something called below replaces coreResponse.
    const auto data = coreResponse;
    if (data->has_feature_toggles()) {
        FeatureToggles = std::make_shared<protos::ProtoFeatureToggles>(data->feature_toggles());
    } else {
        auto toggles = std::make_shared<protos::ProtoFeatureToggles>();
        // Readers get a toggles object with the account recovery part present, holding default
        // values, when the server sends none.
        toggles->mutable_account_recovery_feature_toggles();
        FeatureToggles = std::move(toggles);
    }
    const std::int64_t now = engine::Clock::UtcNowSeconds();
    const auto& energy = data->proto_energy();
    // The offset is server time minus device time, so now + serverOffset is the server's clock.
    // With the device at 1000 and the server at 1030 it is 30; a last collection at 900 and a
    // grant duration of 300 put the next grant at 1200, 170 seconds away. The subtraction is done
    // in 64 bits and only the difference is narrowed.
    serverOffset = static_cast<std::int32_t>(static_cast<std::int64_t>(energy.server_time()) - now);
    const std::int64_t nextGrant =
        static_cast<std::int64_t>(energy.last_campaign_energy_collection()) + EnergyConfig.CampaignEnergyGrantDuration;
    engine::Log::Info("Startup Callback :: Current {0} | ServerOffset {1} |  Collection {2} | Duration Till Next {3}",
                      now, serverOffset, nextGrant, nextGrant - (now + serverOffset));
    Wallet::UpdateFromWalletProto(data->player_wallet());
    // The energy record is handed over before the manager's object is activated, so that it does
    // not start on old values.
    EnergyManager::StartupCallback(energy);
    if (auto* energyManager = EnergyManager::Instance()) energyManager->gameObject()->SetActive(true);
    // From here on Update sends no further request. The queued actions still wait for
    // bMainServerCallbackSet at the end.
    startupDataReady = true;

    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>(data->player());
    SessionData::MetagamePlayerId = data->player().id();
    if (PlayerManager::Instance) PlayerManager::Instance->PopulateCharData(data->player_characters());
    if (CampaignManager::Instance) CampaignManager::Instance->SetAllCampData(data->player_campaigns());
    chatBoxValue.clear();
    if (ChatContainer) ChatContainer->SetChatText(chatBoxValue);

    if (data->has_player_tasks()) {
        SessionData::AllTasksData = std::make_shared<protos::ProtoAllTasks>(data->player_tasks());
        // Always ten flags, whatever length the server sends.
        auto claimed = [](const auto& list) {
            std::vector<bool> flags(10, false);
            // A list of three leaves flags 3 to 9 false; entries past the tenth are ignored.
            for (int i = 0; i < 10 && i < list.size(); ++i) flags[i] = list.Get(i);
            return flags;
        };
        SessionData::DailyChaseTasksClaimed = claimed(data->player().dailies_claimed());
        SessionData::WeeklyChaseTasksClaimed = claimed(data->player().weeklies_claimed());
        if (TaskConfig) TaskConfig->SetupTasks();
    } else {
        engine::Log::Error("PlayerTasks came back Null");
    }

    // Only until a daily login record has been kept: later syncs leave the flags alone, so a
    // reward already shown does not pop up again.
    if (!SessionData::DailyLoginData) {
        SessionData::BoolDict["ShownDailyReward"] = false;
        SessionData::BoolDict["ClaimedDailyReward"] = false;
        SessionData::BoolDict["ClaimedTotalDayReward"] = false;
    }
    if (data->has_daily_login()) {
        const auto& login = data->daily_login();
        if (login.reward()) {
            if (TaskConfig) TaskConfig->UpdateTask(protos::LoginDays, 1);
        } else {
            // A record without a reward has nothing to collect, so both rewards count as claimed.
            SessionData::BoolDict["ClaimedDailyReward"] = true;
            SessionData::BoolDict["ClaimedTotalDayReward"] = true;
        }
        // A pending reward stays until it is claimed.
        const bool keepPending = SessionData::DailyLoginData && SessionData::DailyLoginData->reward() && !login.reward();
        // Only a held reward met by a record without one keeps the old record. When both carry a
        // reward the newer one is taken, with its own day count.
        if (!keepPending) SessionData::DailyLoginData = std::make_shared<protos::ProtoDailyLogin>(login);
    }

    if (data->has_store()) {
        StoreResponse = std::make_shared<protos::ProtoGetStoreResponse>(data->store());
        if (MenuManager::Instance && MenuManager::Instance->StoreMenu) MenuManager::Instance->StoreMenu->UpdateStoreResetTime();
    } else {
        engine::Log::Error("Store was received as null");
    }
    // Taken without a presence check: if the server sends no arena record, ArenaData is a default
    // message rather than null.
    ArenaData = std::make_shared<protos::ProtoPlayerArena>(data->player_arena());
    if (Menu.OfferManager) Menu.OfferManager->SetupOffers(std::make_shared<protos::ProtosOffers>(data->offers()));
    if (Menu.InboxManager) Menu.InboxManager->UpdateWithMessages(data->inbox_messages());
    // StartupCallback has done this for a first reply, but a resync does not pass through it.
    PlayerLocks::SetLocksFromServer(data->player_unlocks());
    AdsWrapper::Instance()->SetUserId(data->player().id());
    if (TaskConfig) TaskConfig->CheckRedBadging();

    std::int32_t patrolCap = 0;
    const std::int32_t patrolCount = Menu.PatrolUI ? Menu.PatrolUI->CountPossiblePatrolClaims(patrolCap) : 0;
    AnalyticsWrapper status("PlayerStatus");
    status.AddCollection();
    status.AddParameters("currencyEnergyCurrencybalance", Wallet::Currency(protos::ENERGY_CURRENCY));
    status.AddParameters("currencyGemCurrencybalance", Wallet::Currency(protos::GEM_CURRENCY));
    status.AddParameters("currencyGoldCurrencybalance", Wallet::Currency(protos::GOLD_CURRENCY));
    status.AddParameters("availablePatrolRewards", patrolCount);
    status.Send();
    // Set last, so that the actions Update runs on this flag find the holders above already
    // filled.
    bMainServerCallbackSet = true;
}

void App::LoadMainMenuScene() {
    StopSoundsAndMusic();
    engine::SceneManager::LoadScene("MainMenu");
}

void App::LoadGameScene() {
    StopSoundsAndMusic();
    const auto& mission = SessionData::CurrentMission;
    // Without a current mission and its data no scene is loaded and the present one stays.
    if (!mission || !mission->MissionData) return;
    switch (mission->MissionData->MissionType) {
        case GameMissionBase::GameplayType::Survivor: engine::SceneManager::LoadScene("Game"); break;
        case GameMissionBase::GameplayType::Runner: engine::SceneManager::LoadScene("Runner"); break;
        case GameMissionBase::GameplayType::Defense: engine::SceneManager::LoadScene("Defense"); break;
        case GameMissionBase::GameplayType::Arena: break;  // arena battles have a road of their own
    }
}

void App::LoadArenaScene() {
    // Unlike the other scene loads this does not call StopMusic; entering the Arena state asks for
    // the combat music.
    if (SFXManager::Instance) SFXManager::Instance->StopAll();
    engine::SceneManager::LoadScene("Arena");
}

namespace {

engine::Routine ConnectionReset(bool loadMainMenu) {
    co_yield engine::DelaySeconds(0.1);
    if (MenuManager::Instance && MenuManager::Instance->Loading) MenuManager::Instance->Loading->SetActive(true);
    App::RestartOrvanePlatform();
    // Waits without a time limit, because ResetGame sends a request and needs the link. The
    // connection is fetched anew on each check, since the restart may have put another one in
    // place.
    co_yield engine::WaitUntil([] {
        auto connection = App::GameServerConnection();
        return connection && connection->IsConnected() && ServerWrapper::ServerReady;
    });
    App::ResetGame(loadMainMenu);
}

}  // namespace

void App::ResetConnectionAndGame(bool loadMainMenu) {
    engine::RoutineOwner owner;
    // The routine belongs to the App if there is one; otherwise it starts with an empty owner.
    if (Instance) owner = engine::RoutineOwner::Of(*Instance.Get());
    engine::StartRoutine(std::move(owner), ConnectionReset(loadMainMenu));
}

void App::RestartOrvanePlatform() {
    if (auto connection = GameServerConnection()) {
        // Subscriptions go first, so that the old handlers do not react to this deliberate
        // disconnect.
        connection->ClearAllSubscriptions();
        connection->Disconnect(false);
    }
    if (auto platform = OrvanePlatform) {
        // A failing Dispose is only logged: the new platform has to be set up either way, or the
        // game would stay offline.
        try {
            platform->Dispose();
        } catch (const std::exception& e) {
            engine::Log::Error("Error disposing the platform: {0}", std::string(e.what()));
        }
    }
    if (Instance && Instance->Server)
        Instance->Server->SetupOrvanePlatform();
    else
        ::Server().SetupOrvanePlatform();
    // Fetched again rather than reused from above, as the set-up may have replaced the connection.
    if (auto connection = GameServerConnection()) connection->Connect().Forget();
}

// Static members outlive an App object, so without this one test would see the state left by
// another. A new static member needs its own line here.
void App::ResetForTests() {
    OrvanePlatform.reset();
    ManualDisconnect = false;
    IsInitialized = false;
    startupFinished = false;
    startupDataReady = false;
    bMainServerCallbackSet = false;
    serverOffset = 0;
    hasFocus = true;
    onInitialize.clear();
    // Otherwise a scene loaded by the next test could still run the handler registered in this
    // one.
    mainMenuStartupHandler.Unsubscribe();
    coreResponse.reset();
    StoreResponse.reset();
    ArenaData.reset();
    FeatureToggles.reset();
    chatBoxValue.clear();
    ChatContainer.Reset();
    SavePreferencesOnLoseFocus = false;
    NotificationsConfig = {};
    menuModalActive = false;
    callOut = false;
    startupRetryIn = 0.0f;
    nextStartupRetryDelay = firstStartupRetryDelay;
    curState = GameState::TermsOfService;
    gameServerConnection.reset();
    ShardsConfig.reset();
    DailyLoginConfig.reset();
    LeaderboardConfig.reset();
    MilestoneConfig.reset();
    PowerMilestonesConfig.reset();
    RewardDataConfig.reset();
    GachaRewardDataConfig.reset();
    ChallengeConfig.reset();
    ArenaConfig.reset();
    PlayerXPSprite.reset();
    CharacterLevelingConfig.reset();
    Menu = {};
    OfferConfig.reset();
    InboxConfig.reset();
    EnergyConfig = {};
    TaskConfig.reset();
    CurrencyConfig.reset();
}
