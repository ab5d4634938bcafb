/*
 * Checks the login providers against scripted SDKs: what they hand to the callbacks, what they
 * log, and what they report before, during and after a login. Most tests script the SDK's answer,
 * build a provider, log in through a shared helper that drains the main-thread queue, and compare
 * a single outcome string. The Facebook and Play Games SDK state is global, so the fixture resets
 * it on both sides of a test. The dummy provider's tests add a popup driven by GUI passes and a
 * file that carries the login from one provider object to the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "Runtime/Core/Account/Recovery/Providers/DeviceIdProvider.h"
#include "Runtime/Core/Account/Recovery/Providers/DummyProvider.h"
#include "Runtime/Core/Account/Recovery/Providers/FacebookProvider.h"
#include "Runtime/Core/Account/Recovery/Providers/GooglePlayGamesProvider.h"
#include "Runtime/Core/Account/Recovery/Providers/NotAvailableProvider.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "engine/async/MainThread.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeTrackingTransparency.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Account;
using platform::facebook::FacebookSdk;
using platform::facebook::LoginAnswer;
using platform::gpg::PlayGamesPlatform;

class ProvidersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FacebookSdk::ResetForTests();
        PlayGamesPlatform::ResetForTests();
    }
    void TearDown() override {
        FacebookSdk::ResetForTests();
        PlayGamesPlatform::ResetForTests();
        EngineFixture::TearDown();
    }
    void Drain() {
        // A drained callback may queue another one, so a single round might not reach the end of a
        // login. Four rounds leave room for such chains.
        for (int i = 0; i < 4; ++i) engine::MainThread::Drain();
    }
    // Logs in and drains: the success id, or "fail:" and the failure text.
    std::string LoginOutcome(ILoginProvider& provider) {
        // "none" is what remains if neither callback ran, which keeps a silent login apart from a
        // failed one. The callbacks hold this local by reference, so the helper is only for logins
        // that answer within Drain(); one that is held open must be started with callbacks that
        // outlive the wait, or with null ones.
        std::string outcome = "none";
        provider.Login([&](const PlayerInfoFromProvider& info) { outcome = info.Id() + "/" + info.Token(); },
                       [&](const std::string& text) { outcome = "fail:" + text; });
        Drain();
        return outcome;
    }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
};

// ---- Facebook ----

TEST_F(ProvidersTest, FacebookInitialisesActivatesAndCallsBack) {
    int initialised = 0;
    FacebookProvider provider(logger, [&] { ++initialised; });
    EXPECT_EQ(provider.Permissions(), (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    Drain();
    // The callback is counted after draining, and exactly one call is expected.
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(FacebookSdk::Get().ActivateAppCount(), 1);
    EXPECT_EQ(provider.GetProviderName(), "facebook");
    EXPECT_TRUE(provider.IsEnabled());
}

// `outcome` is in the form LoginOutcome() returns, and `loggedError` tells whether at least one
// error line is expected in the log.
struct FacebookCase { LoginAnswer answer; std::string outcome; bool loggedError; };

class FacebookLogin : public ProvidersTest, public ::testing::WithParamInterface<FacebookCase> {};

TEST_P(FacebookLogin, ResultsMapToSuccessOrFailureText) {
    const auto c = GetParam();
    // The answer has to be scripted before the login starts, since LoginOutcome() runs the whole
    // exchange in one go.
    FacebookSdk::Get().Script([&](platform::facebook::FacebookScript& s) { s.login = c.answer; });
    FacebookProvider provider(logger);
    Drain();
    EXPECT_EQ(LoginOutcome(provider), c.outcome);
    EXPECT_FALSE(provider.IsWaitingLoginResponse());
    EXPECT_EQ(!logger->Texts(PlatformLogLevel::Error).empty(), c.loggedError);
    EXPECT_EQ(FacebookSdk::Get().RequestedPermissions(),
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    // No token reaches the log.
    for (const auto& line : logger->Lines()) EXPECT_EQ(line.text.find("EAAGtesttokenabc123"), std::string::npos);
}

// Cancelling reaches the caller as a failure but is not logged as an error. The last three rows
// separate a missing result, a result without a token, and a token without a logged-in user, each
// with its own text.
INSTANTIATE_TEST_SUITE_P(Answers, FacebookLogin, ::testing::Values(
    FacebookCase{LoginAnswer::Succeed, "100000000000001/EAAGtesttokenabc123", false},
    FacebookCase{LoginAnswer::Cancel, "fail:Cancelled", false},
    FacebookCase{LoginAnswer::Fail, "fail:Login failed: network error", true},
    FacebookCase{LoginAnswer::NullResult, "fail:The Facebook login result (ILoginResult) was null", true},
    FacebookCase{LoginAnswer::NoToken, "fail:The Facebook access token (AccessToken) was null", true},
    FacebookCase{LoginAnswer::TokenWithoutLogin,
                 "fail:The Facebook login returned an access token but no logged-in user", true}));

TEST_F(ProvidersTest, FacebookFailureAndSuccessLinesNameTheProvider) {
    FacebookSdk::Get().Script([](platform::facebook::FacebookScript& s) { s.login = LoginAnswer::Fail; });
    FacebookProvider provider(logger);
    Drain();
    LoginOutcome(provider);
    // Comparing the whole list also proves that the failed login logged one error and that the
    // initialisation before it logged none.
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Error),
              std::vector<std::string>{"FacebookProvider: Failed to login on Facebook. Error message: Login failed: "
                                       "network error"});
    FacebookSdk::Get().Script([](platform::facebook::FacebookScript& s) { s.login = LoginAnswer::Succeed; });
    LoginOutcome(provider);
    // Only the last debug line is compared, so other debug output before it does not matter.
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Debug).back(), "FacebookProvider: Successfully logged to Facebook");
}

TEST_F(ProvidersTest, FacebookWithALoggedInUserSkipsTheSdkLogin) {
    // The user is in place before the provider exists, as if a session had been kept from an
    // earlier run.
    FacebookSdk::Get().SetLoggedInUser({"EAAold", "100000000000042", 0, {}});
    FacebookProvider provider(logger);
    Drain();
    EXPECT_EQ(LoginOutcome(provider), "100000000000042/EAAold");
    // Permissions are requested by the SDK's login, so an empty list shows that the provider
    // answered from the existing session.
    EXPECT_TRUE(FacebookSdk::Get().RequestedPermissions().empty());
    EXPECT_EQ(provider.GetUserId(), "100000000000042");
    EXPECT_EQ(provider.GetUserToken(), "EAAold");
    EXPECT_TRUE(provider.Logout());
    EXPECT_FALSE(provider.IsLogged());
    EXPECT_EQ(provider.GetUserId(), "100000000000042");  // the held info outlives the logout
}

TEST_F(ProvidersTest, FacebookAdvertiserTrackingFollowsConsentOnceInitialised) {
    // The SDK's initialisation stays unanswered until CompleteInit(), which opens the gap this
    // test needs.
    FacebookSdk::Get().Script([](platform::facebook::FacebookScript& s) { s.answerInit = false; });
    auto consent = std::make_shared<FakeTrackingTransparency>();
    // Consent is settled before the SDK is ready. The flag must stay unset for now, yet the answer
    // must not be lost: it is applied once the initialisation completes.
    consent->Resolve(TrackingTransparency::TrackingTransparencyStatus::Granted);
    FacebookProvider provider(logger);
    provider.SetupTrackingTransparency(consent);
    Drain();
    EXPECT_FALSE(FacebookSdk::Get().AdvertiserTrackingEnabled().has_value());
    FacebookSdk::Get().CompleteInit();
    Drain();
    EXPECT_EQ(FacebookSdk::Get().AdvertiserTrackingEnabled(), true);

    auto denied = std::make_shared<FakeTrackingTransparency>();
    provider.SetupTrackingTransparency(denied);
    // Here the order is reversed: the provider is attached first and the answer comes later.
    // Nothing is drained before the check, so with the SDK ready the flag must change within
    // Resolve().
    denied->Resolve(TrackingTransparency::TrackingTransparencyStatus::Denied);
    EXPECT_EQ(FacebookSdk::Get().AdvertiserTrackingEnabled(), false);
}

// ---- Google Play Games ----

TEST_F(ProvidersTest, PlayGamesConfigurationMustRequestTheIdToken) {
    const auto defaults = GooglePlayGamesProvider::BuildDefaultPlayGamesClientConfiguration();
    EXPECT_TRUE(defaults.requestIdToken);
    EXPECT_FALSE(defaults.requestServerAuthCode);
    EXPECT_EQ(defaults.scopes, std::vector<std::string>{"email"});
    // This configuration asks for the email scope but not for the id token, which the constructor
    // must refuse.
    const auto without = platform::gpg::PlayGamesClientConfiguration::Builder().AddOauthScope("email").Build();
    try {
        GooglePlayGamesProvider provider(logger, without);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), GooglePlayGamesProvider::MissingIdTokenMessage);
    }
    // The refusal has to come before the platform is activated, otherwise a failed construction
    // would leave global state behind.
    EXPECT_FALSE(PlayGamesPlatform::IsActivated());

    GooglePlayGamesProvider provider(logger);
    EXPECT_TRUE(PlayGamesPlatform::IsActivated());
    EXPECT_TRUE(PlayGamesPlatform::DebugLogEnabled());
    ASSERT_TRUE(PlayGamesPlatform::Instance().Configuration().has_value());
    EXPECT_TRUE(PlayGamesPlatform::Instance().Configuration()->requestIdToken);
}

TEST_F(ProvidersTest, PlayGamesSignInGivesTheEmailAsUserId) {
    GooglePlayGamesProvider provider(logger);
    EXPECT_EQ(provider.GetUserId(), std::nullopt);
    // The callback receives the player id, whereas GetUserId() returns the email address after the
    // same login. Code that compares the two must not expect them to match.
    EXPECT_EQ(LoginOutcome(provider), "g04187392815566310/eyJhbGciOiJSUzI1NiJ9.test-id-token.signature");
    EXPECT_EQ(provider.GetUserId(), "player.one@example.com");
    EXPECT_EQ(provider.GetUserEmail(), "player.one@example.com");
    EXPECT_EQ(provider.GetUserToken(), "eyJhbGciOiJSUzI1NiJ9.test-id-token.signature");
    EXPECT_TRUE(provider.IsLogged());
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Debug).back(),
              "GooglePlayGamesProvider: Successfully logged to Google Play Games");
    EXPECT_TRUE(provider.Logout());
    EXPECT_FALSE(provider.IsLogged());
}

TEST_F(ProvidersTest, PlayGamesFailureReasons) {
    GooglePlayGamesProvider provider(logger);
    PlayGamesPlatform::Instance().Script([](platform::gpg::PlayGamesScript& s) {
        s.succeed = false;
        s.error = "";
    });
    // An empty SDK error is replaced by a text of the provider's own, so the caller does not get a
    // blank reason.
    EXPECT_EQ(LoginOutcome(provider), "fail:Authenticate result was false and error message was empty");
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Error).back(),
              "GooglePlayGamesProvider: Failed to login. Error: Authenticate result was false and error message was "
              "empty");
    // Only the error is set this time. The script keeps its earlier values, so `succeed` is still
    // false and this login fails too.
    PlayGamesPlatform::Instance().Script([](platform::gpg::PlayGamesScript& s) { s.error = "SIGN_IN_REQUIRED"; });
    EXPECT_EQ(LoginOutcome(provider), "fail:SIGN_IN_REQUIRED");
}

TEST_F(ProvidersTest, PlayGamesIsWaitingUntilTheSignInAnswers) {
    GooglePlayGamesProvider provider(logger);
    PlayGamesPlatform::Instance().Script([](platform::gpg::PlayGamesScript& s) { s.hold = true; });
    // Null callbacks must be accepted, both here and when the held sign-in is finished below.
    provider.Login(nullptr, nullptr);
    Drain();
    EXPECT_TRUE(provider.IsWaitingLoginResponse());
    PlayGamesPlatform::Instance().FinishAuthentication(true);
    Drain();
    EXPECT_FALSE(provider.IsWaitingLoginResponse());
}

// ---- Dummy ----

class DummyProviderTest : public ProvidersTest {
protected:
    // Each call builds a new object on the same path, so two providers share nothing but the file.
    std::shared_ptr<Orvane::Persistency::FilePersistency> Persistence() {
        return std::make_shared<Orvane::Persistency::FilePersistency>(
            path, std::make_shared<Orvane::Persistency::Json::JsonSerializer>());
    }
    // `path` is initialised from `folder`, so `folder` has to be declared first.
    TempFolder folder;
    std::string path = folder / "platform_dummy_provider.json";
};

TEST_F(DummyProviderTest, PopupLoginBindsTheAddressAndARestartAnswersFromTheFile) {
    {
        // The inner scope destroys this provider before the file is read, so what follows depends
        // only on what was saved.
        DummyProvider provider(Persistence(), logger);
        EXPECT_FALSE(provider.IsLogged());
        std::string outcome;
        provider.Login([&](const PlayerInfoFromProvider& info) { outcome = info.Id() + "/" + info.Token(); },
                       [&](const std::string& text) { outcome = "fail:" + text; });
        // Nothing has been drained or drawn yet: the provider counts as waiting from the moment
        // Login() returns until the popup is answered.
        EXPECT_TRUE(provider.IsWaitingLoginResponse());
        engine::GUI::RunPass();
        ASSERT_NE(engine::GUI::Find(engine::GUICommand::Kind::Label, "Login into Dummy Email"), nullptr);
        engine::GUI::QueueTyping(0, "dev@example.com");
        engine::GUI::RunPass();
        engine::GUI::QueueClick("Log in");
        engine::GUI::RunPass();
        // The typed address serves as the user id, next to a fixed token.
        EXPECT_EQ(outcome, "dev@example.com/DUMMY_TOKEN");
        EXPECT_FALSE(provider.IsWaitingLoginResponse());
        EXPECT_EQ(provider.GetUserId(), "dev@example.com");
    }
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text is compared exactly, so key order and the lack of blanks are part of the check.
    EXPECT_EQ(text, R"({"Id":"dev@example.com","Token":"DUMMY_TOKEN"})");

    // Clears what the first popup recorded. Without this, the empty command list expected below
    // could not show that the second login opened no popup.
    engine::GUI::ResetForTests();
    DummyProvider restarted(Persistence(), logger);
    EXPECT_TRUE(restarted.IsLogged());
    EXPECT_EQ(LoginOutcome(restarted), "dev@example.com/DUMMY_TOKEN");
    engine::GUI::RunPass();
    EXPECT_TRUE(engine::GUI::commands().empty());

    EXPECT_TRUE(restarted.Logout());
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_EQ(restarted.GetUserId(), std::nullopt);
    // With the file gone there is nothing to answer from, so the login has to ask again and the
    // popup's button reappears.
    restarted.Login(nullptr, nullptr);
    engine::GUI::RunPass();
    EXPECT_NE(engine::GUI::Find(engine::GUICommand::Kind::Button, "Log in"), nullptr);
}

TEST_F(DummyProviderTest, CancelReportsCanceledAndBindsNothing) {
    DummyProvider provider(Persistence(), logger);
    std::string outcome;
    provider.Login(nullptr, [&](const std::string& text) { outcome = text; });
    // The click is queued before the popup has been drawn once, so its very first pass must
    // already handle it.
    engine::GUI::QueueClick("Cancel");
    engine::GUI::RunPass();
    EXPECT_EQ(outcome, "Canceled");
    EXPECT_FALSE(provider.IsLogged());
    EXPECT_FALSE(provider.IsWaitingLoginResponse());
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(DummyProviderTest, ABrokenFileIsIgnored) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the provider reads it. This one is valid JSON with a number where a string belongs; the
    // second, which replaces it, does not parse at all.
    std::ofstream(path) << R"({"Id":7})";
    DummyProvider provider(Persistence(), logger);
    EXPECT_FALSE(provider.IsLogged());
    std::ofstream(path) << "not json";
    DummyProvider again(Persistence(), logger);
    EXPECT_FALSE(again.IsLogged());
}

// ---- the stubs and the others ----

TEST_F(ProvidersTest, StubsAreNeverEnabledAndLogEveryQuery) {
    GameCenterProvider gameCenter(logger);
    SignInWithAppleProvider apple(logger);
    EXPECT_FALSE(gameCenter.IsEnabled());
    EXPECT_FALSE(apple.IsEnabled());
    EXPECT_EQ(gameCenter.GetProviderName(), "gamecenter");
    // Neither IsEnabled() nor the Game Center provider's name counts as an error, so the log is
    // still empty here and the later count starts from zero.
    EXPECT_TRUE(logger->Texts(PlatformLogLevel::Error).empty());
    EXPECT_EQ(LoginOutcome(apple), "fail:Login not available for the current platform");
    EXPECT_EQ(LoginOutcome(gameCenter), "fail:Login not available for the current platform");
    EXPECT_FALSE(apple.Logout());
    EXPECT_FALSE(apple.IsLogged());
    EXPECT_EQ(apple.GetUserId(), std::nullopt);
    EXPECT_EQ(apple.GetProviderName(), std::nullopt);
    const auto errors = logger->Texts(PlatformLogLevel::Error);
    // One line for each of the two logins, then one each for Logout(), IsLogged(), GetUserId() and
    // GetProviderName() on the Apple stub: 2 + 4 = 6. The lines follow the order of the calls, so
    // reordering them changes which provider comes first.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0], "SignInWithAppleProvider: Not available for the current platform");
    EXPECT_EQ(errors[1], "GameCenterProvider: Not available for the current platform");
}

TEST_F(ProvidersTest, DeviceIdAndTestIdentities) {
    auto identification = std::make_shared<IdentificationStub>();
    DeviceIdProvider device(logger, identification);
    EXPECT_FALSE(device.IsLogged());
    // The device identifier acts as the user id and "devid" as the token. The provider is not
    // logged in until Login() is called, and Logout() clears the id again.
    EXPECT_EQ(LoginOutcome(device), "device-1/devid");
    EXPECT_EQ(device.GetProviderName(), "deviceid");
    EXPECT_TRUE(device.Logout());
    EXPECT_EQ(device.GetUserId(), std::nullopt);

    TestProvider test;
    // The test identity reports itself under the Facebook provider's name, and its id and token
    // are checked by length only.
    EXPECT_EQ(test.GetProviderName(), "facebook");
    EXPECT_EQ(TestProvider::TestUserId().size(), 15u);
    EXPECT_EQ(TestProvider::TestAccessToken().size(), 220u);
    EXPECT_EQ(LoginOutcome(test), TestProvider::TestUserId() + "/" + TestProvider::TestAccessToken());
}

}  // namespace
