/*
 * Builds the platform through its builder with a factory that records every service it is asked
 * for, then checks which services start, in what order, with what arguments, and what a failed
 * build leaves behind. The factory passes many calls on to the real one and puts fakes in place of
 * those that would reach a backend. No login happens: tests raise the account manager's events
 * themselves to play success or failure. One facade is shared by the whole process, so a test that
 * builds again must first dispose of the one a successful build left, and it takes a new factory
 * to start with empty records.
 */
#include "Runtime/Core/OrvanePlatformBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Services/Configuration/ConfigurationManagerSettings.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/OrvanePlatform.h"
#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/Adjust/Adjust.h"
#include "Runtime/Services/PlayerConsent/DisabledPlayerConsent.h"
#include "Runtime/Services/RemoteConfig/RemoteConfigLifecycleListener.h"
#include "Runtime/Services/Store/Adapters/NullAdapters.h"
#include "engine/async/MainThread.h"
#include "engine/io/Folders.h"
#include "platform/adjust/AdjustSdk.h"
#include "platform/java/JavaVm.h"
#include "platform/services/AndroidNotifications.h"
#include "platform/services/AndroidPermissions.h"
#include "platform/singular/SingularSdk.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeStoreAdapters.h"
#include "tests/support/FakeTrackingTransparency.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlatformSdkState.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingTelemetry.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDeployment.h"

namespace {

using namespace Orvane::Platform;
using Orvane::Persistency::IFilePersistency;
using Orvane::Persistency::ISerializer;

// Has to be in UUID form, because the builder refuses any other custom account id.
constexpr const char* kPlayerId = "0b5d2f7e-3c41-4a8e-9d6b-1f2a3c4d5e6f";

// An account manager that counts the authentications it is asked for and sends nothing; tests
// raise its events themselves.
class CountingAccountManager : public Account::PlatformAccountManager {
public:
    using PlatformAccountManager::PlatformAccountManager;
    // The result callback is dropped without being called. After a build, authentication is
    // therefore asked for but undecided until a test raises an event.
    void CreateOrAuthenticate(std::function<void(const Account::IPlatformAuthenticationResult&)>) override {
        ++authentications;
    }
    int authentications = 0;
};

// A plain code and message, raised through OnFailedToAuthenticate to see what the store and wallet
// callbacks make of them.
class AccountError : public Account::IPlatformAccountError {
public:
    // In each initialiser the outer name is the member and the one in brackets is the parameter,
    // so the move empties the parameter and not the field.
    AccountError(std::int32_t code, std::string message) : code(code), message(std::move(message)) {}
    std::int32_t Code() const override { return code; }
    const std::string& Message() const override { return message; }

private:
    std::int32_t code;
    std::string message;
};

// These two add no behaviour. The tests compare them by pointer to see whose adapters the store
// was given.
class FakeCharger : public RecordingCharger {};
class FakeConverter : public Store::Adapters::NullCurrencyConverter {};

// A wallet whose adapters the store borrows; it counts its start-ups instead of calling a backend.
class AdapterWallet : public Wallet::Client::Internal::Wallet {
public:
    using Wallet::Wallet;
    // The base method is not called, so a start-up leaves no trace but the count.
    void Initialize(const Orvane::Platform::Wallet::WalletOptions&, std::shared_ptr<Analytics::IAnalytics>,
                    std::shared_ptr<IPlatformIdentification>, std::shared_ptr<IPlatformNetworking>) override {
        ++initializeCount;
    }
    // Returns the same object on every call. The store tests depend on that when they compare this
    // pointer with the one in the store's options.
    std::shared_ptr<Store::ICharger> CurrencyCharger() const override { return charger; }
    std::shared_ptr<Store::ICurrencyConverter> CurrencyConverter() const override { return converter; }
    int InitializeCount() const { return initializeCount; }

private:
    std::shared_ptr<Store::ICharger> charger = std::make_shared<FakeCharger>();
    std::shared_ptr<Store::ICurrencyConverter> converter = std::make_shared<FakeConverter>();
    int initializeCount = 0;
};

// A store that keeps what each start-up is given instead of calling a backend.
class RecordingStore : public Store::Store {
public:
    using Store::Store;
    // Each start-up overwrites what the one before it stored, while the count goes on growing, so
    // a test can tell a repeated start from a single one.
    void Initialize(const Orvane::Platform::Store::StoreOptions& storeOptions, std::shared_ptr<Purchases::IPurchasesInternal> purchases,
                    std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<IPlatformIdentification>,
                    std::shared_ptr<IPlatformNetworking>) override {
        options = storeOptions;
        // Kept so that a test can check that the store shares the facade's purchases service and
        // has no second one.
        purchasesService = std::move(purchases);
        ++initializeCount;
    }
    // The options of the latest start-up; none before it.
    const std::optional<Orvane::Platform::Store::StoreOptions>& Options() const { return options; }
    int InitializeCount() const { return initializeCount; }
    const std::shared_ptr<Purchases::IPurchasesInternal>& PurchasesService() const { return purchasesService; }

private:
    std::optional<Orvane::Platform::Store::StoreOptions> options;
    std::shared_ptr<Purchases::IPurchasesInternal> purchasesService;
    int initializeCount = 0;
};

// Makes the real core services (over the phone stand-ins) and records each call in order; the
// logger, telemetry, analytics and the account manager are recording fakes.
class RecordingFactory : public PlatformServiceFactory {
public:
    // Creation order, one entry per request. Some entries carry an argument after the name, for
    // example "Adjust adjust-token", so comparing the list also checks those values.
    std::vector<std::string> calls;
    std::string throwOn;  // a call name that throws instead
    // Makes BuildLogger return a null logger together with an exception. This is a separate path
    // from throwOn, where the factory call itself throws.
    bool loggerFails = false;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // This and the pointers below it stay null until the builder asks for the service, so a null
    // store after a build means that none was requested.
    std::shared_ptr<CountingAccountManager> accounts;
    std::shared_ptr<RecordingStore> store;
    std::shared_ptr<AdapterWallet> wallet;
    std::shared_ptr<Networking::PlatformNetworking> networking;
    // Holds no value until consent is created, and then the flag the builder passed. That
    // separates "never created" from "created and enabled".
    std::optional<bool> consentDisabled;
    std::shared_ptr<IFilePersistency> dummyProviderPersistency;

    // The name is stored before the throw, so a failing call still appears in the list. The
    // overrides call this first, which means nothing is created when it throws. throwOn must equal
    // the whole entry: "Adjust" alone would not match "Adjust adjust-token".
    void Record(const std::string& name) {
        calls.push_back(name);
        if (name == throwOn) throw std::runtime_error("service failed: " + name);
    }

    std::shared_ptr<IFilePersistency> CreateFilePersistency(const std::string& path,
                                                            std::shared_ptr<const ISerializer> serializer) override {
        // Only the file name is recorded, so the expected lists do not depend on the storage
        // folder.
        Record("Persistency " + std::filesystem::path(path).filename().string());
        return PlatformServiceFactory::CreateFilePersistency(path, std::move(serializer));
    }
    std::shared_ptr<IPlatformPlayer> CreatePlayer(std::optional<std::string> id, const std::string& storagePath,
                                                  bool allowCached, std::shared_ptr<IFilePersistency> persistency) override {
        // The label shows which path the builder took: a custom account id turns the cached player
        // off.
        Record(allowCached ? "Player cached" : "Player custom");
        return PlatformServiceFactory::CreatePlayer(std::move(id), storagePath, allowCached, std::move(persistency));
    }
    std::shared_ptr<Threading::PlatformThreading> CreateThreading() override {
        Record("Threading");
        return PlatformServiceFactory::CreateThreading();
    }
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> CreateTrackingTransparency(
        std::shared_ptr<Threading::IPlatformThreading> threading, const TrackingTransparencyOptions& options) override {
        Record("TrackingTransparency");
        // The phone's consent binding reads the advertising id on the pool; a fake that is
        // already resolved keeps the test free of work and waiting callbacks that outlive it.
        (void)threading;
        (void)options;
        // Resolved before it is returned, so whoever waits for the status finds Denied at once.
        auto tracking = std::make_shared<FakeTrackingTransparency>();
        tracking->Resolve(TrackingTransparency::TrackingTransparencyStatus::Denied);
        return tracking;
    }
    std::shared_ptr<PlatformIdentification> CreateIdentification(
        const std::string& projectId, PlatformEnvironment environment, std::shared_ptr<IPlatformPlayer> player,
        std::shared_ptr<TrackingTransparency::ITrackingTransparency> tracking, PlatformIdentificationOptions options,
        std::optional<std::string> legacyId) override {
        // The file name is read here because options is moved away in the next statement.
        Record("Identification " + options.PlatformIdentificationFileName());
        return PlatformServiceFactory::CreateIdentification(projectId, environment, std::move(player), std::move(tracking),
                                                            std::move(options), std::move(legacyId));
    }
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> CreateApplicationEvents(
        std::shared_ptr<Threading::IPlatformThreading> threading) override {
        Record("ApplicationEvents");
        return PlatformServiceFactory::CreateApplicationEvents(std::move(threading));
    }
    std::shared_ptr<IPlatformDeviceInfo> CreateDeviceInfo(
        std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> events) override {
        Record("DeviceInfo");
        return PlatformServiceFactory::CreateDeviceInfo(std::move(events));
    }
    std::shared_ptr<Networking::PlatformNetworking> CreateNetworking(
        std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<IPlatformIdentification> identification,
        std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::optional<Networking::PlatformNetworkingOptions> options) override {
        Record("Networking");
        // The real client is kept so that a test can ask it which logger and histogram the builder
        // attached.
        networking = PlatformServiceFactory::CreateNetworking(std::move(threading), std::move(identification),
                                                              std::move(deviceInfo), std::move(options));
        return networking;
    }
    std::pair<std::shared_ptr<Logging::IPlatformLogger>, ExceptionPtr> BuildLogger(
        std::shared_ptr<IPlatformIdentification>, std::shared_ptr<Threading::IPlatformThreading>,
        const PlatformLoggerOptions&, std::shared_ptr<IPlatformNetworking>,
        std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents>) override {
        Record("Logger");
        // The builder quotes this exception's text in the error it throws, so the failure test
        // expects the same words.
        if (loggerFails) return {nullptr, std::make_shared<Exception>("Remote logging needs a game token id")};
        return {logger, nullptr};
    }
    std::shared_ptr<PlayerConsent::IPlayerConsent> CreatePlayerConsent(std::shared_ptr<Logging::IPlatformLogger> log,
                                                                       bool disabled) override {
        Record("PlayerConsent");
        // A disabled consent service is returned whatever the flag says. The flag itself is what
        // the tests read.
        consentDisabled = disabled;
        return std::make_shared<PlayerConsent::DisabledPlayerConsent>(std::move(log));
    }
    std::shared_ptr<Telemetry::IPlatformTelemetry> CreateTelemetry(
        std::shared_ptr<ITelemetryOptions>, std::shared_ptr<IPlatformIdentification>,
        std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents>, std::shared_ptr<IPlatformNetworking>,
        std::shared_ptr<Threading::IPlatformThreading>, std::shared_ptr<Logging::IPlatformLogger>, PlatformEnvironment,
        PlatformType) override {
        Record("Telemetry");
        // The same object is handed out and kept in the factory, which lets tests look up
        // histograms and counters by name after the build.
        return telemetry;
    }
    std::shared_ptr<CloudSave::CloudSaveClient> CreateCloudSave(
        std::shared_ptr<IPlatformNetworking> net,
        std::shared_ptr<IPlatformIdentification> identification) override {
        Record("CloudSave");
        return PlatformServiceFactory::CreateCloudSave(std::move(net), std::move(identification));
    }
    std::shared_ptr<IPlayerProfileManager> CreatePlayerProfileManager(
        const std::string& storagePath, std::shared_ptr<CloudSave::IPlatformCloudSaveInternal> cloudSave,
        std::shared_ptr<IPlatformIdentification> identification) override {
        Record("PlayerProfile");
        return PlatformServiceFactory::CreatePlayerProfileManager(storagePath, std::move(cloudSave),
                                                                  std::move(identification));
    }
    std::shared_ptr<Account::PlatformAccountManager> CreateAccountManager(AccountManagerArguments arguments) override {
        Record("AccountManager");
        // Copied before arguments is moved into the next call; afterwards the field could be
        // empty.
        dummyProviderPersistency = arguments.dummyProviderPersistency;
        auto services = AccountManagerServices(std::move(arguments));
        // Built from the real account services, so the login controller and its providers are
        // genuine and only the authentication call is replaced.
        accounts = std::make_shared<CountingAccountManager>(std::move(services));
        return accounts;
    }
    std::shared_ptr<Analytics::IAnalytics> CreateAnalytics(std::shared_ptr<Analytics::IAnalyticsOptions>,
                                                           std::shared_ptr<IPlatformIdentification>,
                                                           std::shared_ptr<TrackingTransparency::ITrackingTransparency>,
                                                           std::shared_ptr<Telemetry::IPlatformTelemetry>) override {
        Record("Analytics");
        // Reached only when the game has not supplied an analytics instance of its own.
        return analytics;
    }
    std::shared_ptr<Singular::ISingular> CreateSingular(std::shared_ptr<IPlatformIdentification> identification,
                                                        PlatformEnvironment environment) override {
        Record("Singular");
        return PlatformServiceFactory::CreateSingular(std::move(identification), environment);
    }
    std::shared_ptr<Notifications::NotificationCenter> CreateNotificationCenter() override {
        Record("Notifications");
        return PlatformServiceFactory::CreateNotificationCenter();
    }
    std::shared_ptr<Adjust::IAdjust> CreateAdjust(const Adjust::AdjustOptions& options,
                                                  std::shared_ptr<IPlatformIdentification> identification,
                                                  std::shared_ptr<TrackingTransparency::ITrackingTransparency> tracking,
                                                  std::shared_ptr<Logging::IPlatformLogger> log,
                                                  std::shared_ptr<Threading::IPlatformThreading> threading) override {
        Record("Adjust " + options.Token);
        return PlatformServiceFactory::CreateAdjust(options, std::move(identification), std::move(tracking),
                                                    std::move(log), std::move(threading));
    }
    std::shared_ptr<Metagame::IMetagameConnection> CreateMetagameConnection(
        std::shared_ptr<Account::PlatformAccountManager> accountManager, std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
        std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Logging::IPlatformLogger> log,
        std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Telemetry::IPlatformTelemetry> metrics,
        const Metagame::MetagameConnectionOptions& options) override {
        // Host, port and stack go into the label, so the expected list also proves that the values
        // given to WithMetagameConnection arrived unchanged.
        Record("MetagameConnection " + options.Host() + ":" + std::to_string(options.Port()) + " stack=" +
               options.HandshakeParameters->at("stack"));
        return PlatformServiceFactory::CreateMetagameConnection(std::move(accountManager), std::move(deviceInfo),
                                                                std::move(identification), std::move(log),
                                                                std::move(threading), std::move(metrics), options);
    }
    std::shared_ptr<Wallet::Client::Internal::Wallet> CreateWallet(std::shared_ptr<Threading::IPlatformThreading> threading,
                                                                   std::shared_ptr<Logging::IPlatformLogger> log) override {
        Record("Wallet");
        // Still the real class underneath, built with the builder's threading and logger; start-up
        // and adapters are what the subclass replaces.
        wallet = std::make_shared<AdapterWallet>(std::move(threading), std::move(log));
        return wallet;
    }
    std::shared_ptr<Store::Store> CreateStore(std::shared_ptr<Threading::IPlatformThreading> threading,
                                              std::shared_ptr<Logging::IPlatformLogger> log) override {
        Record("Store");
        // Creating the store does not start it. The builder calls Initialize later, once the
        // account manager reports an authenticated player.
        store = std::make_shared<RecordingStore>(std::move(threading), std::move(log));
        return store;
    }
    // The last parameter is not called analytics because that name would hide the factory's own
    // member.
    std::shared_ptr<Purchases::Purchases> CreatePurchases(std::shared_ptr<IPlatformIdentification> identification,
                                                          std::shared_ptr<Logging::IPlatformLogger> log,
                                                          std::shared_ptr<Analytics::IAnalytics> analyticsService) override {
        Record("Purchases");
        return PlatformServiceFactory::CreatePurchases(std::move(identification), std::move(log),
                                                       std::move(analyticsService));
    }
    std::shared_ptr<Clans::ClansCenter> CreateClansCenter(std::shared_ptr<Threading::IPlatformThreading> threading,
                                                          std::shared_ptr<IPlatformIdentification> identification,
                                                          std::shared_ptr<Logging::IPlatformLogger> log) override {
        Record("Clans");
        return PlatformServiceFactory::CreateClansCenter(std::move(threading), std::move(identification), std::move(log));
    }

};

// Gives each test a clean process-wide state, a recording factory and ready-made builders.
class OrvanePlatformBuilderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetWorld();
    }
    void TearDown() override {
        // A facade left behind would make the next test's build fail as a second one. It is
        // disposed of before the reset, while the state it uses still exists.
        if (auto facade = OrvanePlatform::SharedInstance()) facade->Dispose();
        ResetWorld();
        EngineFixture::TearDown();
    }
    static void ResetWorld() { ResetPlatformSdkState(); }

    // Static because Builder uses it as a default argument, where a member function that needs an
    // object is not allowed.
    static std::shared_ptr<OrvanePlatformOptions> GameOptions() {
        return std::make_shared<OrvanePlatformOptions>("survivor", PlatformEnvironment::Production);
    }

    // Uses whichever factory the fixture holds at the time of the call. A test that replaces the
    // factory must do so before it asks for the next builder.
    OrvanePlatformBuilder Builder(std::shared_ptr<OrvanePlatformOptions> options = GameOptions()) {
        OrvanePlatformBuilder builder(std::move(options));
        builder.WithServiceFactory(factory);
        return builder;
    }

    // What the game sets, in its call order.
    OrvanePlatformBuilder GameBuilder() {
        auto builder = Builder();
        builder.WithAnalytics("android-survivor")
            .WithAdjust("adjust-token")
            .WithNotificationCenter(Notifications::NotificationCenterOptions(
                {Notifications::NotificationChannel("general", "General", "General game notifications")}))
            .WithPurchases(Purchases::PurchasesOptions({}, nullptr, 8))
            .WithLoggerOptions(PlatformLoggerOptions(PlatformLogLevel::Error))
            .WithSingular()
            .WithMetagameConnection("connector.test", 3250, "green-stack");
        return builder;
    }

    // The build returns the interface, while some tests need the concrete class, for instance to
    // compare it with the shared instance. The result is null if the object is of another type.
    std::shared_ptr<OrvanePlatform> Facade(const std::shared_ptr<IOrvanePlatform>& platform) {
        return std::dynamic_pointer_cast<OrvanePlatform>(platform);
    }

    TempFolder folder;
    std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>();
};

// ---- construction ----------------------------------------------------------------------------

struct ConstructionCase {
    // Becomes the suffix of the test's name, so it may contain only letters and digits.
    const char* name;
    // False passes a null options pointer, and the project id and environment of the row are then
    // unused.
    bool withOptions;
    std::string projectId;
    // Kept as a number so that a row can hold a value outside the enumeration, such as 6 or -1.
    std::int32_t environment;
    std::string message;
};

class BuilderConstruction : public OrvanePlatformBuilderTest, public ::testing::WithParamInterface<ConstructionCase> {};

// The constructor does the checking, so no Build call is needed, and the loop at the end shows
// that the refusal came before anything was written.
TEST_P(BuilderConstruction, RejectsBadOptionsBeforeAnyFileIsTouched) {
    const auto& c = GetParam();
    std::shared_ptr<OrvanePlatformOptions> options;
    if (c.withOptions) {
        options = std::make_shared<OrvanePlatformOptions>(c.projectId, static_cast<PlatformEnvironment>(c.environment));
    }
    try {
        OrvanePlatformBuilder builder(options);
        // FAIL returns from the test and does not throw, so the handler below sees only the
        // constructor's own exception.
        FAIL() << "constructed";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), c.message);
    }
    // Walks every level of the data folder and reports each entry, so even an empty folder counts
    // as a failure and is named in the output.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Folders::PersistentDataPath())) {
        ADD_FAILURE() << entry.path();
    }
}

// The rows cover a null pointer, an empty project id and an environment on either side of the
// range. An empty project id is reported with the message about null fields.
INSTANTIATE_TEST_SUITE_P(
    Table, BuilderConstruction,
    ::testing::Values(
        ConstructionCase{"NoOptions", false, "", 5,
                         "Orvane Platform cannot be built if 'OrvanePlatformOptions' is null. The Orvane Platform API "
                         "will explicitly state when a field or parameter is nullable. Aborting Orvane Platform's "
                         "initialization."},
        ConstructionCase{"NoProjectId", true, "", 5,
                         "Orvane Platform cannot be built if one or more of 'OrvanePlatformOptions' fields are null. "
                         "The Orvane Platform API will explicitly state when a field or parameter is nullable. "
                         "Aborting Orvane Platform's initialization."},
        ConstructionCase{"EnvironmentAbove", true, "survivor", 6,
                         "Invalid 'PlatformEnvironment'. Aborting Orvane Platform's initialization."},
        ConstructionCase{"EnvironmentBelow", true, "survivor", -1,
                         "Invalid 'PlatformEnvironment'. Aborting Orvane Platform's initialization."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvanePlatformBuilderTest, ConstructorDefaultsFollowTheEnvironment) {
    auto builder = Builder(std::make_shared<OrvanePlatformOptions>("survivor", PlatformEnvironment::Sandbox));
    // The default folder is the environment's name followed by "-Data", here "Sandbox-Data", so
    // two environments do not share files.
    EXPECT_EQ(builder.StoragePath(),
              (std::filesystem::path(engine::Folders::PersistentDataPath()) / "Sandbox-Data").string());
    EXPECT_EQ(builder.LoggerOptions().LogLevel, PlatformLogLevel::Debug);
    EXPECT_FALSE(builder.NetworkingOptions().has_value());
    // Passing no value still leaves networking options set, unlike never calling the method. The
    // custom path replaces the default outright and is not appended to the data folder.
    builder.WithNetworkingOptions(std::nullopt).WithCustomStoragePath("/elsewhere");
    EXPECT_TRUE(builder.NetworkingOptions().has_value());
    EXPECT_EQ(builder.StoragePath(), "/elsewhere");
}

// ---- the game's build ------------------------------------------------------------------------

TEST_F(OrvanePlatformBuilderTest, GameBuildStartsTheCoreInOrderThenItsOptionalServices) {
    auto platform = GameBuilder().Build();

    // The core order follows what each service is built from: identification takes the player and
    // tracking, networking takes identification and device info, and the logger takes networking.
    // Optional services start in the builder's own order and not in the order of the calls: the
    // game asks for purchases before Singular, yet purchases come last.
    const std::vector<std::string> expected = {
        "Persistency platform_account_manager.json",
        "Player cached",
        "Threading",
        "TrackingTransparency",
        "Identification platform_identification.json",
        "ApplicationEvents",
        "DeviceInfo",
        "Networking",
        "Logger",
        "PlayerConsent",
        "Telemetry",
        "CloudSave",
        "PlayerProfile",
        "Persistency platform_dummy_provider.json",
        "Persistency platform_sign_in_with_apple.json",
        "AccountManager",
        "Analytics",
        "Singular",
        "Notifications",
        "Adjust adjust-token",
        "MetagameConnection connector.test:3250 stack=green-stack",
        "Purchases",
    };
    EXPECT_EQ(factory->calls, expected);
    // Consent stays enabled because the game brings no analytics instance of its own.
    EXPECT_EQ(factory->consentDisabled, false);

    const auto events = factory->analytics->Named("PlatformSDKInitialized");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].oneTime);
    // The core services come first in alphabetical order, followed by the optional ones in the
    // order they start. Purchases is created in this build but is not in the list; a build with a
    // store does name it.
    const std::vector<std::pair<std::string, std::string>> parameters = {
        {"enabled_services",
         "AccountManager;CloudSave;DeviceInfo;Identification;Logging;Networking;PlayerConsent;PlayerProfile;Telemetry;"
         "TrackingTransparency;Analytics;Singular;Notifications;Adjust;MetagameConnection"},
        {"sdk_version", "1.33.1"}};
    EXPECT_EQ(events[0].parameters, parameters);

    const std::vector<std::string> infos = {"[Platform] Building Platform instance for project survivor on production environment",
                                            "[Platform] Finished building Platform instance"};
    // Compares the complete list, so a further info line during the build would fail the test as
    // well.
    EXPECT_EQ(factory->logger->Texts(PlatformLogLevel::Info), infos);

    auto buildTime = factory->telemetry->HistogramNamed("orvane.platform.sdk.build_time");
    ASSERT_NE(buildTime, nullptr);
    EXPECT_EQ(buildTime->description, "the build time of the Platform SDK in milliseconds");
    EXPECT_EQ(buildTime->unit, "ms");
    // One build gives one observation, and it carries no tags at all rather than an empty set.
    ASSERT_EQ(buildTime->Observations().size(), 1u);
    EXPECT_GE(buildTime->Observations()[0].value, 0);
    EXPECT_FALSE(buildTime->Observations()[0].tags.has_value());
}

// Looks at the finished facade: the services it exposes must be the very objects the factory made,
// not equal copies.
TEST_F(OrvanePlatformBuilderTest, GameBuildWiresTheFacadeAndStartsAuthentication) {
    auto platform = GameBuilder().Build();
    auto facade = Facade(platform);
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(OrvanePlatform::SharedInstance(), facade);
    EXPECT_TRUE(OrvanePlatformBuilder::IsAlreadyBuilt());
    EXPECT_EQ(facade->Environment(), PlatformEnvironment::Production);

    // The fake counts requests, so this proves that Build starts authentication by itself, and
    // only once.
    EXPECT_EQ(factory->accounts->authentications, 1);
    EXPECT_EQ(facade->Account(), factory->accounts);
    EXPECT_EQ(facade->Logger(), factory->logger);
    EXPECT_EQ(facade->Telemetry(), factory->telemetry);
    EXPECT_EQ(facade->Analytics(), factory->analytics);
    EXPECT_NE(facade->LegacyAnalytics(), nullptr);
    EXPECT_NE(facade->NotificationCenter(), nullptr);
    EXPECT_NE(facade->Adjust(), nullptr);
    EXPECT_NE(facade->MetagameConnection(), nullptr);
    EXPECT_NE(facade->Purchases(), nullptr);
    // The game's builder never asks for a store, so the facade returns null here instead of an
    // idle service.
    EXPECT_EQ(facade->Store(), nullptr);
    EXPECT_NE(facade->Singular(), nullptr);
    // Both ways to the service lead to one object.
    EXPECT_EQ(facade->Experimental()->Singular(), facade->Singular());
    EXPECT_NE(facade->Experimental()->CloudSave(), nullptr);
    EXPECT_NE(facade->Experimental()->PlayerProfileManager(), nullptr);

    // Networking got the logger and its request histogram, and follows the account.
    EXPECT_EQ(factory->networking->Logger(), factory->logger);
    auto requestDuration = factory->telemetry->HistogramNamed("orvane.platform.sdk.networking.request_duration");
    ASSERT_NE(requestDuration, nullptr);
    EXPECT_EQ(requestDuration->description, "the duration of the networking requests in milliseconds");
    // The histogram comes from telemetry, which is created after networking, so the builder has to
    // attach it to a client that already exists. The pointer comparison shows that it did.
    EXPECT_EQ(factory->networking->RequestDurationHistogram(), requestDuration);
    EXPECT_NE(factory->accounts->Analytics(), nullptr);

    // The account manager logs in through the default providers.
    auto controller = factory->accounts->LoginControllerOf();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->providers().size(), 5u);
    EXPECT_NE(factory->dummyProviderPersistency, nullptr);
}

// Only one facade may exist at a time. A second Build throws and does not replace the first, and
// Dispose is what makes building possible again.
TEST_F(OrvanePlatformBuilderTest, ASecondBuildFailsUntilTheFacadeIsDisposed) {
    auto first = GameBuilder().Build();
    try {
        Builder().Build();
        FAIL() << "built twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "The Orvane Platform SDK can only be initialized once. Aborting Orvane Platform's initialization.");
    }
    first->Dispose();
    EXPECT_FALSE(OrvanePlatformBuilder::IsAlreadyBuilt());
    // The old factory still holds the calls and services of the first build, so the second one
    // starts with a new one.
    factory = std::make_shared<RecordingFactory>();
    auto second = GameBuilder().Build();
    EXPECT_EQ(OrvanePlatform::SharedInstance(), Facade(second));
}

// The id is checked ahead of everything else in Build: the call list stays empty, no player file
// is written, and no shared instance is left that would block a later attempt.
TEST_F(OrvanePlatformBuilderTest, InvalidCustomAccountIdFailsBeforeThePlayerIsSaved) {
    auto builder = Builder();
    builder.WithPlayer("abc");
    try {
        builder.Build();
        FAIL() << "built";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Orvane Platform cannot be built with invalid account ID 'abc'. Player account ID should have UUID "
                     "format.");
    }
    EXPECT_TRUE(factory->calls.empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(builder.StoragePath()) / "player_data.json"));
    EXPECT_FALSE(OrvanePlatformBuilder::IsAlreadyBuilt());
}

TEST_F(OrvanePlatformBuilderTest, CustomAccountIdBypassesTheCachedPlayer) {
    // Has to exist before Build, which is when the message about the custom id is logged.
    LogCapture log;
    auto builder = Builder();
    builder.WithPlayer(kPlayerId);
    auto platform = builder.Build();
    // Entry 0 is the account manager's persistency, which is created before the player, so the
    // player is at index 1.
    EXPECT_EQ(factory->calls[1], "Player custom");
    EXPECT_EQ(platform->Identification()->Player()->AccountId(), kPlayerId);
    EXPECT_TRUE(log.Contains(std::string("[Platform] Using custom player identifier: ") + kPlayerId));
}

// Notifications, Adjust and purchases all rely on analytics. Without it the build still succeeds,
// the three stay null, and the last service created is the account manager from the core.
TEST_F(OrvanePlatformBuilderTest, WithoutAnalyticsTheDependentServicesAreSkipped) {
    auto builder = Builder();
    builder.WithAdjust("adjust-token")
        .WithNotificationCenter(Notifications::NotificationCenterOptions())
        .WithPurchases(Purchases::PurchasesOptions({}, nullptr, 8));
    auto platform = builder.Build();
    EXPECT_EQ(platform->Analytics(), nullptr);
    EXPECT_EQ(platform->NotificationCenter(), nullptr);
    EXPECT_EQ(platform->Adjust(), nullptr);
    EXPECT_EQ(platform->Purchases(), nullptr);
    EXPECT_EQ(factory->calls.back(), "AccountManager");
    // Exactly one warning reaches the platform logger, the one about the start-up event; the
    // skipped services add none of their own there.
    EXPECT_EQ(factory->logger->Texts(PlatformLogLevel::Warn),
              std::vector<std::string>{"Analytics is null. Cannot send analytics event tracking enabled services"});
}

// An instance supplied by the game is used as it is: the factory is never asked for analytics,
// consent is created in its disabled form with a warning, and the start-up event goes to the
// game's object.
TEST_F(OrvanePlatformBuilderTest, CustomAnalyticsReplacesTheServiceAndDisablesConsent) {
    auto custom = std::make_shared<RecordingAnalytics>();
    auto builder = Builder();
    builder.WithAnalytics("android-survivor", std::make_shared<Analytics::AnalyticsOptions>(
                                                  std::vector<std::shared_ptr<Analytics::IAnalyticsLogger>>{}, custom));
    auto platform = builder.Build();
    EXPECT_EQ(platform->Analytics(), custom);
    EXPECT_EQ(factory->consentDisabled, true);
    EXPECT_EQ(std::count(factory->calls.begin(), factory->calls.end(), "Analytics"), 0);
    EXPECT_EQ(factory->logger->Texts(PlatformLogLevel::Warn),
              std::vector<std::string>{
                  "[PlayerConsent] Using custom IAnalytics instance, PlayerConsent will not be initialized."});
    EXPECT_EQ(custom->Named("PlatformSDKInitialized").size(), 1u);
}

// ---- failures --------------------------------------------------------------------------------

TEST_F(OrvanePlatformBuilderTest, AMissingLoggerFailsTheBuild) {
    // The factory then reports the failure as a returned exception. The builder turns it into a
    // runtime_error with the reason in the middle of its message.
    factory->loggerFails = true;
    try {
        Builder().Build();
        FAIL() << "built";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Orvane Platform cannot be built because its logger could not be built: Remote logging needs a "
                     "game token id. Aborting Orvane Platform's initialization.");
    }
    // The failed build must not count as built, or a corrected attempt would be refused.
    EXPECT_FALSE(OrvanePlatformBuilder::IsAlreadyBuilt());
}

// The parameter is the recorded name of the service that throws.
class FailureAfterTheFacade : public OrvanePlatformBuilderTest, public ::testing::WithParamInterface<const char*> {};

// Both failures come late, when the whole core is already running. The exception must pass through
// Build, and the shared instance must be gone; otherwise the second build here would be rejected
// as a repeated one.
TEST_P(FailureAfterTheFacade, LeavesNoSharedInstanceSoTheNextBuildRuns) {
    factory->throwOn = GetParam();
    EXPECT_THROW(GameBuilder().Build(), std::runtime_error);
    EXPECT_FALSE(OrvanePlatformBuilder::IsAlreadyBuilt());

    factory = std::make_shared<RecordingFactory>();
    EXPECT_NE(GameBuilder().Build(), nullptr);
}

// In the game's build Analytics is the first optional service and Purchases the last, so the two
// rows cover both ends of that phase. Both are recorded without an argument, which lets the names
// match exactly.
INSTANTIATE_TEST_SUITE_P(Services, FailureAfterTheFacade, ::testing::Values("Analytics", "Purchases"));

// ---- economy ---------------------------------------------------------------------------------

TEST_F(OrvanePlatformBuilderTest, StoreAndPurchasesStartTogetherAndWaitForAuthentication) {
    LogCapture log;
    auto builder = Builder();
    builder.WithAnalytics("android-survivor").WithPurchases(Purchases::PurchasesOptions({})).WithStore(Store::StoreOptions());
    auto platform = builder.Build();

    EXPECT_EQ(std::count(factory->calls.begin(), factory->calls.end(), "Purchases"), 1);
    EXPECT_TRUE(log.Contains("PurchasesOptions will be ignored because StoreOptions are set."));
    const auto events = factory->analytics->Named("PlatformSDKInitialized");
    ASSERT_EQ(events.size(), 1u);
    // The first parameter of the event is the list of enabled services. Only its end is compared,
    // because the core part is covered by the game's build.
    EXPECT_TRUE(events[0].parameters[0].second.ends_with(";Analytics;Store;Purchases"));

    ASSERT_NE(factory->store, nullptr);
    // The build has created the store but not started it; that happens on the authentication event
    // raised below.
    EXPECT_EQ(factory->store->InitializeCount(), 0);
    factory->accounts->OnAuthenticated().Raise();
    EXPECT_TRUE(builder.Authenticated());
    EXPECT_EQ(factory->store->InitializeCount(), 1);
    // The store receives the same service that the facade exposes, so purchases made through
    // either go to one object.
    EXPECT_EQ(factory->store->PurchasesService(), platform->Purchases());
    // The handler stays: a later authentication starts the store again.
    factory->accounts->OnAuthenticated().Raise();
    EXPECT_EQ(factory->store->InitializeCount(), 2);
}

// One economy option requested without analytics and the warning it should cause.
struct MissingDependencyCase {
    const char* name;
    bool wallet;
    const char* warning;
};

class EconomyWithoutAnalytics : public OrvanePlatformBuilderTest,
                                public ::testing::WithParamInterface<MissingDependencyCase> {};

// The missing analytics is not an error: the build finishes and logs a warning. The last recorded
// call is still the account manager, so neither a store nor a wallet was even created.
TEST_P(EconomyWithoutAnalytics, WarnsAndStartsNothing) {
    LogCapture log;
    auto builder = Builder();
    if (GetParam().wallet)
        builder.WithWallet(Wallet::WalletOptions(nullptr));
    else
        builder.WithStore(Store::StoreOptions());
    auto platform = builder.Build();
    EXPECT_TRUE(log.Contains(GetParam().warning));
    EXPECT_EQ(platform->Store(), nullptr);
    EXPECT_EQ(platform->Purchases(), nullptr);
    EXPECT_EQ(factory->calls.back(), "AccountManager");
}

INSTANTIATE_TEST_SUITE_P(
    Table, EconomyWithoutAnalytics,
    ::testing::Values(MissingDependencyCase{"Wallet", true, "WalletOptions was set but not all dependencies are initialized."},
                      MissingDependencyCase{"Store", false, "StoreOptions was set but not all dependencies are initialized."}),
    [](const auto& info) { return std::string(info.param.name); });

// The store options leave both adapters unset, so the builder fills them from the wallet. This
// takes place when authentication succeeds, in a fixed order: first the game's handler, then the
// services.
TEST_F(OrvanePlatformBuilderTest, StoreWithWalletBorrowsTheWalletAdaptersAfterAuthentication) {
    std::vector<std::string> order;
    auto builder = Builder();
    // The handler is given the finished facade, so the game can use the platform from inside it.
    // The player in the result is the one identification already holds.
    builder.WithAnalytics("android-survivor")
        .WithAuthenticationResultHandler([&](const std::shared_ptr<IOrvanePlatform>& platform,
                                             const Account::IPlatformAuthenticationResult& result) {
            order.push_back("game");
            EXPECT_EQ(platform, OrvanePlatform::SharedInstance());
            EXPECT_EQ(result.Player(), platform->Identification()->Player());
            EXPECT_EQ(factory->store->InitializeCount(), 0);  // the game's handler runs first
        })
        .WithStore(Store::StoreOptions())
        .WithWallet(Wallet::WalletOptions(nullptr));
    // The returned pointer is not kept. The shared instance keeps the platform alive for the
    // events raised below.
    builder.Build();

    factory->accounts->OnAuthenticated().Raise();
    EXPECT_EQ(order, std::vector<std::string>{"game"});
    EXPECT_EQ(factory->wallet->InitializeCount(), 1);
    // Options are empty until the store's first start, so this must hold before they are read.
    ASSERT_TRUE(factory->store->Options().has_value());
    EXPECT_EQ(factory->store->Options()->Charger, factory->wallet->CurrencyCharger());
    EXPECT_EQ(factory->store->Options()->CurrencyConverter, factory->wallet->CurrencyConverter());
}

// Adapters set by the game take precedence over the wallet's. The builder warns about each of the
// two separately, so a game that sets only one can see which one is affected.
TEST_F(OrvanePlatformBuilderTest, StoreAdaptersOfTheGameWinOverTheWalletWithWarnings) {
    auto charger = std::make_shared<FakeCharger>();
    auto converter = std::make_shared<FakeConverter>();
    Store::StoreOptions storeOptions;
    storeOptions.Charger = charger;
    storeOptions.CurrencyConverter = converter;
    auto builder = Builder();
    builder.WithAnalytics("android-survivor").WithStore(storeOptions).WithWallet(Wallet::WalletOptions(nullptr));
    builder.Build();

    const std::vector<std::string> warnings = {
        "Wallet has been enabled, but your game provided a charger through StoreOptions.The charger provided through "
        "store options will be used instead of the charger from Wallet.",
        "Wallet has been enabled, but your game provided a currency converter through StoreOptions.The currency "
        "converter provided through store options will be used instead of the currency converter from Wallet."};
    // Checked before authentication is raised, which shows that the warnings come from the build
    // and not from the start of the store.
    EXPECT_EQ(factory->logger->Texts(PlatformLogLevel::Warn), warnings);
    factory->accounts->OnAuthenticated().Raise();
    EXPECT_EQ(factory->store->Options()->Charger, charger);
    EXPECT_EQ(factory->store->Options()->CurrencyConverter, converter);
}

// When login fails, neither service will start, so the builder itself calls their callbacks with
// an error. Without that a game waiting for its store or wallet would hear nothing.
TEST_F(OrvanePlatformBuilderTest, FailedAuthenticationReachesTheEconomyCallbacks) {
    std::optional<Wallet::WalletError> walletError;
    std::optional<Utilities::Error> storeError;
    Store::StoreOptions storeOptions;
    // Only an error is kept, so a call without one would leave storeError empty and fail the check
    // below.
    storeOptions.StoreInitialized = [&](const std::shared_ptr<Store::IStore>&, const std::optional<Utilities::Error>& e) {
        if (e) storeError.emplace(*e);
    };
    auto builder = Builder();
    builder.WithAnalytics("android-survivor").WithStore(storeOptions);
    builder.Build();
    factory->accounts->OnFailedToAuthenticate().Raise(std::make_shared<AccountError>(1003, "Account is banned"));
    EXPECT_FALSE(builder.Authenticated());
    ASSERT_TRUE(storeError.has_value());
    // The account's numeric code becomes text: 1003 arrives as "1003", with the message unchanged.
    EXPECT_EQ(storeError->Code(), "1003");
    EXPECT_EQ(storeError->Message(), "Account is banned");
    EXPECT_EQ(factory->store->InitializeCount(), 0);

    // The wallet alone, in a second build.
    OrvanePlatform::SharedInstance()->Dispose();
    factory = std::make_shared<RecordingFactory>();
    auto walletBuilder = Builder();
    walletBuilder.WithAnalytics("android-survivor")
        .WithWallet(Wallet::WalletOptions([&](const std::shared_ptr<Wallet::IWallet>&,
                                              const std::optional<Wallet::WalletError>& e) {
                                                  if (e) walletError.emplace(*e);
                                              }));
    walletBuilder.Build();
    factory->accounts->OnFailedToAuthenticate().Raise(std::make_shared<AccountError>(1001, "Network down"));
    ASSERT_TRUE(walletError.has_value());
    // The wallet has its own error type. The account failure is reported as NotInitialized, and
    // the account's message is passed on as the reason.
    EXPECT_EQ(walletError->Error, Wallet::WalletErrorType::NotInitialized);
    EXPECT_EQ(walletError->Reason, "Network down");
}

// With the option set, Build never asks the account manager to log in. The store is created but
// remains unstarted until an authentication event arrives.
TEST_F(OrvanePlatformBuilderTest, DisabledAutomaticAuthenticationLeavesTheStoreWaiting) {
    PlatformAccountManagerOptions accountOptions;
    accountOptions.DisableAutomaticAuthentication = true;
    auto builder = Builder();
    builder.WithAccountManagerOptions(accountOptions).WithAnalytics("android-survivor").WithStore(Store::StoreOptions());
    builder.Build();
    EXPECT_EQ(factory->accounts->authentications, 0);
    EXPECT_FALSE(builder.Authenticated());
    EXPECT_EQ(factory->store->InitializeCount(), 0);
}

// Both services are off unless requested. The event lists them as Leaderboards, then Clans, which
// is also the order of the calls here.
TEST_F(OrvanePlatformBuilderTest, ClansAndLeaderboardsStartWhenAsked) {
    auto builder = Builder();
    builder.WithAnalytics("android-survivor").WithLeaderboards().WithClans(Clans::ClansOptions());
    auto platform = builder.Build();
    EXPECT_NE(platform->Leaderboards(), nullptr);
    EXPECT_NE(platform->Clans(), nullptr);
    const auto events = factory->analytics->Named("PlatformSDKInitialized");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].parameters[0].second.ends_with(";Analytics;Leaderboards;Clans"));
    // Leaderboards keep a cache file of their own, and its persistency is requested through the
    // factory like the others.
    EXPECT_NE(std::find(factory->calls.begin(), factory->calls.end(), "Persistency platform_leaderboard_cache.json"),
              factory->calls.end());
}

// Without a domain, deep links are refused with a log line, and friends, which build on them, stay
// null as well. The user report depends on neither and starts even without analytics.
TEST_F(OrvanePlatformBuilderTest, DeepLinksNeedAValidConfigAndFriendsNeedDeepLinks) {
    LogCapture log;
    auto builder = Builder();
    builder.WithDeepLink().WithFriends(Friends::FriendsOptions{}).WithUserReport();
    auto platform = builder.Build();
    EXPECT_EQ(platform->DeepLink(), nullptr);
    EXPECT_EQ(platform->Friends(), nullptr);
    EXPECT_NE(platform->UserReport(), nullptr);
    EXPECT_TRUE(log.Contains(
        "[DeepLink] Deeplink Universal Domain is empty, please provide it in the DeepLinkConfig asset."));

    platform->Dispose();
    // This configuration object belongs to the process, so the value is set just for the second
    // build.
    DeepLink::DeepLinkConfig::Instance().Domains = {"links.survivor.test"};
    factory = std::make_shared<RecordingFactory>();
    auto again = Builder();
    again.WithAnalytics("android-survivor").WithDeepLink().WithFriends(Friends::FriendsOptions{});
    platform = again.Build();
    // Put back as soon as the build has read it, ahead of the checks, so that later tests find no
    // domain again.
    DeepLink::DeepLinkConfig::ResetForTests();
    EXPECT_NE(platform->DeepLink(), nullptr);
    EXPECT_NE(platform->Friends(), nullptr);
    EXPECT_EQ(platform->UserReport(), nullptr);
    const auto events = factory->analytics->Named("PlatformSDKInitialized");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].parameters[0].second.ends_with(";Analytics;DeepLink;Friends"));
}

TEST_F(OrvanePlatformBuilderTest, RemoteConfigNeedsAnalyticsAndCarriesTheCoreOptions) {
    // One options object serves both builds, because the check on remoteOptions below compares it
    // by pointer.
    auto options = GameOptions();
    OrvanePlatformBuilder withoutAnalytics(options);
    withoutAnalytics.WithServiceFactory(factory).WithRemoteConfig().WithABTest(ABTest::ABTestOptions{});
    auto platform = Facade(withoutAnalytics.Build());
    // Remote config needs analytics. The A/B test service, requested together with it, stays null
    // in the same build.
    EXPECT_EQ(platform->RemoteConfig(), nullptr);
    EXPECT_EQ(platform->ABTest(), nullptr);
    platform->Dispose();

    factory = std::make_shared<RecordingFactory>();
    auto remoteOptions = std::make_shared<RemoteConfig::RemoteConfigOptions>();
    OrvanePlatformBuilder builder(options);
    builder.WithServiceFactory(factory)
        .WithAnalytics("android-survivor")
        .WithRemoteConfig(remoteOptions)
        .WithABTest(ABTest::ABTestOptions{});
    platform = Facade(builder.Build());
    auto remoteConfig = std::dynamic_pointer_cast<RemoteConfig::RemoteConfig>(platform->RemoteConfig());
    ASSERT_NE(remoteConfig, nullptr);
    // The object passed in is used directly and not copied. The builder also writes the platform's
    // core options into it, as the next line shows, so the caller's object changes during the
    // build.
    EXPECT_EQ(remoteConfig->Options(), remoteOptions);
    EXPECT_EQ(remoteOptions->Options, options);
    EXPECT_NE(platform->ABTest(), nullptr);
    // Neither is listed among the enabled services.
    EXPECT_TRUE(factory->analytics->Named("PlatformSDKInitialized")[0].parameters[0].second.ends_with(
        "TrackingTransparency;Analytics"));
    EXPECT_TRUE(RemoteConfig::RemoteConfigLifecycleListener::Instance());
    platform->Dispose();
    // The lifecycle listener is global. Disposing of the platform must remove it, or it would
    // outlive the service it was made for.
    EXPECT_FALSE(RemoteConfig::RemoteConfigLifecycleListener::Instance());
}

TEST_F(OrvanePlatformBuilderTest, AudiencesUseTheEnvironmentsEndpointUnlessOneIsGiven) {
    auto config = TestDeploymentConfig();
    // The game options use the production environment, so it is this setting that supplies the
    // address; the audience options themselves name none.
    config.Set(Audience::AudienceOptions::ProductionUrlSetting, "https://liveops.test/production");
    DeploymentConfig::SetForTests(config);
    // Audiences take their game id and token from these options; without them the module is not
    // started, as another test checks.
    Audience::LiveOpsOptions liveOps;
    liveOps.GameId = 42;
    liveOps.ApiToken = "token";
    auto builder = Builder();
    builder.WithPlayer(kPlayerId).WithLiveOps(liveOps).WithAudience(Audience::AudienceOptions());
    auto platform = builder.Build();
    auto audiences = std::dynamic_pointer_cast<Audience::Audiences>(platform->Audiences());
    ASSERT_NE(audiences, nullptr);
    auto client = std::dynamic_pointer_cast<Audience::AudiencesClient>(audiences->Client());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->Url(), "https://liveops.test/production");
    EXPECT_EQ(client->GameId(), 42);
    // The client identifies the player by the account id given to WithPlayer.
    EXPECT_EQ(client->PlayerId(), kPlayerId);
}

TEST_F(OrvanePlatformBuilderTest, ConfigurationChainsRemoteThenDiskCacheThenBuildFiles) {
    // These settings are shared by the whole process, so they are reset right after the build.
    Configuration::ConfigurationManagerSettings::Instance().EnableLocalFallbackConfigs = true;
    bool initialized = false;
    auto builder = Builder();
    builder.WithPlayer(kPlayerId).WithConfiguration(std::make_shared<Configuration::ConfigurationOptions>(
        [&](const Result<>& result) { initialized = result.IsSuccessful(); }, std::nullopt, true));
    auto platform = builder.Build();
    Configuration::ConfigurationManagerSettings::ResetForTests();

    auto manager = std::dynamic_pointer_cast<Configuration::ConfigurationManager>(platform->Configuration());
    ASSERT_NE(manager, nullptr);
    // The callback has already run by the time Build returns; nothing is pumped in between.
    EXPECT_TRUE(initialized);
    std::vector<Configuration::ConfigSource> sources;
    for (const auto& provider : manager->Providers()) sources.push_back(provider->GetConfigSource());
    // The order is the order of preference: the remote source first, then the copy on disk, and
    // finally the files that ship with the game.
    EXPECT_EQ(sources, (std::vector<Configuration::ConfigSource>{Configuration::ConfigSource::Remote,
                                                                 Configuration::ConfigSource::DiskCache,
                                                                 Configuration::ConfigSource::ResourceJsonFiles}));
    // The cache folder contains both the environment and the player id, so neither another
    // environment nor another player on the same device reads this player's configuration.
    const std::string folder = (std::filesystem::path(engine::Folders::PersistentDataPath()) / "configuration-data" /
                                "production" / kPlayerId)
                                   .string();
    auto writer = std::dynamic_pointer_cast<Configuration::DiskCacheWriter>(manager->Writer());
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->Folder(), folder);
    const auto counters = factory->telemetry->CounterNames();
    // Four counters share one prefix, for example
    // "orvane.platform.sdk.configuration.manager.success". They must exist after the build,
    // whether or not anything has been counted.
    for (const char* name : {"success", "error", "fallback", "failure"}) {
        const std::string counter = std::string("orvane.platform.sdk.configuration.manager.") + name;
        EXPECT_NE(std::find(counters.begin(), counters.end(), counter), counters.end()) << counter;
    }
}

// The missing LiveOps options do not stop the build. The module is left out and one error tells
// the game which builder method to call.
TEST_F(OrvanePlatformBuilderTest, AudiencesWithoutLiveOpsLogAnError) {
    auto builder = Builder();
    builder.WithAudience(Audience::AudienceOptions());
    builder.Build();
    EXPECT_EQ(factory->logger->Texts(PlatformLogLevel::Error),
              std::vector<std::string>{"[Platform] Audience module not initialized due to missing LiveOps config. Please "
                                       "provide it via the OrvanePlatformBuilder.WithLiveOps() method"});
}

}  // namespace

namespace {

// Reads the project's real deployment file and not a test one. It checks only that the values are
// present, so they can change without touching the test; value_or("") makes a missing entry fail
// in the same way as an empty one.
TEST(OrvanePlatformDeployment, TheGamesBuildValuesComeFromTheDeploymentFile) {
    auto config = Orvane::Platform::DeploymentConfig::Load(SourcePath("config/deploy.json"));
    ASSERT_TRUE(config.has_value());
    using Orvane::Platform::OrvanePlatformBuilder;
    EXPECT_FALSE(config->String(Orvane::Platform::Adjust::Adjust::AppTokenSetting).value_or("").empty());
    EXPECT_FALSE(config->String(OrvanePlatformBuilder::ProjectIdSetting).value_or("").empty());
    EXPECT_FALSE(config->String(OrvanePlatformBuilder::ConnectorHostSetting).value_or("").empty());
}

}  // namespace
