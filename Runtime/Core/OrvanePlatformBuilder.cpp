#include "Runtime/Core/OrvanePlatformBuilder.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "Runtime/Core/Account/AccountManagerAnalytics.h"
#include "Runtime/Core/OrvanePlatform.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "Runtime/Services/Analytics/LegacyAnalytics.h"
#include "Runtime/Services/Configuration/BuildConfigurationProvider.h"
#include "Runtime/Services/Configuration/ConfigurationManagerSettings.h"
#include "Runtime/Services/Configuration/DiskCacheProvider.h"
#include "Runtime/Services/Configuration/RemoteConfigurationProvider.h"
#include "Runtime/Services/Wallet/WalletError.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace Orvane::Platform {

namespace {

constexpr const char* NoOptionsMessage =
    "Orvane Platform cannot be built if 'OrvanePlatformOptions' is null. The Orvane Platform API will explicitly "
    "state when a field or parameter is nullable. Aborting Orvane Platform's initialization.";
constexpr const char* MissingFieldMessage =
    "Orvane Platform cannot be built if one or more of 'OrvanePlatformOptions' fields are null. The Orvane Platform "
    "API will explicitly state when a field or parameter is nullable. Aborting Orvane Platform's initialization.";
constexpr const char* InvalidEnvironmentMessage = "Invalid 'PlatformEnvironment'. Aborting Orvane Platform's initialization.";
constexpr const char* AlreadyBuiltMessage =
    "The Orvane Platform SDK can only be initialized once. Aborting Orvane Platform's initialization.";
constexpr const char* InvalidAccountIdMessage =
    "Orvane Platform cannot be built with invalid account ID '{0}'. Player account ID should have UUID format.";
constexpr const char* NoLoggerMessage =
    "Orvane Platform cannot be built because its logger could not be built: {0}. Aborting Orvane Platform's "
    "initialization.";

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Join(const std::string& folder, std::string_view file) {
    return (std::filesystem::path(folder) / std::string(file)).string();
}

bool IsBlank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// What the core set-up made, for the optional services and the economy start-up.
struct OrvanePlatformBuilder::Core {
    std::shared_ptr<OrvanePlatform> facade;
    std::shared_ptr<Persistency::IFilePersistency> accountPersistency;
    std::shared_ptr<IPlatformPlayer> player;
    std::shared_ptr<Threading::PlatformThreading> threading;
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency;
    std::shared_ptr<PlatformIdentification> identification;
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents;
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
    std::shared_ptr<Networking::PlatformNetworking> networking;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<PlayerConsent::IPlayerConsent> playerConsent;
    std::shared_ptr<Telemetry::IPlatformTelemetry> telemetry;
    std::shared_ptr<CloudSave::CloudSaveClient> cloudSave;
    std::shared_ptr<IPlayerProfileManager> playerProfileManager;
    std::shared_ptr<Account::PlatformAccountManager> accountManager;

    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<Wallet::Client::Internal::Wallet> wallet;
    std::shared_ptr<Store::Store> store;
    std::shared_ptr<Purchases::Purchases> purchases;
};

OrvanePlatformBuilder::OrvanePlatformBuilder(std::shared_ptr<OrvanePlatformOptions> options) {
    if (!options) throw std::invalid_argument(NoOptionsMessage);
    if (options->ProjectId().empty()) throw std::invalid_argument(MissingFieldMessage);
    if (!PlatformEnvironmentExtension::IsDefined(options->Environment()))
        throw std::invalid_argument(InvalidEnvironmentMessage);
    platformOptions = std::move(options);
    trackingTransparencyOptions = TrackingTransparencyOptions{};
    storagePath = Join(engine::Folders::PersistentDataPath(),
                       PlatformEnvironmentExtension::StorageFolderName(platformOptions->Environment()));
    loggerOptions = PlatformLoggerOptions::DefaultOptions(platformOptions->Environment());
    serializer = std::make_shared<Persistency::Json::JsonSerializer>();
}

// ---- options ---------------------------------------------------------------------------------

OrvanePlatformBuilder& OrvanePlatformBuilder::WithAccountManagerOptions(std::optional<PlatformAccountManagerOptions> options) {
    accountManagerOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithLoggerOptions(PlatformLoggerOptions options) {
    loggerOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithNetworkingOptions(std::optional<Networking::PlatformNetworkingOptions> options) {
    networkingOptions = options ? *options : Networking::PlatformNetworkingOptions::Default();
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithPlayer(std::string accountId) {
    playerAccountId = std::move(accountId);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithPlayer(const std::string& /*privateID*/, const std::string& publicID,
                                                         const std::string& /*name*/) {
    playerAccountId = publicID;
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithUserReport() {
    shouldUseUserReport = true;
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithDeepLink() {
    shouldUseDeeplink = true;
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithAdjust(std::string adjustToken,
                                                         std::shared_ptr<Adjust::AdjustOptions> options) {
    if (!options) options = std::make_shared<Adjust::AdjustOptions>();
    options->Token = std::move(adjustToken);
    adjustOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithAnalytics(std::string zarvoAppId,
                                                            std::shared_ptr<Analytics::AnalyticsOptions> options) {
    if (!options) options = std::make_shared<Analytics::AnalyticsOptions>();
    options->SetZarvoAppId(std::move(zarvoAppId));
    shouldUsePlayerConsent = options->CustomAnalytics() == nullptr;
    analyticsOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithFriends(Friends::FriendsOptions options) {
    friendsOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithLeaderboards() {
    shouldUseLeaderboards = true;
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithNotificationCenter(Notifications::NotificationCenterOptions options) {
    notificationCenterOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithPurchases(Purchases::PurchasesOptions options) {
    purchasesOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithStore(Store::StoreOptions options) {
    storeOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithWallet(Wallet::WalletOptions options) {
    walletOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithClans(Clans::ClansOptions options) {
    clansOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithCustomStoragePath(std::string path) {
    storagePath = std::move(path);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithTelemetry(std::shared_ptr<ITelemetryOptions> options) {
    telemetryOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithTrackingTransparencyOptions(TrackingTransparencyOptions options) {
    trackingTransparencyOptions = options;
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithAuthenticationResultHandler(AuthenticationResultHandler handler) {
    AddAuthenticationResultHandler(std::move(handler));
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithConfiguration(std::shared_ptr<Configuration::ConfigurationOptions> options) {
    configurationOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithMetagameConnection(std::string host, std::int32_t port,
                                                                     const std::string& stack,
                                                                     std::optional<Metagame::MetagameConnectionOptions> options) {
    Metagame::MetagameConnectionOptions value = options ? std::move(*options) : Metagame::MetagameConnectionOptions{};
    value.SetHost(std::move(host));
    value.SetPort(port);
    if (!value.HandshakeParameters) value.HandshakeParameters = std::make_shared<Metagame::HandshakeMap>();
    (*value.HandshakeParameters)["stack"] = stack;
    metagameConnectionOptions = std::move(value);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithLiveOps(Audience::LiveOpsOptions options) {
    liveOpsOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithAudience(Audience::AudienceOptions options) {
    audienceOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithABTest(std::optional<ABTest::ABTestOptions> options) {
    abTestOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithSingular() {
    shouldUseSingular = true;
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithRemoteConfig(std::shared_ptr<RemoteConfig::RemoteConfigOptions> options) {
    if (!options) options = std::make_shared<RemoteConfig::RemoteConfigOptions>();
    options->Options = platformOptions;
    remoteConfigOptions = std::move(options);
    return *this;
}

OrvanePlatformBuilder& OrvanePlatformBuilder::WithServiceFactory(std::shared_ptr<PlatformServiceFactory> value) {
    if (value) factory = std::move(value);
    return *this;
}

// ---- handler list ----------------------------------------------------------------------------

void OrvanePlatformBuilder::AddAuthenticationResultHandler(AuthenticationResultHandler handler) {
    auto& slot = *authenticationResultHandler;
    auto current = slot.load();
    for (;;) {
        auto next = std::make_shared<HandlerList>(*current);
        next->push_back(handler);
        if (slot.compare_exchange_weak(current, std::shared_ptr<const HandlerList>(std::move(next)))) return;
    }
}

std::shared_ptr<const OrvanePlatformBuilder::HandlerList> OrvanePlatformBuilder::Handlers() const {
    return authenticationResultHandler->load();
}

bool OrvanePlatformBuilder::IsAlreadyBuilt() { return OrvanePlatform::SharedInstance() != nullptr; }

// ---- build -----------------------------------------------------------------------------------

std::shared_ptr<IOrvanePlatform> OrvanePlatformBuilder::Build() {
    if (IsAlreadyBuilt()) throw std::logic_error(AlreadyBuiltMessage);

    std::vector<Utilities::PlatformService> enabledServices;
    const std::int64_t start = NowMilliseconds();
    Core core;
    try {
        BuildCore(enabledServices, core);

        core.logger->LogInfo("[Platform] Building Platform instance for project {0} on {1} environment",
                             core.identification->GameTokenId(),
                             PlatformEnvironmentExtension::ToLowercaseString(platformOptions->Environment()));
        auto buildTime = core.telemetry->Metrics().CreateHistogram(
            "orvane.platform.sdk.build_time", "the build time of the Platform SDK in milliseconds", "ms");

        BuildOptionalServices(core, enabledServices);
        StartEconomy(core);
        BuildClans(core, enabledServices);

        buildTime->Observe(static_cast<double>(NowMilliseconds() - start));
        core.logger->LogInfo("[Platform] Finished building Platform instance");

        std::string joined;
        for (const auto service : enabledServices) {
            if (!joined.empty()) joined += ';';
            joined += Utilities::CanonicalServiceName::ToFriendlyString(service);
        }
        if (core.analytics) {
            Analytics::AnalyticsParameters parameters;
            parameters["enabled_services"] = joined;
            parameters["sdk_version"] = core.identification->PlatformVersion();
            core.analytics->SendEvent("PlatformSDKInitialized", parameters, false);
        } else {
            core.logger->LogWarning("Analytics is null. Cannot send analytics event tracking enabled services");
        }
        return core.facade;
    } catch (...) {
        // A half-built facade must not stay the shared instance: a rebuild would be refused
        // until the process restarts.
        if (core.facade) {
            try {
                core.facade->Dispose();
            } catch (const std::exception& e) {
                engine::Log::Error("[Platform] Disposing the unfinished Platform instance failed: {0}", e.what());
            }
            OrvanePlatform::ClearSharedInstance(core.facade);
        }
        throw;
    }
}

std::shared_ptr<OrvanePlatform> OrvanePlatformBuilder::BuildCore(std::vector<Utilities::PlatformService>& enabledServices,
                                                                 Core& core) {
    // A custom id is checked before anything is written, so an invalid one is never saved.
    const bool customId = !IsBlank(playerAccountId);
    if (customId && !UUIDValidator::IsValidUUID(*playerAccountId)) {
        throw std::invalid_argument(engine::Format(InvalidAccountIdMessage, *playerAccountId));
    }

    core.accountPersistency = factory->CreateFilePersistency(Join(storagePath, "platform_account_manager.json"), serializer);
    if (customId) engine::Log::Info("[Platform] Using custom player identifier: {0}", *playerAccountId);
    core.player = factory->CreatePlayer(customId ? playerAccountId : std::nullopt, storagePath, !customId,
                                        core.accountPersistency);
    const std::string accountId = core.player->AccountId();
    if (!UUIDValidator::IsValidUUID(accountId)) {
        throw std::invalid_argument(engine::Format(InvalidAccountIdMessage, accountId));
    }

    core.threading = factory->CreateThreading();
    core.trackingTransparency = factory->CreateTrackingTransparency(core.threading, trackingTransparencyOptions);
    PlatformIdentificationOptions identificationOptions("platform_identification.json", storagePath);
    std::optional<std::string> legacyZarvoAppId;
    if (analyticsOptions) legacyZarvoAppId = analyticsOptions->LegacyAndroidZarvoAppId();
    core.identification = factory->CreateIdentification(platformOptions->ProjectId(), platformOptions->Environment(),
                                                        core.player, core.trackingTransparency,
                                                        std::move(identificationOptions), std::move(legacyZarvoAppId));
    core.applicationEvents = factory->CreateApplicationEvents(core.threading);
    core.deviceInfo = factory->CreateDeviceInfo(core.applicationEvents);
    core.networking = factory->CreateNetworking(core.threading, core.identification, core.deviceInfo, networkingOptions);

    auto [logger, loggerError] =
        factory->BuildLogger(core.identification, core.threading, loggerOptions, core.networking, core.applicationEvents);
    if (!logger) {
        const std::string reason = loggerError ? loggerError->Message() : std::string("no logger");
        throw std::runtime_error(engine::Format(NoLoggerMessage, reason));
    }
    core.logger = std::move(logger);
    core.threading->SetLogger(core.logger);
    core.networking->SetLogger(core.logger);

    const bool customAnalytics = analyticsOptions && analyticsOptions->CustomAnalytics();
    if (customAnalytics) {
        core.logger->LogWarning("[PlayerConsent] Using custom IAnalytics instance, PlayerConsent will not be initialized.");
    }
    core.playerConsent = factory->CreatePlayerConsent(core.logger, customAnalytics);

    core.telemetry = factory->CreateTelemetry(telemetryOptions, core.identification, core.applicationEvents,
                                              core.networking, core.threading, core.logger,
                                              platformOptions->Environment(), core.deviceInfo->System().Platform);
    core.cloudSave = factory->CreateCloudSave(core.networking, core.identification);
    core.playerProfileManager = factory->CreatePlayerProfileManager(storagePath, core.cloudSave, core.identification);

    PlatformServiceFactory::AccountManagerArguments accountArguments;
    accountArguments.networking = core.networking;
    accountArguments.applicationEvents = core.applicationEvents;
    accountArguments.identification = core.identification;
    accountArguments.deviceInfo = core.deviceInfo;
    accountArguments.telemetry = core.telemetry;
    accountArguments.logger = core.logger;
    accountArguments.accountPersistency = core.accountPersistency;
    accountArguments.dummyProviderPersistency =
        factory->CreateFilePersistency(Join(storagePath, "platform_dummy_provider.json"), serializer);
    accountArguments.signInWithApplePersistency =
        factory->CreateFilePersistency(Join(storagePath, "platform_sign_in_with_apple.json"), serializer);
    if (accountManagerOptions) accountArguments.facebookInitializationHandler = accountManagerOptions->FacebookInitializationHandler;
    accountArguments.options = accountManagerOptions;
    accountArguments.storagePath = storagePath;
    core.accountManager = factory->CreateAccountManager(std::move(accountArguments));

    core.networking->HookToAccountManager(*core.accountManager);
    core.networking->SetRequestDurationHistogram(core.telemetry->Metrics().CreateHistogram(
        "orvane.platform.sdk.networking.request_duration", "the duration of the networking requests in milliseconds",
        "ms"));

    core.facade = OrvanePlatform::Create(*platformOptions);
    auto& facade = *core.facade;
    facade.SetApplicationEvents(core.applicationEvents);
    facade.SetAccount(core.accountManager);
    facade.SetDeviceInfo(core.deviceInfo);
    facade.SetIdentification(core.identification);
    facade.SetLogger(core.logger);
    facade.SetNetworkClient(core.networking);
    facade.SetPlayerConsent(core.playerConsent);
    facade.SetThreading(core.threading);
    facade.SetTelemetry(core.telemetry);
    facade.SetTrackingTransparency(core.trackingTransparency);
    auto experimental = std::make_shared<OrvanePlatformExperimental>();
    experimental->SetCloudSave(core.cloudSave);
    experimental->SetPlayerProfileManager(core.playerProfileManager);
    facade.SetExperimental(experimental);

    for (const auto service : Utilities::CanonicalServiceName::GetCoreServices()) enabledServices.push_back(service);

    core.identification->HookToAccountManager(*core.accountManager);

    const bool skipAuthentication = platformOptions->ShouldSkipAuthentication() ||
                                    (accountManagerOptions && accountManagerOptions->DisableAutomaticAuthentication);
    if (skipAuthentication) return core.facade;

    // The handlers hold the facade weakly: it owns the account manager whose events hold them.
    std::weak_ptr<OrvanePlatform> weakFacade = core.facade;
    std::weak_ptr<PlatformIdentification> weakIdentification = core.identification;
    auto flag = authenticated;
    auto list = authenticationResultHandler;
    core.accountManager->OnAuthenticated()
        .Subscribe([weakFacade, weakIdentification, flag, list] {
            flag->store(true);
            auto handlers = list->load();
            if (handlers->empty()) return;
            auto facadeNow = weakFacade.lock();
            Account::Entities::PlatformAuthenticationResult result;
            if (auto identification = weakIdentification.lock()) result.SetPlayer(identification->Player());
            for (const auto& handler : *handlers) handler(facadeNow, result);
        })
        .Detach();
    core.accountManager->OnFailedToAuthenticate()
        .Subscribe([weakFacade, flag, list](const std::shared_ptr<Account::IPlatformAccountError>& error) {
            flag->store(false);
            auto handlers = list->load();
            if (handlers->empty()) return;
            auto facadeNow = weakFacade.lock();
            Account::Entities::PlatformAuthenticationResult result;
            result.SetError(error);
            for (const auto& handler : *handlers) handler(facadeNow, result);
        })
        .Detach();
    core.accountManager->CreateOrAuthenticate(nullptr);
    return core.facade;
}

void OrvanePlatformBuilder::BuildOptionalServices(Core& core, std::vector<Utilities::PlatformService>& enabledServices) {
    using Utilities::PlatformService;
    auto& facade = *core.facade;

    if (analyticsOptions && (core.playerConsent || !shouldUsePlayerConsent)) {
        core.analytics = analyticsOptions->CustomAnalytics()
                             ? analyticsOptions->CustomAnalytics()
                             : factory->CreateAnalytics(analyticsOptions, core.identification,
                                                        core.trackingTransparency, core.telemetry);
        facade.SetAnalytics(core.analytics);
        facade.SetLegacyAnalytics(std::make_shared<Analytics::LegacyAnalytics>(core.analytics, core.identification,
                                                                               core.trackingTransparency));
        core.accountManager->SetupTrackingTransparency(core.trackingTransparency);
        core.accountManager->EnableAnalytics(
            std::make_shared<Account::AccountManagerAnalytics>(core.identification, core.analytics));
        enabledServices.push_back(PlatformService::Analytics);
    }

    if (shouldUseSingular) {
        auto singular = factory->CreateSingular(core.identification, platformOptions->Environment());
        facade.SetSingular(singular);
        facade.ExperimentalInternal()->SetSingular(singular);
        enabledServices.push_back(PlatformService::Singular);
    }

    if (shouldUseLeaderboards) {
        auto cache = factory->CreateFilePersistency(Join(storagePath, "platform_leaderboard_cache.json"), serializer);
        facade.SetLeaderboards(
            factory->CreateLeaderboards(core.accountManager, core.networking, std::move(cache), core.telemetry));
        enabledServices.push_back(PlatformService::Leaderboards);
    }

    if (notificationCenterOptions && core.analytics && core.deviceInfo) {
        auto center = factory->CreateNotificationCenter();
        center->Initialize(std::make_shared<Notifications::NotificationCenterOptions>(*notificationCenterOptions),
                           core.analytics, core.deviceInfo, core.logger, core.identification);
        facade.SetNotificationCenter(center);
        enabledServices.push_back(PlatformService::Notifications);
    }

    if (adjustOptions && core.analytics) {
        facade.SetAdjust(factory->CreateAdjust(*adjustOptions, core.identification, core.trackingTransparency,
                                               core.logger, core.threading));
        enabledServices.push_back(PlatformService::Adjust);
    }

    std::shared_ptr<DeepLink::IDeepLinkService> deepLinks;
    if (shouldUseDeeplink && DeepLink::DeepLinkConfig::Instance().IsConfigValid()) {
        deepLinks = factory->CreateDeepLinkService(core.logger, core.networking, core.identification);
        facade.SetDeepLink(deepLinks);
        enabledServices.push_back(PlatformService::DeepLink);
    }

    if (friendsOptions && deepLinks) {
        facade.SetFriends(factory->CreateFriends(core.analytics, core.networking, core.accountManager, deepLinks,
                                                 friendsOptions->OnInviteClaimed));
        enabledServices.push_back(PlatformService::Friends);
    }

    if (shouldUseUserReport) {
        facade.SetUserReport(factory->CreateUserReport(core.logger, core.networking, core.identification, core.deviceInfo));
        enabledServices.push_back(PlatformService::UserReport);
    }

    if (configurationOptions) {
        facade.SetConfiguration(BuildConfiguration(core));
        enabledServices.push_back(PlatformService::Configuration);
    }

    std::shared_ptr<RemoteConfig::IRemoteConfig> remoteConfig;
    if (remoteConfigOptions && core.analytics) {
        remoteConfig = factory->CreateRemoteConfig(remoteConfigOptions, core.analytics, core.deviceInfo, core.identification);
        facade.SetRemoteConfig(remoteConfig);
    }

    if (abTestOptions && remoteConfig) facade.SetABTest(factory->CreateABTest(*abTestOptions, remoteConfig));

    if (metagameConnectionOptions) {
        facade.SetMetagameConnection(factory->CreateMetagameConnection(core.accountManager, core.deviceInfo,
                                                                       core.identification, core.logger, core.threading,
                                                                       core.telemetry, *metagameConnectionOptions));
        enabledServices.push_back(PlatformService::MetagameConnection);
    }

    const bool economyDependencies = core.analytics && core.networking && core.logger;
    if (walletOptions) {
        if (economyDependencies) {
            core.wallet = factory->CreateWallet(core.threading, core.logger);
            facade.SetWallet(core.wallet);
            enabledServices.push_back(PlatformService::Wallet);
        } else {
            engine::Log::Warning("WalletOptions was set but not all dependencies are initialized.");
        }
    }

    if (storeOptions) {
        if (purchasesOptions) engine::Log::Warning("PurchasesOptions will be ignored because StoreOptions are set.");
        if (economyDependencies) {
            core.purchases = factory->CreatePurchases(core.identification, core.logger, core.analytics);
            core.store = factory->CreateStore(core.threading, core.logger);
            facade.SetPurchases(core.purchases);
            facade.SetStore(core.store);
            enabledServices.push_back(PlatformService::Store);
            enabledServices.push_back(PlatformService::Purchases);
        } else {
            engine::Log::Warning("StoreOptions was set but not all dependencies are initialized.");
        }
    } else if (purchasesOptions && core.analytics) {
        core.purchases = factory->CreatePurchases(core.identification, core.logger, core.analytics);
        facade.SetPurchases(core.purchases);
    }
}

std::shared_ptr<Configuration::IConfiguration> OrvanePlatformBuilder::BuildConfiguration(Core& core) {
    using namespace Configuration;
    auto manager = factory->CreateConfigurationManager();
    auto fileUtils = std::make_shared<FileUtils>();
    auto threadUtils = std::make_shared<ThreadUtils>();
    auto resourcesUtils = std::make_shared<ResourcesUtils>();
    auto timestamp = std::make_shared<ConfigurationTimestamp>();
    auto connectionManager = std::make_shared<ConnectionManager>();
    const std::string environment = PlatformEnvironmentExtension::ToLowercaseString(platformOptions->Environment());
    const std::string folder = (std::filesystem::path(engine::Folders::PersistentDataPath()) / "configuration-data" /
                                environment / core.player->AccountId())
                                   .string();

    ConfigurationManager::ProviderQueue providers;
    providers.push_back(std::make_shared<RemoteConfigurationProvider>(core.networking, core.identification,
                                                                      core.deviceInfo, environment, core.logger,
                                                                      timestamp, connectionManager));
    providers.push_back(std::make_shared<DiskCacheProvider>(core.identification, folder, core.logger, fileUtils,
                                                            threadUtils, timestamp));
    const auto& settings = ConfigurationManagerSettings::Instance();
    if (settings.EnableLocalFallbackConfigs) {
        providers.push_back(std::make_shared<BuildConfigurationProvider>(
            settings.GetConfigsFolderPathFromResources(environment), core.logger, resourcesUtils, timestamp));
    }
    const std::string gameVersion = core.identification->GameVersion();
    auto writer = std::make_shared<DiskCacheWriter>(
        folder, gameVersion.empty() ? std::nullopt : std::optional<std::string>(gameVersion), core.logger, fileUtils,
        threadUtils);

    auto& metrics = core.telemetry->Metrics();
    auto success = metrics.CreateCounter(ConfigurationConstants::SuccessMetricName,
                                         "Configuration Manager SDK Counter: fetch scopes successfully");
    auto error = metrics.CreateCounter(ConfigurationConstants::ErrorMetricName,
                                       "Configuration Manager SDK Counter: fetch scopes unsuccessfully");
    auto fallback = metrics.CreateCounter(
        ConfigurationConstants::FallbackMetricName,
        "Configuration Manager SDK Counter: fetch scopes successfully using a fallback configuration provider");
    auto failure = metrics.CreateCounter(ConfigurationConstants::FailureMetricName,
                                         "Configuration Manager SDK Counter: internal errors by type");
    manager->Initialize(configurationOptions, std::move(providers), std::move(writer), core.logger, std::move(success),
                        std::move(error), std::move(fallback), std::move(failure));
    return manager;
}

void OrvanePlatformBuilder::StartEconomy(Core& core) {
    auto analytics = core.analytics;
    auto identification = core.identification;
    auto networking = core.networking;
    auto wallet = core.wallet;
    auto store = core.store;
    auto purchases = core.purchases;

    auto walletRoutine = [wallet, walletOptions = walletOptions, analytics, identification, networking] {
        wallet->Initialize(*walletOptions, analytics, identification, networking);
    };
    auto storeRoutine = [store, purchases, analytics, identification, networking](const Store::StoreOptions& options) {
        store->Initialize(options, purchases, analytics, identification, networking);
    };
    auto storeWithWalletRoutine = [walletRoutine, storeRoutine, wallet, storeOptions = storeOptions] {
        walletRoutine();
        Store::StoreOptions copy = *storeOptions;
        if (!copy.Charger) copy.Charger = wallet->CurrencyCharger();
        if (!copy.CurrencyConverter) copy.CurrencyConverter = wallet->CurrencyConverter();
        storeRoutine(copy);
    };
    // A failed authentication tells the wallet's callback, whose service never started.
    auto walletFailed = [wallet, walletOptions = walletOptions](const std::shared_ptr<IOrvanePlatform>& /*facade*/,
                                                                const Account::IPlatformAccountError& error) {
        if (walletOptions->Initialized) {
            walletOptions->Initialized(wallet, Wallet::WalletError(Wallet::WalletErrorType::NotInitialized, error.Message()));
        }
    };

    if (store && wallet) {
        if (storeOptions->Charger) {
            core.logger->LogWarning(
                "Wallet has been enabled, but your game provided a charger through StoreOptions.The charger provided "
                "through store options will be used instead of the charger from Wallet.");
        }
        if (storeOptions->CurrencyConverter) {
            core.logger->LogWarning(
                "Wallet has been enabled, but your game provided a currency converter through StoreOptions.The "
                "currency converter provided through store options will be used instead of the currency converter "
                "from Wallet.");
        }
        if (authenticated->load()) {
            storeWithWalletRoutine();
        } else {
            AddAuthenticationResultHandler(
                [storeWithWalletRoutine, walletFailed](const std::shared_ptr<IOrvanePlatform>& facade,
                                                       const Account::IPlatformAuthenticationResult& result) {
                    if (auto error = result.Error()) {
                        walletFailed(facade, *error);
                    } else {
                        storeWithWalletRoutine();
                    }
                });
        }
    } else if (store) {
        const Store::StoreOptions options = *storeOptions;
        if (authenticated->load()) {
            storeRoutine(options);
        } else {
            AddAuthenticationResultHandler([storeRoutine, options, store](const std::shared_ptr<IOrvanePlatform>&,
                                                                          const Account::IPlatformAuthenticationResult& result) {
                if (auto error = result.Error()) {
                    if (options.StoreInitialized) {
                        options.StoreInitialized(store, Utilities::Error(std::to_string(error->Code()), error->Message()));
                    }
                } else {
                    storeRoutine(options);
                }
            });
        }
    } else if (wallet) {
        if (authenticated->load()) {
            walletRoutine();
        } else {
            AddAuthenticationResultHandler([walletRoutine, walletFailed](const std::shared_ptr<IOrvanePlatform>& facade,
                                                                         const Account::IPlatformAuthenticationResult& result) {
                if (auto error = result.Error()) {
                    walletFailed(facade, *error);
                } else {
                    walletRoutine();
                }
            });
        }
    }

    if (purchases && !store) {
        const Purchases::PurchasesOptions options =
            purchasesOptions ? *purchasesOptions : Purchases::PurchasesOptions({}, nullptr, 8);
        purchases->Initialize(
            options, {}, [] { engine::Log::Info("Purchases initialization succeeded."); },
            [](const Purchases::PurchaseError& error) {
                engine::Log::Error("Purchases initialization failed. Error={0}", error.ToString());
            });
    }
}

void OrvanePlatformBuilder::BuildClans(Core& core, std::vector<Utilities::PlatformService>& enabledServices) {
    if (clansOptions) {
        auto clans = factory->CreateClansCenter(core.threading, core.identification, core.logger);
        clans->Initialize(*clansOptions, core.analytics, core.identification, core.networking, core.accountManager);
        core.facade->SetClans(clans);
        enabledServices.push_back(Utilities::PlatformService::Clans);
    }
    if (!audienceOptions) return;
    if (!liveOpsOptions) {
        core.logger->LogError(
            "[Platform] Audience module not initialized due to missing LiveOps config. Please provide it via the "
            "OrvanePlatformBuilder.WithLiveOps() method");
        return;
    }
    const std::string url = audienceOptions->ApiUrl ? *audienceOptions->ApiUrl
                                                    : Audience::AudienceOptions::DefaultApiUrl(platformOptions->Environment());
    core.facade->SetAudiences(factory->CreateAudiences(liveOpsOptions->GameId, core.player->AccountId(), url,
                                                       liveOpsOptions->ApiToken, core.networking));
    enabledServices.push_back(Utilities::PlatformService::Audience);
}

}  // namespace Orvane::Platform
