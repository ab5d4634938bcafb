#include "game/mission/App.h"

#include "Core/Runtime/IAccountRetrievalFacade.h"
#include "Runtime/Core/IOrvanePlatform.h"
#include "engine/async/Routines.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/scene/SceneManager.h"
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
#include "game/presentation/ModalManager.h"
#include "protobuf/core.pb.h"

engine::ObjRef<App> App::Instance;
bool App::menuModalActive = false;
bool App::callOut = false;
App::GameState App::curState = App::GameState::TermsOfService;
std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> App::gameServerConnection;

void App::BootGame() {
    if (Instance) {
        engine::Log::Error("There is already an instance of App loaded.");
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (!Menu.InboxManager) Menu.InboxManager = std::make_shared<InboxManager>();
    if (!Menu.IAPManager) Menu.IAPManager = std::make_shared<::IAPManager>();
    if (!Menu.AppRaterManager) Menu.AppRaterManager = std::make_shared<::AppRaterManager>();
    if (GachaRewardDataConfig) GachaRewardDataConfig->Initialize();
}

void App::LateUpdate() {
    GearInventory::EndOfFrameUpdate();
    if (Menu.InboxManager) Menu.InboxManager->LateFrameUpdate();
}

void App::SetGameState(GameState state) { curState = state; }

bool App::StartupFinished() { return ServerWrapper::ServerReady && startupFinished; }

void App::ResetGame(bool loadMainMenu) {
    engine::Log::Warning("**** RESET GAME ****");
    if (Menu.InboxManager) Menu.InboxManager->Reset();
    InitializeCaches();
    menuModalActive = false;
    if (ModalManager::Instance) ModalManager::Instance->CloseAllModals({});
    SessionData::MissionAdditionalRewards.clear();
    ServerWrapper::ResetServerWrapper();
    ReSyncGame(!loadMainMenu);
    if (loadMainMenu) LoadMainMenuScene();
}

void App::ReSyncGame(bool resync) {
    if (Menu.InboxManager) Menu.InboxManager->Reset();
    InitializeCaches();
    GetStartupData(resync);
}

void App::InitializeCaches() {
    Wallet::Initialize();
    GearInventory::Initialize();
}

void App::GetStartupData(bool resync) {
    (void)resync;
    std::string locale = "en";
    try {
        locale = engine::Clock::SelectedLocale();
        engine::Log::Info("Selected Locale: {0}", locale);
    } catch (const std::exception& e) {
        engine::Log::Error("Error getting selected locale: {0}", std::string(e.what()));
        locale = "en";
    }
    protos::ProtoCoreMetadata metadata;
    metadata.set_client_major_version(3);
    metadata.set_client_minor_version(0);
    metadata.set_timezone_offset(engine::Clock::BaseUtcOffsetMinutes());
    metadata.set_locale(locale);
    ServerWrapper::ServerCall<protos::ProtoCoreResponse>("core", "getStartupData", metadata);
    callOut = true;
}

void App::LoadMainMenuScene() { engine::SceneManager::LoadScene("MainMenu"); }

void App::LoadGameScene() {
    const auto& mission = SessionData::CurrentMission;
    if (!mission || !mission->MissionData) return;
    switch (mission->MissionData->MissionType) {
        case GameMissionBase::GameplayType::Survivor: engine::SceneManager::LoadScene("Game"); break;
        case GameMissionBase::GameplayType::Runner: engine::SceneManager::LoadScene("Runner"); break;
        case GameMissionBase::GameplayType::Defense: engine::SceneManager::LoadScene("Defense"); break;
        case GameMissionBase::GameplayType::Arena: break;  // arena battles have a road of their own
    }
}

namespace {

engine::Routine ConnectionReset(bool loadMainMenu) {
    co_yield engine::DelaySeconds(0.1);
    App::RestartOrvanePlatform();
    co_yield engine::WaitUntil([] {
        auto connection = App::GameServerConnection();
        return connection && connection->IsConnected() && ServerWrapper::ServerReady;
    });
    App::ResetGame(loadMainMenu);
}

}  // namespace

void App::ResetConnectionAndGame(bool loadMainMenu) {
    engine::RoutineOwner owner;
    if (Instance) owner = engine::RoutineOwner::Of(*Instance.Get());
    engine::StartRoutine(std::move(owner), ConnectionReset(loadMainMenu));
}

void App::RestartOrvanePlatform() {
    if (auto connection = GameServerConnection()) {
        connection->ClearAllSubscriptions();
        connection->Disconnect(false);
    }
    if (auto platform = OrvanePlatform) {
        try {
            platform->Dispose();
        } catch (const std::exception& e) {
            engine::Log::Error("Error disposing the platform: {0}", std::string(e.what()));
        }
    }
    Server().SetupOrvanePlatform();
    if (auto connection = GameServerConnection()) connection->Connect().Forget();
}

void App::ResetForTests() {
    OrvanePlatform.reset();
    ManualDisconnect = false;
    IsInitialized = false;
    NotificationsConfig = {};
    menuModalActive = false;
    callOut = false;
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
}
