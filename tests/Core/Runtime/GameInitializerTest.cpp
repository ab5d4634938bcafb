/*
 * Runs GameInitializer against fake SDK objects and checks what it leaves in the game's shared
 * state. The fixture's build callback returns one fake platform, so a test can raise events on the
 * fake server, answer the recorded authentication callbacks and then read static fields of App,
 * ServerWrapper, SessionData, ModalManager and PlayerInfo. Constructing the initializer already
 * performs the platform set-up, so the legacy account file and the inspect hook have to be in
 * place before Create(). The static state outlives a test, which is why both set-up and tear-down
 * reset it.
 */
#include "Core/Runtime/GameInitializer.h"

#include <gtest/gtest.h>

#include "protobuf/common.pb.h"

#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "Core/Runtime/AccountRetrievalPlatformFacade.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "game/meta/EnvironmentData.h"
#include "game/meta/IAPManager.h"
#include "game/meta/Server.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/PlayerInfo.h"
#include "tests/support/FakeAccountManager.h"
#include "tests/support/FakeOrvanePlatform.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TempFolder.h"

namespace {

using Orvane::Platform::PlatformLogLevel;

// The set-up object over a stand-in SDK: every build hands out the same fake facade.
class GameInitializerTest : public GameServerFixture {
protected:
    // The fakes are hung on the platform here, ahead of Create(), because the initializer reads
    // the built platform and attaches its event handlers while it is being constructed.
    void SetUp() override {
        GameServerFixture::SetUp();
        GameInitializer::ResetForTests();
        // This flag is static: a true left by an earlier test would satisfy the modal checks
        // without the handler having run.
        ModalManager::ShouldShowReconnectModal = false;
        // Parse's result is dereferenced unchecked, so the text must stay valid for it. The three
        // values come back in the builder options test, as the game token id, the analytics app id
        // and the Adjust token.
        Orvane::Platform::DeploymentConfig::SetForTests(*Orvane::Platform::DeploymentConfig::Parse(
            R"({"platform.project_id":"test-project","analytics.app_id":"test-app","adjust.app_token":"abcdefghijkl"})"));
        // The boot's own set-up object gets no connection: only the one under test handles events.
        app = CreateStandInApp(nullptr);
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        ServerWrapper::ServerReady = false;
        platform->account = accounts;
        platform->logger = logger;
        platform->identification = std::make_shared<IdentificationStub>();
        platform->connection = server;
    }
    // Tear-down runs against the order of set-up: the initializer goes first, while the fake
    // server whose events it handles still exists, and the base fixture goes last.
    void TearDown() override {
        initializer.reset();
        GameInitializer::ResetForTests();
        PlayerInfo::ResetForTests();
        ModalManager::ShouldShowReconnectModal = false;
        Orvane::Platform::DeploymentConfig::ResetForTests();
        GameServerFixture::TearDown();
    }

    // The callback runs inside the GameInitializer constructor and again on each
    // SetupOrvanePlatform(). The player id is copied out at that moment, since the builder is only
    // lent to the callback by reference. The lambda captures this, so the initializer must not
    // outlive the fixture.
    void Create() {
        initializer = std::make_shared<GameInitializer>([this](Orvane::Platform::OrvanePlatformBuilder& builder) {
            ++builds;
            builtPlayerId = builder.PlayerAccountId();
            if (inspect) inspect(builder);
            return platform;
        });
    }
    // A failed ASSERT in a helper leaves only the helper; the test itself would run on without the
    // file.
    void WriteLegacyFile(const std::string& text) { ASSERT_TRUE(engine::AtomicWrite(Persistent("account.json"), text)); }

    static std::string Persistent(const std::string& name) { return engine::Folders::PersistentDataPath() + "/" + name; }

    TempFolder folder;
    App* app = nullptr;
    ModalManager* modals = nullptr;
    std::shared_ptr<FakeOrvanePlatform> platform = std::make_shared<FakeOrvanePlatform>();
    std::shared_ptr<FakeAccountManager> accounts = std::make_shared<FakeAccountManager>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<GameInitializer> initializer;
    int builds = 0;
    // Empty both before any build and after a build that was given no player id, so a test that
    // expects no id should also look at builds to know that a build took place.
    std::optional<std::string> builtPlayerId;
    // Optional hook, run during the build and so to be set before Create(). An ASSERT failing
    // inside it ends the hook alone, and the build still returns the platform.
    std::function<void(const Orvane::Platform::OrvanePlatformBuilder&)> inspect;
};

// Has to be a well-formed UUID, because the legacy file reader refuses an id of another shape.
constexpr const char* kLegacyId = "0b5d2f7e-3c41-4a8e-9d6b-1f2a3c4d5e6f";

// The constructor alone is enough to publish the platform, its connection and the account
// retrieval facade; no start call comes in between.
TEST_F(GameInitializerTest, BuildStoresTheSdkTheConnectionAndAccountRetrieval) {
    Create();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(App::OrvanePlatform, platform);
    EXPECT_EQ(App::GameServerConnection(), server);
    ASSERT_TRUE(app->AccountRetrievalFacade);
    EXPECT_NE(dynamic_cast<AccountRetrievalPlatformFacade*>(app->AccountRetrievalFacade.get()), nullptr);
    EXPECT_EQ(initializer->accountFile, Persistent("account.json"));

    // A rebuild replaces the facade and leaves one set of handlers attached.
    auto first = app->AccountRetrievalFacade;
    initializer->SetupOrvanePlatform();
    EXPECT_NE(app->AccountRetrievalFacade, first);
    // Both builds returned the same server object, so a handler still attached from the first
    // build would log this kick again and give 2 lines instead of 1.
    server->OnKicked().Raise();
    EXPECT_EQ(logger->Lines().size(), 1u);
}

// A kick logs at info and ends the session; the first call the game makes afterwards reconnects
// as after a drop, once.
TEST_F(GameInitializerTest, AKickEndsTheSessionAndTheNextCallReconnects) {
    Create();
    // No login ran in this test, so the flag is raised by hand; otherwise the false expected after
    // the kick would prove nothing.
    ServerWrapper::ServerReady = true;
    LogCapture log;
    server->OnKicked().Raise();
    const auto lines = logger->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, PlatformLogLevel::Info);
    EXPECT_EQ(lines[0].text, "Bootstrap::Kicked > Player Kicked!");
    // The kick is reported through the SDK's logger alone; the game's own log stays empty.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(ServerWrapper::ServerReady);
    EXPECT_FALSE(ModalManager::ShouldShowReconnectModal);
    // The handler itself neither connects nor disconnects. It only clears the ready flag and
    // leaves the reconnect to the next server call.
    EXPECT_EQ(server->connects, 0);
    EXPECT_TRUE(server->disconnects.empty());

    // The first call finds the gateway not ready, sets the modal flag and connects. The second
    // comes while that attempt is still open and must not start another, so connects ends at 1 and
    // not 2.
    ServerWrapper::ServerCall<protos::ProtoGeneric>("core", "getStartupData", nullptr);
    ServerWrapper::ServerCall<protos::ProtoGeneric>("core", "getStartupData", nullptr);
    EXPECT_TRUE(ModalManager::ShouldShowReconnectModal);
    EXPECT_EQ(server->connects, 1);
}

// Follows one login from end to end: the id from the legacy file is taken over at build time, the
// connected event asks for authentication, and the player in the answer replaces that id
// throughout the session data.
TEST_F(GameInitializerTest, ConnectionAuthenticatesAndTheLoginMakesTheGatewayReady) {
    WriteLegacyFile(std::string(R"({"Id":")") + kLegacyId + R"(","SecurityToken":null,"ShortId":null})");
    Create();
    EXPECT_EQ(SessionData::JSONPlayerIdentifier, kLegacyId);
    LogCapture log;
    server->OnConnected().Raise();
    EXPECT_TRUE(ReconnectingModal::bShouldClose);
    // The fake account manager stores the callback instead of answering, so the test decides when
    // the login result arrives and what it holds.
    ASSERT_EQ(accounts->authentications.size(), 1u);

    Orvane::Platform::Account::Entities::PlatformAuthenticationResult result;
    result.SetPlayer(std::make_shared<FakePlayer>("0b5d2f7e-3c41"));
    // Calling the stored callback plays the SDK's answer. A result that carries a player takes the
    // success path, one that carries an error the failure path.
    accounts->authentications[0](result);
    EXPECT_TRUE(ServerWrapper::ServerReady);
    EXPECT_EQ(SessionData::MetagamePlayerId, "0b5d2f7e-3c41");
    EXPECT_EQ(SessionData::JSONPlayerIdentifier, "0b5d2f7e-3c41");
    // The legacy file is removed once a login has succeeded, so a later build is no longer given
    // the old id.
    EXPECT_FALSE(engine::FileExists(Persistent("account.json")));
    // The label is the part of the id before the first dash: "0b5d2f7e-3c41" gives "0b5d2f7e",
    // while the session fields above keep the whole id.
    EXPECT_EQ(PlayerInfo::user, "0b5d2f7e");
    EXPECT_TRUE(log.Contains("Bootstrap::Connected > Metagame Client Connected! Attempt to Login client..."));
    EXPECT_TRUE(log.Contains("Logged In RETAIL Player: < 0b5d2f7e-3c41 > green-stack @ " +
                             Core::Defines::CurrentEnvironmentData().MetagameUrl));
}

// With no dash there is nowhere to cut, and "plainid" must come out whole, not empty.
TEST_F(GameInitializerTest, AnAccountIdWithoutADashLabelsThePlayerWhole) {
    Create();
    initializer->LoginSuccess(std::make_shared<FakePlayer>("plainid"));
    EXPECT_EQ(PlayerInfo::user, "plainid");
}

TEST_F(GameInitializerTest, ThePlayerLabelShowsTheUserIdWhetherTheMenuComesBeforeOrAfterTheLogin) {
    Create();
    // No PlayerInfo component exists yet, so the name has to wait in the static PlayerInfo::user
    // until a component comes up to show it.
    initializer->LoginSuccess(std::make_shared<FakePlayer>("0b5d2f7e-3c41"));
    auto* label = engine::Object::Create("Label")->AddComponent<engine::Text>();
    auto* info = engine::Object::Create("Player Info")->AddComponent<PlayerInfo>();
    info->userText = label;
    // Creating the component and giving it a label writes nothing yet; the text appears with the
    // first tick.
    EXPECT_EQ(label->text, "");
    engine::Engine::Tick(0.016f);  // the menu's first frame
    EXPECT_EQ(label->text, "0b5d2f7e");

    // No tick follows this login, so the new text can only come from the login reaching the live
    // component directly.
    initializer->LoginSuccess(std::make_shared<FakePlayer>("7a1c-99"));  // the menu is up: at once
    EXPECT_EQ(label->text, "7a1c");
}

TEST_F(GameInitializerTest, LoginFailureDisconnectsAndOpensTheErrorModal) {
    Create();
    server->OnConnected().Raise();
    LogCapture log;
    Orvane::Platform::Account::Entities::PlatformAuthenticationResult result;
    result.SetError(std::make_shared<Orvane::Platform::Account::PlatformAccountError>(401, "token refused"));
    // at(0) throws if the connected event asked for no authentication, which gives a clear test
    // failure where a plain index would be undefined behaviour.
    accounts->authentications.at(0)(result);
    EXPECT_FALSE(ServerWrapper::ServerReady);
    // The fake records the argument of each disconnect, so this checks two things at once: there
    // was one disconnect, and it was passed false.
    EXPECT_EQ(server->disconnects, std::vector<bool>{false});
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnGameErrorModal"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Login Failure: token refused"});
    // The failure is logged in two places: the game log gets the message in its text, the SDK
    // logger gets a fixed text with the code and message as fields. Fields are strings, so 401 is
    // compared as "401".
    const auto sdk = logger->At(PlatformLogLevel::Error);
    ASSERT_EQ(sdk.size(), 1u);
    EXPECT_EQ(sdk[0].text, "Bootstrap::Connected > Login Error");
    EXPECT_EQ(sdk[0].fields.at("Code"), "401");
    EXPECT_EQ(sdk[0].fields.at("Message"), "token refused");
}

TEST_F(GameInitializerTest, LoginFailureReportsThePlayerOrThatThereIsNone) {
    Create();
    auto analytics = std::make_shared<RecordingAnalytics>();
    GameInitializer::Analytics = analytics;
    const auto error = std::make_shared<Orvane::Platform::Account::PlatformAccountError>(500, "server down");
    // A null player is valid input here: the event then carries a fixed phrase in place of an id.
    // The second call, with player "p-7", shows that a known id is sent as it is.
    initializer->LoginFailure(nullptr, error);
    initializer->LoginFailure(std::make_shared<FakePlayer>("p-7"), error);
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    ASSERT_EQ(analytics->events.size(), 2u);
    std::vector<Parameters> own;  // the event's own parameters, before the ones every event carries
    for (const auto& event : analytics->events) {
        EXPECT_EQ(event.eventId, "DoubleLoginFailure");
        EXPECT_FALSE(event.oneTime);
        // Guards the begin() + 2 below, which would run past the end of a shorter list.
        ASSERT_GE(event.parameters.size(), 2u);
        own.emplace_back(event.parameters.begin(), event.parameters.begin() + 2);
    }
    EXPECT_EQ(own[0], (Parameters{{"playerID", "No Player Id Determined"}, {"failedReason", "server down"}}));
    EXPECT_EQ(own[1], (Parameters{{"playerID", "p-7"}, {"failedReason", "server down"}}));
}

TEST_F(GameInitializerTest, StartSendsTheGameStartEvent) {
    Create();
    auto analytics = std::make_shared<RecordingAnalytics>();
    GameInitializer::Analytics = analytics;
    initializer->StartGame();
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].eventId, "game-start");
    // The parameters are compared as a whole list, so adding one to this event, or changing their
    // order, fails the test.
    EXPECT_EQ(analytics->events[0].parameters, (std::vector<std::pair<std::string, std::string>>{{"myKey", "myValue"}}));
    EXPECT_FALSE(analytics->events[0].oneTime);
}

TEST_F(GameInitializerTest, ConnectionFailureLogsTheErrorWithItsDataAndFlagsTheModal) {
    Create();
    ServerWrapper::ServerReady = true;
    // Cleared again after Create(), so that only the event raised below can account for the true
    // expected at the end.
    ModalManager::ShouldShowReconnectModal = false;
    server->OnFailedToConnect().Raise(std::make_shared<const Orvane::Platform::Metagame::MetagameConnectionError>(
        "E_NET", "host unreachable", std::map<std::string, std::string>{{"attempt", "3"}}));
    const auto errors = logger->At(PlatformLogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The text joins the error's message, the stack name and the server URL on separate lines. The
    // error code "E_NET" is not part of it.
    EXPECT_EQ(errors[0].text, "Bootstrap::ConnectionFailed > Metagame Client Connection Failed: host unreachable\ngreen-stack\n" +
                                  Core::Defines::CurrentEnvironmentData().MetagameUrl);
    // The error's data map becomes the log fields unchanged, with no added entries.
    EXPECT_EQ(errors[0].fields, (std::map<std::string, std::string>{{"attempt", "3"}}));
    EXPECT_TRUE(ModalManager::ShouldShowReconnectModal);
    EXPECT_EQ(server->connects, 0);  // the reconnecting modal retries, not this handler
}

TEST_F(GameInitializerTest, DisconnectionFlagsTheModalAndReconnectsUnlessManual) {
    Create();
    ServerWrapper::ServerReady = true;
    LogCapture log;
    // A disconnection may come without an error object, so the handler has to cope with null.
    server->OnDisconnected().Raise(nullptr);
    EXPECT_FALSE(ServerWrapper::ServerReady);
    EXPECT_TRUE(ModalManager::ShouldShowReconnectModal);
    EXPECT_EQ(server->connects, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Bootstrap::Disconnected > Metagame Client Disconnected!"});

    // With the flag set, the same event must not connect again: the count stays at the 1 reached
    // above.
    App::ManualDisconnect = true;
    server->OnDisconnected().Raise(nullptr);
    EXPECT_EQ(server->connects, 1);
}

TEST_F(GameInitializerTest, TheBuilderGetsTheGamesOptions) {
    // Only "Id" is present, which shows that the other fields of the record may be missing.
    WriteLegacyFile(std::string(R"({"Id":")") + kLegacyId + R"("})");
    // The checks sit in the hook because the builder is at hand only while the build callback
    // runs.
    inspect = [](const Orvane::Platform::OrvanePlatformBuilder& builder) {
        using Orvane::Platform::Notifications::NotificationImportance;
        ASSERT_TRUE(builder.PlatformOptions());
        EXPECT_EQ(builder.PlatformOptions()->GameTokenId(), "test-project");
        EXPECT_EQ(builder.PlatformOptions()->Environment(), Orvane::Platform::PlatformEnvironment::Production);
        ASSERT_TRUE(builder.AnalyticsSettings());
        EXPECT_EQ(builder.AnalyticsSettings()->ZarvoAppId(), "test-app");
        ASSERT_TRUE(builder.AdjustSettings());
        EXPECT_EQ(builder.AdjustSettings()->Token, "abcdefghijkl");

        ASSERT_TRUE(builder.NotificationCenterSettings());
        std::vector<std::tuple<std::string, std::string, std::string, NotificationImportance>> channels;
        // The channel data is flattened into tuples, which compare and print as a list; the order
        // of the channels counts as well as their content.
        for (const auto& c : builder.NotificationCenterSettings()->ChannelData())
            channels.emplace_back(c.Id, c.Name, c.Description, c.NotificationImportance);
        EXPECT_EQ(channels, (decltype(channels){
                                {"general", "General", "General game notifications", NotificationImportance::Default},
                                {"store", "Store", "Notifications about discounts and promotions",
                                 NotificationImportance::Default},
                                {"news", "News", "News and updates", NotificationImportance::Default}}));

        ASSERT_TRUE(builder.PurchasesSettings());
        EXPECT_EQ(builder.PurchasesSettings()->StartPurchaseTimeoutInSeconds(), 8);
        // Only the number of products is compared, so a product with wrong content would not be
        // noticed here.
        EXPECT_EQ(builder.PurchasesSettings()->ProductConfigs().size(), IAPManager::GetProductConfigurations().size());
        EXPECT_EQ(builder.LoggerOptions().LogLevel, PlatformLogLevel::Error);
        EXPECT_TRUE(builder.UsesSingular());

        ASSERT_TRUE(builder.MetagameConnectionSettings());
        const auto& metagame = *builder.MetagameConnectionSettings();
        EXPECT_EQ(metagame.Host(), Core::Defines::CurrentEnvironmentData().MetagameUrl);
        EXPECT_EQ(metagame.Port(), 3250);
        ASSERT_TRUE(metagame.HandshakeParameters);
        EXPECT_EQ(metagame.HandshakeParameters->at("stack"), "green-stack");
    };
    Create();
    // Shows that the hook really ran; without a build none of its checks would have been made.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(builtPlayerId, kLegacyId);

    // Without the legacy file the SDK picks the player itself.
    initializer->LoginSuccess(std::make_shared<FakePlayer>(kLegacyId));
    // The login above removed the legacy file, so this build is given no id. The hook is still
    // set, and the options are checked a second time.
    initializer->SetupOrvanePlatform();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(builtPlayerId, std::nullopt);
}

// The legacy file is outside input: only a UUID in "Id" is used, nothing else of it is read or
// kept, and a fault is logged by its kind alone.
TEST_F(GameInitializerTest, TheLegacyFileGivesOnlyAValidAccountId) {
    const std::string token = "secret-value";
    struct Case {
        std::string text;
        std::string error;  // empty: the id is used
    };
    // An array, a cut-off object and a non-UUID id each have their own message, while a null id
    // and the number 42 share one: both count as holding no account id. Where the token appears,
    // it is there to show that it leaks into neither the record nor the log.
    const Case cases[] = {
        {std::string(R"({"Id":")") + kLegacyId + R"(","SecurityToken":")" + token + R"(","ShortId":"7"})", ""},
        {R"({"Id":")" + token + R"(","SecurityToken":")" + token + R"("})",
         "The legacy login file account.json is ignored: its account id is not a UUID."},
        {R"({"Id":"a","SecurityToken":")" + token + R"(")", "The legacy login file account.json is ignored: it is not valid JSON."},
        {R"(["x"])", "The legacy login file account.json is ignored: it is not a login record."},
        {R"({"Id":null,"SecurityToken":")" + token + R"("})",
         "The legacy login file account.json is ignored: it holds no account id."},
        {R"({"Id":42})", "The legacy login file account.json is ignored: it holds no account id."},
    };
    // Created before any file is written, so the first build is quiet and each case starts its own
    // later on.
    Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteLegacyFile(c.text);
        // Cleared for each case; otherwise the id accepted in the first one would still be there
        // when the rejected ones expect it empty.
        SessionData::JSONPlayerIdentifier.clear();
        LogCapture log;
        // The file is read twice per case, once by this direct call and once inside the set-up
        // below.
        const auto record = initializer->GetLegacyPlayer();
        initializer->SetupOrvanePlatform();
        if (c.error.empty()) {
            ASSERT_TRUE(record);
            EXPECT_EQ(record->Id, kLegacyId);
            EXPECT_EQ(record->SecurityToken, std::nullopt);
            EXPECT_EQ(record->ShortId, std::nullopt);
            EXPECT_EQ(SessionData::JSONPlayerIdentifier, kLegacyId);
            EXPECT_EQ(builtPlayerId, kLegacyId);
            EXPECT_TRUE(log.Errors().empty());
            // At rest the token is no longer in the clear.
            EXPECT_EQ(engine::ReadFile(Persistent("account.json")).value_or("").find(token), std::string::npos);
        } else {
            EXPECT_FALSE(record);
            EXPECT_TRUE(SessionData::JSONPlayerIdentifier.empty());
            EXPECT_EQ(builtPlayerId, std::nullopt);
            // The same error twice: one from the direct read and one from the set-up.
            EXPECT_EQ(log.Errors(), (std::vector<std::string>{c.error, c.error}));
        }
        // Checks entries of every level, not just errors, and applies to the accepted case as
        // well.
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(token), std::string::npos) << entry.text;
    }
}

TEST_F(GameInitializerTest, FailedBuildIsLoggedAndLeavesNoPlatform) {
    // Capturing must start before the construction below, since the build fails inside the
    // constructor.
    LogCapture log;
    initializer = std::make_shared<GameInitializer>(
        [](Orvane::Platform::OrvanePlatformBuilder&) -> std::shared_ptr<Orvane::Platform::IOrvanePlatform> {
            // The constructor has to catch this itself: if it let the exception out, the test
            // would end here. The exception's text is appended to the logged message.
            throw std::runtime_error("no network stack");
        });
    EXPECT_FALSE(App::OrvanePlatform);
    EXPECT_FALSE(App::GameServerConnection());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Platform set-up failed: no network stack"});
}

}  // namespace
