/*
 * Sets up the platform SDK and reacts to what the game-server connection reports. The constructor
 * prepares the login-file context and runs the set-up, which builds the SDK, publishes it and its
 * connection through App, copies its services into static members and subscribes the handlers. A
 * connection starts a login, whose answer either marks the server ready and removes the legacy
 * login file or disconnects and reports the error. A drop saves a running mission and reconnects,
 * while a kick saves and waits until the server is needed. The static senders do nothing while
 * their service is null.
 */
#include "Core/Runtime/GameInitializer.h"

#include <chrono>
#include <exception>

#include <nlohmann/json.hpp>

#include "Core/Runtime/AccountFilePersistency.h"
#include "Core/Runtime/AccountRetrievalBuilder.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Logging/PlatformLoggerOptions.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "Runtime/Services/Metagame/MetagameConnection.h"
#include "Runtime/Services/Notifications/Notification.h"
#include "Runtime/Services/Notifications/NotificationDates.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "game/meta/AdjustWrapper.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/EnvironmentData.h"
#include "game/meta/IAPManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ReconnectingModal.h"
#include "game/ui/PlayerInfo.h"

namespace {

using namespace Orvane::Platform;

// Adds a slash only where one is missing: "data" and "data/" both give "data/account.json" for
// "account.json". An empty folder returns the bare name, which also keeps back() from being called
// on an empty string.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

Notifications::NotificationCenterOptions GameChannels() {
    return Notifications::NotificationCenterOptions({
        Notifications::NotificationChannel("general", "General", "General game notifications"),
        Notifications::NotificationChannel("store", "Store", "Notifications about discounts and promotions"),
        Notifications::NotificationChannel("news", "News", "News and updates"),
    });
}

// The account id of the legacy login file, or why there is none. Only "Id" is read: the file's
// token is never needed, and the id must be a UUID before anything uses it.
struct LegacyAccountId {
    // Exactly one of the two fields carries meaning: `fault` is read only when `id` is empty. It
    // points to string literals, so nobody has to free it or keep it alive.
    std::optional<std::string> id;
    const char* fault = "";
};

// Each check makes the next one possible: the text must parse, be an object and hold a string
// under "Id" before get_ref may be used on it, as get_ref throws on another type. The first check
// that fails decides the fault text.
LegacyAccountId ReadLegacyAccountId(const std::string& path) {
    const auto text = engine::ReadFile(path);
    if (!text) return {std::nullopt, "the file cannot be read"};
    // No exceptions: a parser message would quote the file, token included.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    // With exceptions switched off, a parse error comes back as a discarded value, so this test
    // takes the place of a catch block.
    if (json.is_discarded()) return {std::nullopt, "it is not valid JSON"};
    if (!json.is_object()) return {std::nullopt, "it is not a login record"};
    const auto id = json.find("Id");
    if (id == json.end() || !id->is_string()) return {std::nullopt, "it holds no account id"};
    if (!UUIDValidator::IsValidUUID(id->get_ref<const std::string&>())) return {std::nullopt, "its account id is not a UUID"};
    return {id->get<std::string>()};
}

}  // namespace

// An empty PlatformBuild makes the set-up call builder.Build() itself.
GameInitializer::GameInitializer() : GameInitializer(PlatformBuild{}) {}

// The order matters: the set-up at the end reads `accountFile` and the shared persistency, and the
// persistency in turn needs the path and the serializer. The context is static, so constructing
// another object replaces it for the whole process.
GameInitializer::GameInitializer(PlatformBuild build) : build(std::move(build)) {
    const std::string folder = engine::Folders::PersistentDataPath();
    accountFile = Join(folder, "account.json");
    engine::CreateFolder(folder);
    _sharedContext.AccountDataFilePath = folder + "/account.json";
    _sharedContext.Serializer = std::make_shared<Orvane::Persistency::Json::JsonSerializer>();
    // The token key is the SDK's own, in its folder.
    _sharedContext.AccountFilePersistency = std::make_shared<AccountFilePersistency>(
        _sharedContext.AccountDataFilePath, _sharedContext.Serializer,
        Join(folder, PlatformEnvironmentExtension::StorageFolderName(PlatformEnvironment::Production)));
    SetupOrvanePlatform();
}

// The flag is cleared first, so a login answer that still manages to lock the weak pointer finds
// false and leaves this object alone. Dropping the subscriptions then detaches the handlers, which
// capture `this`.
GameInitializer::~GameInitializer() {
    *alive = false;
    UnsubscribeToConnectionEvents();
}

void GameInitializer::SetupOrvanePlatform() {
    // The handlers are detached before anything is replaced, so events of the previous connection
    // do not reach this object while a rebuild is under way.
    UnsubscribeToConnectionEvents();

    const auto config = DeploymentConfig::Current();
    const auto& environment = Core::Defines::CurrentEnvironmentData();
    // Read before the build, because the id decides whether the builder gets a player. The call
    // also has side effects: it may rewrite the stored token and set the session's account id.
    const auto legacy = GetLegacyPlayer();

    // Gathering the options inside the lambda puts them under the try below, so a throwing option
    // step is handled like a throwing build. Capturing by reference works because the lambda runs
    // only within this method.
    const auto makeAndBuild = [&] {
        auto options = std::make_shared<OrvanePlatformOptions>(
            config->String(OrvanePlatformBuilder::ProjectIdSetting).value_or(""), PlatformEnvironment::Production);
        OrvanePlatformBuilder builder(options);
        builder.WithAnalytics(config->String(AnalyticsAppIdSetting).value_or(""))
            .WithAdjust(AdjustWrapper::AdjustId())
            .WithNotificationCenter(GameChannels())
            .WithPurchases(InitializePurchaseOptions())
            .WithLoggerOptions(PlatformLoggerOptions(PlatformLogLevel::Error))
            .WithSingular()
            .WithMetagameConnection(environment.MetagameUrl, environment.MetagamePort, environment.MetagameStack);
        // The inner dereference is valid because GetLegacyPlayer returns a record only when its Id
        // is set.
        if (legacy) builder.WithPlayer(*legacy->Id);
        return build ? build(builder) : builder.Build();
    };

    // Stays null when the build throws. The steps after the catch still run, so a failed rebuild
    // also clears the platform, services and connection of the previous one.
    std::shared_ptr<IOrvanePlatform> platform;
    try {
        platform = makeAndBuild();
    } catch (const std::exception& e) {
        engine::Log::Error("Platform set-up failed: {0}", std::string(e.what()));
    }

    // The platform and its connection must be in App before the last step:
    // SubscribeToConnectionEvents takes the connection from there, and the handlers look up the
    // platform there for the login and the logger.
    App::OrvanePlatform = platform;
    AdoptServices(platform);
    App::SetGameServerConnection(platform ? platform->MetagameConnection() : nullptr);
    AccountRetrievalBuilder::Setup(_sharedContext.AccountFilePersistency);
    SubscribeToConnectionEvents();
}

// Null clears all five services, which turns the static senders into no-ops instead of leaving
// them on a replaced build.
void GameInitializer::AdoptServices(const std::shared_ptr<IOrvanePlatform>& platform) {
    Analytics = platform ? platform->Analytics() : nullptr;
    Adjust = platform ? platform->Adjust() : nullptr;
    Singular = platform ? platform->Singular() : nullptr;
    Notifications = platform ? platform->NotificationCenter() : nullptr;
    Purchases = platform ? platform->Purchases() : nullptr;
}

// Looked up anew on each call, so a rebuild takes effect at once. The result may be null and
// callers have to test it.
std::shared_ptr<Logging::IPlatformLogger> GameInitializer::PlatformLogger() {
    return App::OrvanePlatform ? App::OrvanePlatform->Logger() : nullptr;
}

void GameInitializer::SubscribeToConnectionEvents() {
    // Clearing first makes a repeated call harmless: without it each event would run its handler
    // twice.
    UnsubscribeToConnectionEvents();
    auto connection = App::GameServerConnection();
    if (!connection) return;
    // The lambdas call virtual methods through `this`, so a derived class's override receives the
    // event.
    connectionSubscriptions.push_back(connection->OnConnected().Subscribe([this] { OnConnected(); }));
    connectionSubscriptions.push_back(connection->OnFailedToConnect().Subscribe(
        [this](Metagame::MetagameConnectionErrorPtr error) { OnConnectionFailed(error); }));
    connectionSubscriptions.push_back(connection->OnDisconnected().Subscribe(
        [this](Metagame::MetagameConnectionErrorPtr error) { OnDisconnected(error); }));
    connectionSubscriptions.push_back(connection->OnReconnected().Subscribe([this] { OnReconnected(); }));
    connectionSubscriptions.push_back(connection->OnKicked().Subscribe([this] { OnKicked(); }));
}

// Unsubscribing means destroying the Subscription handles; no call is made on the connection
// itself.
void GameInitializer::UnsubscribeToConnectionEvents() { connectionSubscriptions.clear(); }

// Also runs on a reconnection, so each new connection logs in again. Without a platform or an
// account service no login is sent, but the reconnecting modal is still told.
void GameInitializer::OnConnected() {
    engine::Log::Info("Bootstrap::Connected > Metagame Client Connected! Attempt to Login client...");
    if (auto platform = App::OrvanePlatform) {
        if (auto account = platform->Account()) {
            // The answer may arrive after this object is gone, so the callback holds only a weak
            // reference to the flag and touches `this` after checking it.
            std::weak_ptr<bool> weak = alive;
            account->CreateOrAuthenticate([this, weak](const Account::IPlatformAuthenticationResult& result) {
                auto live = weak.lock();
                if (live && *live) AuthenticationResultHandler(result);
            });
        }
    }
    ReconnectingModal::Reconnected();
}

void GameInitializer::OnReconnected() {
    engine::Log::Info("Bootstrap::Reconnected > Metagame Client Reconnected!");
    OnConnected();
    ReconnectingModal::Reconnected();
}

// The presence of an error alone decides the outcome. The player is passed on unchecked, and both
// handlers accept null for it.
void GameInitializer::AuthenticationResultHandler(const Account::IPlatformAuthenticationResult& result) {
    if (auto error = result.Error()) {
        LoginFailure(result.Player(), error);
    } else {
        LoginSuccess(result.Player());
    }
}

void GameInitializer::LoginSuccess(const std::shared_ptr<IPlatformPlayer>& player) {
    const std::string accountId = player ? player->AccountId() : std::string();
    const auto& environment = Core::Defines::CurrentEnvironmentData();
    engine::Log::Info("Logged In {3} Player: < {0} > {1} @ {2}", accountId, environment.MetagameStack,
                      environment.MetagameUrl, std::string("RETAIL"));
    // The legacy file goes only now that the server has accepted a login; after a failed one it
    // stays, and the next set-up can offer its id again.
    ClearLegacyPlayer();
    SessionData::MetagamePlayerId = accountId;
    SessionData::JSONPlayerIdentifier = accountId;
    // The part before the first dash becomes the user name: "1b4e28ba-2fa1-11d2-883f-0016d3cca427"
    // gives "1b4e28ba". Without a dash, find returns npos and the whole text is used.
    PlayerInfo::SetUser(accountId.substr(0, accountId.find('-')));
    // Set after the session ids are in place and before the kept report is sent. Clearing the hook
    // removes the reconnect step that a kick may have installed, since the server is ready again.
    ServerWrapper::ServerReady = true;
    ServerWrapper::OnServerNeeded = nullptr;
    // A mission report the server did not take before goes now.
    MissionManager::SendKeptReport();
}

// Tolerates a missing player and a missing error: the event then carries the placeholder text or
// an empty message, and the log code is 0.
void GameInitializer::LoginFailure(const std::shared_ptr<IPlatformPlayer>& player,
                                   const std::shared_ptr<Account::IPlatformAccountError>& error) {
    const std::string message = error ? error->Message() : std::string();
    AnalyticsWrapper("DoubleLoginFailure")
        .AddParameters("playerID", player ? player->AccountId() : std::string("No Player Id Determined"))
        .AddParameters("failedReason", message)
        .Send();
    engine::Log::Error("Login Failure: {0}", message);
    if (auto logger = PlatformLogger()) {
        // WithFields may return null; the plain logger then writes the line, so the error is still
        // logged without its fields.
        auto withFields = logger->WithFields({{"Code", error ? error->Code() : 0}, {"Message", message}});
        (withFields ? withFields : logger)->LogError("Bootstrap::Connected > Login Error");
    }
    if (auto connection = App::GameServerConnection()) connection->Disconnect(false);
    if (ModalManager::Instance) ModalManager::Instance->SpawnGameErrorModal();
}

// Unlike a drop, a failed attempt does not call Connect here; it is logged and the reconnect modal
// is flagged, even when there is no logger.
void GameInitializer::OnConnectionFailed(const Metagame::MetagameConnectionErrorPtr& error) {
    const auto& environment = Core::Defines::CurrentEnvironmentData();
    if (auto logger = PlatformLogger()) {
        Logging::LogFields fields;
        if (error)
            for (const auto& [key, value] : error->Data()) fields.emplace(key, value);
        if (!fields.empty()) {
            if (auto withFields = logger->WithFields(fields)) logger = withFields;
        }
        logger->LogError("Bootstrap::ConnectionFailed > Metagame Client Connection Failed: " +
                         (error ? error->Message() : std::string()) + "\n" + environment.MetagameStack + "\n" +
                         environment.MetagameUrl);
    }
    ModalManager::ShouldShowReconnectModal = true;
}

// The mission is saved before the reconnection starts. The hook of an earlier kick is dropped
// because Reconnect runs directly here.
void GameInitializer::OnDisconnected(const Metagame::MetagameConnectionErrorPtr& error) {
    engine::Log::Error("Bootstrap::Disconnected > Metagame Client Disconnected!");
    if (auto logger = PlatformLogger()) {
        auto withField = error ? logger->WithField(error->Message(), ExceptionPtr(error)) : nullptr;
        (withField ? withField : logger)->LogInfo("Bootstrap::Disconnected > Metagame Client Disconnected!");
    }
    StoreResumeSaveDuringMission();
    ServerWrapper::OnServerNeeded = nullptr;
    Reconnect();
}

// Saves only in the Game state, outside the tutorial and before the mission has ended. The
// instance is tested before MissionEnded is read from it.
void GameInitializer::StoreResumeSaveDuringMission() {
    if (App::CurState() == App::GameState::Game && !SessionData::IsTutorialMission && GameManager::Instance &&
        !GameManager::Instance->MissionEnded) {
        LoadSaveProgress::StoreProgress();
    }
}

// The flags are set before the early return, so the server counts as not ready even when the game
// disconnected on purpose. The result of Connect is not awaited; the subscribed handlers take it
// from there.
void GameInitializer::Reconnect() {
    ModalManager::ShouldShowReconnectModal = true;
    ServerWrapper::ServerReady = false;
    if (App::ManualDisconnect) return;
    if (auto connection = App::GameServerConnection()) connection->Connect().Forget();
}

void GameInitializer::OnKicked() {
    if (auto logger = PlatformLogger()) logger->LogInfo("Bootstrap::Kicked > Player Kicked!");
    // The server has ended the session and no disconnection follows: the mission is saved and
    // nothing more is sent; the next call the game makes reconnects as after a drop, and a
    // mission report refused meanwhile is kept until then.
    StoreResumeSaveDuringMission();
    ServerWrapper::ServerReady = false;
    // Reconnect is static and the lambda captures nothing, so the hook does not depend on this
    // object's lifetime. It stays installed until a login succeeds or a disconnection is reported.
    ServerWrapper::OnServerNeeded = [] { Reconnect(); };
}

std::optional<PlayerLoginData> GameInitializer::GetLegacyPlayer() {
    if (!engine::FileExists(accountFile)) return std::nullopt;
    // Done before the file is read and whatever its id turns out to be, so a file that is ignored
    // below has still had its token protected.
    if (_sharedContext.AccountFilePersistency) _sharedContext.AccountFilePersistency->ProtectStoredToken();
    const auto read = ReadLegacyAccountId(accountFile);
    if (!read.id) {
        engine::Log::Error("The legacy login file account.json is ignored: {0}.", std::string(read.fault));
        return std::nullopt;
    }
    SessionData::JSONPlayerIdentifier = *read.id;
    PlayerLoginData record;
    // The other two fields stay empty, so the builder step can use nothing but the id.
    record.Id = read.id;
    return record;
}

// Does nothing when the shared context holds no persistency, as after ResetForTests. A failed
// deletion is only logged and does not stop the login that called it.
void GameInitializer::ClearLegacyPlayer() {
    if (!engine::FileExists(accountFile) || !_sharedContext.AccountFilePersistency) return;
    auto deleted = _sharedContext.AccountFilePersistency->Delete();
    if (!deleted.IsSuccessful()) engine::Log::Error("Could not delete the legacy login file account.json.");
}

void GameInitializer::StartGame() { SendZarvoEvent("game-start", {{"myKey", "myValue"}}, false); }

// Empties the static state of this class; a new GameInitializer fills it again.
void GameInitializer::ResetForTests() {
    _sharedContext = {};
    AdoptServices(nullptr);
}

void GameInitializer::StopGame() {
    // The local copy keeps the connection alive through both steps. Dispose is reached through the
    // concrete class, so another implementation of the interface is only disconnected.
    auto connection = App::GameServerConnection();
    if (!connection) return;
    connection->Disconnect(false);
    if (auto concrete = std::dynamic_pointer_cast<Orvane::Platform::Metagame::MetagameConnection>(connection))
        concrete->Dispose();
}

void GameInitializer::SendZarvoEvent(const std::string& eventId,
                                     const Orvane::Platform::Analytics::AnalyticsParameters& attributes, bool oneTime) {
    if (Analytics) Analytics->SendEvent(eventId, attributes, oneTime);
}

void GameInitializer::SendAdjustEvent(const std::string& token) {
    if (Adjust) Adjust->LogEvent(token);
}

void GameInitializer::SendSingularEvent(const std::string& name) {
    if (Singular) Singular->SendEvent(name);
}

void GameInitializer::SendAdjustRevenueEvent(const std::string& token, double price) {
    if (!Adjust) return;
    platform::adjust::AdjustEvent adjustEvent(token);
    // A price of 10.0 is reported as 7.0. The amount is labelled "USD" without conversion, so
    // callers must pass dollars.
    adjustEvent.SetRevenue(NetRevenueShare * price, "USD");
    Adjust->LogEvent(adjustEvent);
}

void GameInitializer::SendSingularRevenueEvent(double price) {
    if (!Singular) return;
    // For a price of 10.0 the gross event carries 10.0 and the net event 7.0.
    Singular->SendCustomRevenueEvent("gross_revenue", "USD", price);
    Singular->SendCustomRevenueEvent("net_revenue", "USD", NetRevenueShare * price);
}

void GameInitializer::ScheduleLocalNotif(const std::string& title, const std::string& body,
                                         const std::string& campaign, double inSeconds) {
    using namespace Orvane::Platform::Notifications;
    // The cast cuts the fractional seconds down to the tick of DateTime, which adding a
    // double-based duration directly would not do implicitly for an integer tick.
    const auto fireTime =
        LocalNow() + std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(inSeconds));
    // A build can fail, so the value may be taken only after the success test below.
    auto built = NotificationBuilder::Create(title, body).WithDateTimeTrigger(fireTime).WithCampaign(campaign).Build();
    if (!built.IsSuccessful()) {
        const auto& error = built.Exception();
        // No stack trace is kept for a build failure: the second line stays empty.
        engine::Log::Error("Failed to schedule Notifications :: {0}\n{1}", error ? error->Message() : std::string(),
                           std::string());
        return;
    }
    if (Notifications) (void)Notifications->ScheduleLocalNotification(built.Value());
    engine::Log::Info("Scheduled Notification :: {0}", title);
}

void GameInitializer::ClearLocalNotifs() {
    if (Notifications) Notifications->CancelAllScheduledNotifications();
}

void GameInitializer::RequestNotificationPermission() {
    if (Notifications &&
        Notifications->AuthorizationStatus() != Orvane::Platform::Notifications::AuthorizationStatus::Authorized)
        Notifications->RequestAuthorization();
}

Orvane::Platform::Purchases::PurchasesOptions GameInitializer::InitializePurchaseOptions() {
    using namespace Orvane::Platform::Purchases;
    // The callback captures nothing, so it may run after this object is gone. No error means
    // success; otherwise the purchase layer is not marked ready here.
    return PurchasesOptions(
        IAPManager::GetProductConfigurations(),
        [](const std::optional<PurchaseError>& error) {
            if (!error) {
                IAPManager::SetInitialized(true);
                return;
            }
            engine::Log::Error("IAP store initialization failed: {0} {1}", ToString(error->Error()), error->Reason());
        },
        8);
}
