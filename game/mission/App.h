#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Runtime/Core/IOrvanePlatform.h"
#include "Runtime/Services/Metagame/IMetagameConnection.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/mission/EnergyConfig.h"
#include "game/mission/NotificationsConfig.h"
#include "game/mission/CharacterLevelingConfig.h"
#include "game/mission/ConfigAssets.h"
#include "game/mission/PlayerExperienceConfig.h"
#include "game/mission/StarConfig.h"

class InboxManager;
struct ArenaConfig;
struct ChallengeConfig;
struct DailyLoginConfig;
struct GachaRewardDataConfig;
struct LeaderboardConfig;
struct MilestoneConfig;
struct PowerMilestonesConfig;
struct RewardDataConfig;
class MenuOfferHandler;
class OfferManager;
class Tasks;
struct InboxConfig;
class CurrencyConfig;
class CurrencyToSpriteMapper;
class InfoTooltipView;
class EnumToSpriteMapper;
class ChatContainer;
struct OfferConfig;
class IAccountRetrievalFacade;
class IAPManager;
class AppRaterManager;
class MenuManager;
class PatrolUI;
class Server;
namespace protos {
class ProtoCoreResponse;
class ProtoGetStoreResponse;
class ProtoPlayerArena;
class ProtoFeatureToggles;
}  // namespace protos
namespace engine {
class EventSystem;
class Scene;
enum class LoadSceneMode;
}  // namespace engine

// The application object: the first object of the boot scene, created once per process and kept
// alive across every scene load.
class App : public engine::Cloneable<App> {
public:
    enum class GameState : std::int32_t {
        TermsOfService = 0,
        Splash = 1,
        Loading = 2,
        Intro = 3,
        MainMenu = 4,
        Game = 5,
        Arena = 6,
    };

    // The one App; absent once its object has been destroyed.
    static engine::ObjRef<App> Instance;

    void BootGame();

    static GameState CurState() { return curState; }

    // Set by the tooltip view while an info tooltip shows; a tap on the screen raises
    // RemoveTooltip (when set) to lift it.
    static inline bool InfoTooltipVisible = false;
    static inline std::function<void()> RemoveTooltip;
    // The template of the tooltip bubble.
    static inline engine::ObjRef<InfoTooltipView> InfoTooltip;
    // Stores the state and applies its effects (screen sleep, music, the main-menu prompts);
    // saves the preferences when they were changed.
    static void SetGameState(GameState state);

    // Designer values.
    float SplashScreenMinDuration = 1.5f;
    bool OverrideABTestResults = false;
    std::int32_t ForceResultTo = 0;  // an ABTestManager::TestValue
    bool DEBUG_AllowResumeGame = false;
    // The scene's UI input event system, switched on when a mission starts.
    engine::ObjRef<engine::EventSystem> UIEventSystem;
    // The configuration assets, copied into the class-wide configs at boot; an asset left unset
    // leaves its config as it is.
    ConfigAssets Configs;
    // The trait icon table, initialised at boot.
    std::shared_ptr<::EnumToSpriteMapper> EnumToSpriteMapper;

    // The gateway's holder, created at boot.
    std::shared_ptr<::Server> Server;
    // The last start-up snapshot received; null until the first reply.
    static inline std::shared_ptr<const protos::ProtoCoreResponse> coreResponse;

    // Snapshot copies read by other subsystems. The store screen counts purchases on the store's
    // own slot records.
    static inline std::shared_ptr<protos::ProtoGetStoreResponse> StoreResponse;
    static inline std::shared_ptr<const protos::ProtoPlayerArena> ArenaData;
    static inline std::shared_ptr<const protos::ProtoFeatureToggles> FeatureToggles;
    static inline std::string chatBoxValue;
    // The main menu's chat line, registered by itself when it is created.
    static inline engine::ObjRef<::ChatContainer> ChatContainer;

    // Runs `action` at once when initialized, else once at the next initialization; a second
    // subscription from the same `subscriber` replaces its first.
    static void OnInitialized(const void* subscriber, std::function<void()> action);

    // The main-menu prompt chain: opens the first prompt that applies.
    static void CheckMainMenuModalPrompts();
    static void CloseMainMenuModalPrompt(bool bDontCheckOtherPrompts);

    // Splash over: the main menu for a returning player, else the opening video.
    static void SplashComplete();

    // Reply handlers of the start-up request.
    static void StartupCallback(const protos::ProtoCoreResponse& response);
    static void MainMenuStartupCallback(engine::Scene scene, engine::LoadSceneMode mode);
    // Applies the snapshot to every player-state holder: `response` on a resync, else the stored one.
    static void SyncPlayerData(const protos::ProtoCoreResponse* response);
    static void StartupCallbackFailure(const std::string& message);

    // Server clock minus device clock, in seconds, from the last snapshot.
    static std::int32_t ServerOffset() { return serverOffset; }
    static bool StartupDataReady() { return startupDataReady; }

    // On every focus change (also called by the engine).
    void AppFocus(bool focus);

    // The platform SDK facade of the current build; null before the first build.
    static inline std::shared_ptr<Orvane::Platform::IOrvanePlatform> OrvanePlatform;

    // The game-server connection of the current platform SDK build: the facade's once one is
    // held, otherwise the connection set directly (tests without a platform build); null before.
    static std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> GameServerConnection() {
        if (OrvanePlatform) return OrvanePlatform->MetagameConnection();
        return gameServerConnection;
    }
    static void SetGameServerConnection(std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> connection) {
        gameServerConnection = std::move(connection);
    }

    // Account retrieval of the current SDK build, used by the settings modal.
    std::shared_ptr<IAccountRetrievalFacade> AccountRetrievalFacade;
    // Set while the game itself has closed the connection: a disconnection does not reconnect.
    static inline bool ManualDisconnect = false;

    // Returns at once; a routine then waits 0.1 s, rebuilds the platform SDK and connects,
    // waits until the connection is up and the login has completed, then `ResetGame`.
    static void ResetConnectionAndGame(bool loadMainMenu);
    // Clears the connection's subscriptions, disconnects, disposes the SDK (a failure there is
    // logged and ignored), builds it again and starts connecting.
    static void RestartOrvanePlatform();

    // The common recovery after a failed server call: drops the session's caches, closes the
    // modals, asks for the start-up data again and, with `loadMainMenu`, reloads the main menu.
    // Before the first start-up reply was taken (a reset during the boot) the reply is taken as
    // the first one, applied once the main menu has loaded, whatever `loadMainMenu` says.
    static void ResetGame(bool loadMainMenu);
    static void ReSyncGame(bool resync);
    static void InitializeCaches();
    static void GetStartupData(bool resync);
    static void LoadMainMenuScene();
    // Loads the scene of the selected mission's kind: "Game", "Runner" or "Defense".
    static void LoadGameScene();
    static void LoadArenaScene();

    // The main-menu services.
    struct MenuClasses {
        // Created with the application; lives for the whole process.
        std::shared_ptr<::InboxManager> InboxManager;
        std::shared_ptr<::AppRaterManager> AppRaterManager;
        std::shared_ptr<::IAPManager> IAPManager;
        // Registered by the main-menu scene's objects when they are created.
        engine::ObjRef<::OfferManager> OfferManager;
        engine::ObjRef<::MenuOfferHandler> MenuOfferHandler;
        engine::ObjRef<::MenuManager> MenuManager;
        engine::ObjRef<::PatrolUI> PatrolUI;
    };
    static inline MenuClasses Menu;

    // The offers' designer data; may be absent.
    static inline std::shared_ptr<::OfferConfig> OfferConfig;
    // The inbox template catalogue; absent: the inbox never initializes.
    static inline std::shared_ptr<::InboxConfig> InboxConfig;
    static inline std::shared_ptr<const ::CurrencyConfig> CurrencyConfig;
    // The menu sprites of the currencies.
    static inline std::shared_ptr<const CurrencyToSpriteMapper> CurrencyToMenuSpriteMap;

    // The task catalogue, for the whole process.
    static inline std::shared_ptr<Tasks> TaskConfig;

    // A main-menu prompt is open.
    static bool menuModalActive;
    // A start-up request is in flight.
    static bool callOut;
    // After a start-up reply the game could not use, the frame step asks again only once this
    // wait is over: 1 s after the first, doubling up to the reconnect cadence of 15 s, so a
    // failing server is not asked every frame. A used reply brings it back to 1 s.
    static constexpr float firstStartupRetryDelay = 1.0f;
    static constexpr float maxStartupRetryDelay = 15.0f;
    static inline float startupRetryIn = 0.0f;  // unscaled seconds left of the current wait
    static inline float nextStartupRetryDelay = firstStartupRetryDelay;

    // Designer tuning of campaign energy.
    static inline ::EnergyConfig EnergyConfig{};
    // The application's start-up has finished.
    static inline bool startupFinished = false;
    // The login is up and the application's start-up has finished.
    static bool StartupFinished();
    // Set when a one-time tutorial step went out: the preferences are saved on focus loss.
    static inline bool SavePreferencesOnLoseFocus = false;

    // The server is ready and the start-up data has been applied; local notices are scheduled
    // only while it is set.
    static inline bool IsInitialized = false;
    // Designer texts of the local notices.
    static inline ::NotificationsConfig NotificationsConfig{};

    // Back to the state at process start (the App object itself is left alone).
    static void ResetForTests();

    // Designer configuration.
    static inline std::shared_ptr<const StarConfig> ShardsConfig;
    static inline std::shared_ptr<const ::CharacterLevelingConfig> CharacterLevelingConfig;
    PlayerExperienceConfig PlayerExperienceAsset;
    static inline std::shared_ptr<const ::DailyLoginConfig> DailyLoginConfig;
    static inline std::shared_ptr<const ::LeaderboardConfig> LeaderboardConfig;
    static inline std::shared_ptr<const ::MilestoneConfig> MilestoneConfig;
    static inline std::shared_ptr<const ::PowerMilestonesConfig> PowerMilestonesConfig;
    static inline std::shared_ptr<const ::RewardDataConfig> RewardDataConfig;
    // Its vaults by id are built when the application boots.
    static inline std::shared_ptr<::GachaRewardDataConfig> GachaRewardDataConfig;
    static inline std::shared_ptr<const ::ChallengeConfig> ChallengeConfig;
    static inline std::shared_ptr<const ::ArenaConfig> ArenaConfig;
    // The picture of experience rewards.
    static inline engine::SpritePtr PlayerXPSprite;

protected:
    void Awake() override { BootGame(); }
    // The frame step: splash count-down, the initialised notice, the start-up request.
    void Update() override;
    void OnApplicationFocus(bool focus) override { AppFocus(focus); }
    // Disconnects and releases the game-server connection.
    void OnDestroy() override;
    // The end-of-frame step of the holders that flush or poll.
    void LateUpdate() override;

private:
    static void RefreshStartupData(bool resync);
    // A reply without the player or the energy record cannot be applied; a usable one starts the
    // retry waits from the first again.
    static bool Usable(const protos::ProtoCoreResponse& response);
    static void ChooseABGroup(bool overrideResult, std::int32_t forced);
    void CopyConfigAssets();

    static inline std::vector<std::pair<const void*, std::function<void()>>> onInitialize;
    static inline std::int32_t serverOffset = 0;
    static inline bool startupDataReady = false;
    static inline bool bMainServerCallbackSet = false;
    static inline bool hasFocus = true;

    static GameState curState;
    static std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> gameServerConnection;
};
