/*
 * Turns the platform's dependency graph into objects: mostly one method per service, handing its
 * arguments to a concrete class and returning a shared pointer, often typed as an interface. The
 * methods read no factory state, so a service gets just what the caller passes in. The signatures
 * therefore set the order of calls: threading comes before application events, those before device
 * info, then networking, then the logger, then telemetry, with services that use them later.
 * OrvanePlatformBuilder holds the factory and takes a replacement through WithServiceFactory.
 */
#include "Runtime/Core/PlatformServiceFactory.h"

#include "Runtime/Core/ApplicationEvents/PlatformApplicationEvents.h"
#include "Runtime/Core/Logging/PlatformLoggerBuilder.h"
#include "Runtime/Core/Player/PlatformPlayer.h"
#include "Runtime/Core/Telemetry/PlatformTelemetry.h"
#include "Runtime/Services/Adjust/Adjust.h"
#include "Runtime/Services/Analytics/Analytics.h"
#include "Runtime/Services/Metagame/MetagameClientBuilder.h"
#include "Runtime/Services/Metagame/MetagameConnection.h"
#include "Runtime/Services/PlayerConsent/DisabledPlayerConsent.h"
#include "Runtime/Services/PlayerConsent/PlatformPlayerConsent.h"
#include "Runtime/Services/Singular/SingularImp.h"

namespace Orvane::Platform {

// An empty path or a null serializer makes the FilePersistency constructor throw, and that
// exception passes straight through to the caller. Nothing is read or created on disk at this
// point.
std::shared_ptr<Persistency::IFilePersistency> PlatformServiceFactory::CreateFilePersistency(
    const std::string& path, std::shared_ptr<const Persistency::ISerializer> serializer) {
    return std::make_shared<Persistency::FilePersistency>(path, std::move(serializer));
}

// The optional id is handed on even when it has no value, together with the cache flag, so the
// choice between a custom and a cached account is left to PlatformPlayer.
std::shared_ptr<IPlatformPlayer> PlatformServiceFactory::CreatePlayer(
    std::optional<std::string> customAccountId, const std::string& storagePath, bool allowCachedPlayer,
    std::shared_ptr<Persistency::IFilePersistency> accountPersistency) {
    return std::make_shared<PlatformPlayer>(std::move(customAccountId), storagePath, allowCachedPlayer,
                                            std::move(accountPersistency));
}

// Needs no other service, so it can be made first. The methods below accept the result as
// IPlatformThreading.
std::shared_ptr<Threading::PlatformThreading> PlatformServiceFactory::CreateThreading() {
    return std::make_shared<Threading::PlatformThreading>();
}

// Must run before CreateIdentification, which takes the service made here.
std::shared_ptr<TrackingTransparency::ITrackingTransparency> PlatformServiceFactory::CreateTrackingTransparency(
    std::shared_ptr<Threading::IPlatformThreading> threading, const TrackingTransparencyOptions& options) {
    return std::make_shared<TrackingTransparency::TrackingTransparencyService>(std::move(threading), options);
}

std::shared_ptr<PlatformIdentification> PlatformServiceFactory::CreateIdentification(
    const std::string& projectId, PlatformEnvironment environment, std::shared_ptr<IPlatformPlayer> player,
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
    PlatformIdentificationOptions options, std::optional<std::string> legacyZarvoAppId) {
    // The arguments are positional: four nulls fill the parameters between the options and the
    // legacy app id. Adding or dropping one would shift the id into another parameter.
    return std::make_shared<PlatformIdentification>(projectId, environment, std::move(player),
                                                    std::move(trackingTransparency), std::move(options), nullptr,
                                                    nullptr, nullptr, nullptr, std::move(legacyZarvoAppId));
}

std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> PlatformServiceFactory::CreateApplicationEvents(
    std::shared_ptr<Threading::IPlatformThreading> threading) {
    return std::make_shared<ApplicationEvents::PlatformApplicationEvents>(std::move(threading));
}

std::shared_ptr<IPlatformDeviceInfo> PlatformServiceFactory::CreateDeviceInfo(
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents) {
    // The events object is dereferenced here, so it must not be null. The constructor receives the
    // object itself, not a share in its ownership, unlike the other services that are handed the
    // pointer.
    return std::make_shared<PlatformDeviceInfo>(*applicationEvents);
}

// Takes the identification and device info as finished objects, so both must exist first. Options
// without a value are passed on that way; no default is filled in here.
std::shared_ptr<Networking::PlatformNetworking> PlatformServiceFactory::CreateNetworking(
    std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<IPlatformIdentification> identification,
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::optional<Networking::PlatformNetworkingOptions> options) {
    return std::make_shared<Networking::PlatformNetworking>(std::move(threading), std::move(identification),
                                                           std::move(deviceInfo), std::move(options));
}

// Reports a failed build through the second member of the pair instead of throwing, so the caller
// has to look at the error before relying on the logger.
std::pair<std::shared_ptr<Logging::IPlatformLogger>, ExceptionPtr> PlatformServiceFactory::BuildLogger(
    std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Threading::IPlatformThreading> threading,
    const PlatformLoggerOptions& options, std::shared_ptr<IPlatformNetworking> networking,
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents) {
    // `threading` is copied here, not moved, because the next line passes it again for the remote
    // logger.
    Logging::PlatformLoggerBuilder builder(std::move(identification), threading, options);
    // Has to come before Build, so that the networking and application events are in place when
    // the logger is put together.
    builder.SetRemoteLoggerDependencies(std::move(networking), std::move(applicationEvents), threading);
    auto [logger, error] = builder.Build();
    // Names from a structured binding are not moved implicitly into the returned pair, hence the
    // explicit moves; without them both pointers would be copied.
    return {std::move(logger), std::move(error)};
}

// Gives back a real object in both cases, so callers can use the consent service without a null
// test even when it is disabled.
std::shared_ptr<PlayerConsent::IPlayerConsent> PlatformServiceFactory::CreatePlayerConsent(
    std::shared_ptr<Logging::IPlatformLogger> logger, bool disabled) {
    if (disabled) return std::make_shared<PlayerConsent::DisabledPlayerConsent>(std::move(logger));
    return std::make_shared<PlayerConsent::PlatformPlayerConsent>(std::move(logger));
}

// Sits in the middle of the start order: it needs the networking and the logger, while the account
// manager, analytics, leaderboards and metagame connection receive its result.
std::shared_ptr<Telemetry::IPlatformTelemetry> PlatformServiceFactory::CreateTelemetry(
    std::shared_ptr<ITelemetryOptions> options, std::shared_ptr<IPlatformIdentification> identification,
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents,
    std::shared_ptr<IPlatformNetworking> networking, std::shared_ptr<Threading::IPlatformThreading> threading,
    std::shared_ptr<Logging::IPlatformLogger> logger, PlatformEnvironment environment, PlatformType platformType) {
    return std::make_shared<Telemetry::PlatformTelemetry>(std::move(options), std::move(identification),
                                                         std::move(applicationEvents), std::move(networking),
                                                         std::move(threading), std::move(logger), environment,
                                                         platformType);
}

// Made before the player profile manager, which takes a cloud save object in its own signature.
std::shared_ptr<CloudSave::CloudSaveClient> PlatformServiceFactory::CreateCloudSave(
    std::shared_ptr<IPlatformNetworking> networking, std::shared_ptr<IPlatformIdentification> identification) {
    return std::make_shared<CloudSave::CloudSaveClient>(std::move(networking), std::move(identification));
}

std::shared_ptr<IPlayerProfileManager> PlatformServiceFactory::CreatePlayerProfileManager(
    const std::string& storagePath, std::shared_ptr<CloudSave::IPlatformCloudSaveInternal> cloudSave,
    std::shared_ptr<IPlatformIdentification> identification) {
    return std::make_shared<PlayerProfileManager>(storagePath, std::move(cloudSave), std::move(identification));
}

std::shared_ptr<Account::PlatformAccountManager> PlatformServiceFactory::CreateAccountManager(
    AccountManagerArguments arguments) {
    // `arguments` is moved into the mapping below, so its strings, pointers and callback are
    // handed over instead of being copied a second time.
    return std::make_shared<Account::PlatformAccountManager>(AccountManagerServices(std::move(arguments)));
}

// Maps the flat argument struct onto the bundle the account manager expects. It is separate from
// CreateAccountManager, so the mapping can be had without constructing a manager. A new dependency
// has to be assigned here as well as added to both structs; a field left out keeps whatever
// Services starts with.
Account::PlatformAccountManager::Services PlatformServiceFactory::AccountManagerServices(AccountManagerArguments arguments) {
    Account::PlatformAccountManager::Services services;
    // Copied, not moved, because networking and identification are both read again further down. A
    // move here would leave networkingInternal null.
    services.networking = arguments.networking;
    services.identification = arguments.identification;
    services.deviceInfo = std::move(arguments.deviceInfo);
    services.telemetry = std::move(arguments.telemetry);
    services.logger = std::move(arguments.logger);
    services.persistence = std::move(arguments.accountPersistency);
    // The storage path serves as the key folder, so changing the path handed in also changes where
    // the account manager is told to keep its keys.
    services.keyFolder = std::move(arguments.storagePath);
    // The same object as `networking` under a second field, and likewise for identification below.
    // Replacing one field of a pair alone would make the manager work with two different
    // instances.
    services.networkingInternal = arguments.networking;
    services.identificationInternal = arguments.identification;
    // What the sign-in providers need goes into a nested bundle: two file persistencies, separate
    // from the account's own one above, and the Facebook initialization callback.
    services.providerDependencies.dummyProviderPersistence = std::move(arguments.dummyProviderPersistency);
    services.providerDependencies.signInWithApplePersistence = std::move(arguments.signInWithApplePersistency);
    services.providerDependencies.facebookInitializationCallback = std::move(arguments.facebookInitializationHandler);
    return services;
}

std::shared_ptr<Analytics::IAnalytics> PlatformServiceFactory::CreateAnalytics(
    std::shared_ptr<Analytics::IAnalyticsOptions> options, std::shared_ptr<IPlatformIdentification> identification,
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
    std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry) {
    return std::make_shared<Analytics::Analytics>(std::move(options), std::move(identification),
                                                  std::move(trackingTransparency), std::move(telemetry));
}

std::shared_ptr<Singular::ISingular> PlatformServiceFactory::CreateSingular(
    std::shared_ptr<IPlatformIdentification> identification, PlatformEnvironment environment) {
    return std::make_shared<Singular::SingularImp>(std::move(identification), environment);
}

// The cache is an ordinary file persistency, such as CreateFilePersistency returns, so the caller
// decides which file it lives in. The account manager must exist by then.
std::shared_ptr<Leaderboards::ILeaderboardsService> PlatformServiceFactory::CreateLeaderboards(
    std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
    std::shared_ptr<IPlatformNetworking> networking, std::shared_ptr<Persistency::IFilePersistency> cache,
    std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry) {
    return std::make_shared<Leaderboards::LeaderboardsService>(std::move(accountManager), std::move(networking),
                                                               std::move(cache), std::move(telemetry));
}

// Default-constructed: the options given to WithNotificationCenter do not pass through this
// method.
std::shared_ptr<Notifications::NotificationCenter> PlatformServiceFactory::CreateNotificationCenter() {
    return std::make_shared<Notifications::NotificationCenter>();
}

std::shared_ptr<Adjust::IAdjust> PlatformServiceFactory::CreateAdjust(
    const Adjust::AdjustOptions& options, std::shared_ptr<IPlatformIdentification> identification,
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
    std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<Threading::IPlatformThreading> threading) {
    // The first `Adjust` is the namespace and the second the class. Construction goes through the
    // class's static Create, so a change to how the object is set up belongs there.
    return Adjust::Adjust::Create(options, std::move(identification), std::move(trackingTransparency),
                                  std::move(logger), std::move(threading));
}

std::shared_ptr<DeepLink::IDeepLinkService> PlatformServiceFactory::CreateDeepLinkService(
    std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<IPlatformNetworking> networking,
    std::shared_ptr<IPlatformIdentification> identification) {
    // The networking goes only into the DeepLinkApi made in place, and the service reaches it
    // through that object. The argument order of evaluation does not matter, as each move empties
    // a different pointer.
    return std::make_shared<DeepLink::DeepLinkService>(std::move(logger),
                                                       std::make_shared<DeepLink::DeepLinkApi>(std::move(networking)),
                                                       std::move(identification));
}

std::shared_ptr<Friends::IFriendsService> PlatformServiceFactory::CreateFriends(
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IPlatformNetworking> networking,
    std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager,
    std::shared_ptr<DeepLink::IDeepLinkService> deepLinks,
    std::function<void(const Result<FriendshipStarted>&)> onInviteClaimed) {
    // FriendsService takes an options object, so the bare callback is wrapped in one here. The
    // account manager and the deep link service are passed in ready made and must be created
    // earlier.
    return std::make_shared<Friends::FriendsService>(std::move(analytics), std::move(networking),
                                                     std::move(accountManager), std::move(deepLinks),
                                                     Friends::FriendsOptions{std::move(onInviteClaimed)});
}

std::shared_ptr<UserReport::IUserReport> PlatformServiceFactory::CreateUserReport(
    std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<IPlatformNetworking> networking,
    std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<IPlatformDeviceInfo> deviceInfo) {
    // Follows the deep link pattern: the networking is given to a UserReportApi made in place,
    // while the report itself receives the logger, identification and device info directly.
    return std::make_shared<UserReport::UserReport>(std::move(logger),
                                                    std::make_shared<UserReport::UserReportApi>(std::move(networking)),
                                                    std::move(identification), std::move(deviceInfo));
}

std::shared_ptr<Configuration::ConfigurationManager> PlatformServiceFactory::CreateConfigurationManager() {
    return std::make_shared<Configuration::ConfigurationManager>();
}

// Takes analytics as an argument, so analytics is made first when both are in use. The result is
// in turn an input of CreateABTest.
std::shared_ptr<RemoteConfig::IRemoteConfig> PlatformServiceFactory::CreateRemoteConfig(
    std::shared_ptr<RemoteConfig::RemoteConfigOptions> options, std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::shared_ptr<IPlatformIdentification> identification) {
    return std::make_shared<RemoteConfig::RemoteConfig>(std::move(options), std::move(analytics), std::move(deviceInfo),
                                                        std::move(identification));
}

std::shared_ptr<ABTest::IABTest> PlatformServiceFactory::CreateABTest(
    const ABTest::ABTestOptions& options, std::shared_ptr<RemoteConfig::IRemoteConfig> remoteConfig) {
    // The options arrive by const reference and are passed on without a move, so the caller's
    // object is left unchanged.
    return std::make_shared<ABTest::ABTest>(options, std::move(remoteConfig));
}

// Works in three steps: create the duration histogram, build the client that receives it, then
// create the connection around the client. Telemetry is dereferenced at the first and last step,
// so it must not be null.
std::shared_ptr<Metagame::IMetagameConnection> PlatformServiceFactory::CreateMetagameConnection(
    std::shared_ptr<Account::PlatformAccountManager> accountManager, std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
    std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Logging::IPlatformLogger> logger,
    std::shared_ptr<Threading::IPlatformThreading> /*threading*/,
    std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry, const Metagame::MetagameConnectionOptions& options) {
    // Created ahead of the client because it is moved into the client's builder. The declared unit
    // is milliseconds, so a request of 1.5 seconds belongs in it as 1500.
    auto requestDuration = telemetry->Metrics().CreateHistogram("orvane.platform.sdk.metagame.request_duration",
                                                                 "Metagame request duration in milliseconds", "ms");
    // The logger is copied because the connection takes it too; device info, identification and
    // the histogram are not needed again and are moved.
    Metagame::MetagameClientBuilder clientBuilder(options.ToMetagameClientOptions(), logger, std::move(deviceInfo),
                                                  std::move(identification), std::move(requestDuration));
    auto client = clientBuilder.Build();
    // The connection starts authentication itself when it connects before anyone else has.
    std::weak_ptr<Account::PlatformAccountManager> weakAccounts = accountManager;
    // The weak pointer is taken before `accountManager` is moved away below, as it would otherwise
    // be empty. Capturing it weakly keeps the callback from holding the account manager alive;
    // once the manager is gone, calling it does nothing.
    auto createOrAuthenticate = [weakAccounts] {
        if (auto accounts = weakAccounts.lock()) accounts->CreateOrAuthenticate(nullptr);
    };
    return Metagame::MetagameConnection::Create(std::move(client), std::move(accountManager),
                                                std::move(createOrAuthenticate), std::move(logger), *telemetry, options);
}

// Built from threading and logger alone; the wallet options given to the builder are not applied
// in this method.
std::shared_ptr<Wallet::Client::Internal::Wallet> PlatformServiceFactory::CreateWallet(
    std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Logging::IPlatformLogger> logger) {
    return std::make_shared<Wallet::Client::Internal::Wallet>(std::move(threading), std::move(logger));
}

// Like the wallet, returned as the concrete class and without its options, which the caller still
// has to apply.
std::shared_ptr<Store::Store> PlatformServiceFactory::CreateStore(std::shared_ptr<Threading::IPlatformThreading> threading,
                                                                  std::shared_ptr<Logging::IPlatformLogger> logger) {
    return std::make_shared<Store::Store>(std::move(threading), std::move(logger));
}

std::shared_ptr<Purchases::Purchases> PlatformServiceFactory::CreatePurchases(
    std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Logging::IPlatformLogger> logger,
    std::shared_ptr<Analytics::IAnalytics> analytics) {
    return std::make_shared<Purchases::Purchases>(std::move(identification), std::move(logger), std::move(analytics));
}

std::shared_ptr<Audience::IAudiences> PlatformServiceFactory::CreateAudiences(
    std::int32_t gameId, const std::string& playerId, const std::string& url, const std::string& apiToken,
    std::shared_ptr<IPlatformNetworking> networking) {
    // The game id, player id, address and token end up in the client, and Audiences sees only that
    // client. They are fixed at construction here, so a different player id calls for a new
    // object.
    return std::make_shared<Audience::Audiences>(
        std::make_shared<Audience::AudiencesClient>(gameId, playerId, url, apiToken, std::move(networking)));
}

// Threading, identification and logger are the whole input; ClansOptions is not among the
// parameters.
std::shared_ptr<Clans::ClansCenter> PlatformServiceFactory::CreateClansCenter(
    std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<IPlatformIdentification> identification,
    std::shared_ptr<Logging::IPlatformLogger> logger) {
    return std::make_shared<Clans::ClansCenter>(std::move(threading), std::move(identification), std::move(logger));
}

}  // namespace Orvane::Platform
