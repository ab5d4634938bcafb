/*
 * Checks sign-in and sign-out through AccountProviderService, and through some provider classes
 * directly, against scripted Facebook and Play Games SDKs. An interactive sign-in answers once the
 * main-thread queue is drained, while a player who is already signed in is answered inside the
 * call. Ids from interactive sign-ins are kept in the preferences under one key per provider, and
 * the tests reload the preferences to see what reached the disk. The SDKs are singletons, so a
 * script has to be set before the login it is meant for.
 */
#include "Core/Runtime/Providers/AccountProviderService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Runtime/Providers/AccountProviders.h"
#include "engine/async/MainThread.h"
#include "engine/io/Prefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/SocialSdkState.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::facebook::AccessToken;
using platform::facebook::FacebookSdk;
using platform::facebook::LoginAnswer;
using platform::gpg::PlayGamesPlatform;

// Written out in full instead of being built by the code under test: these keys name saved
// preferences, and a changed key would lose the ids already stored under the old one.
constexpr const char* kFacebookKey = "account_provider::ProviderId::facebook";
constexpr const char* kGooglePlayKey = "account_provider::ProviderId::googleplay";

class AccountProviderServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder.emplace();
        sdks.emplace();
    }
    void TearDown() override {
        sdks.reset();
        folder.reset();
        EngineFixture::TearDown();
    }

    // What the sign-in called back once the SDK answered: "success <id> <token>", "failure" or
    // "cancel"; none when nothing was called.
    std::optional<std::string> Login(AccountProviderService& service, AccountProviderType type) {
        std::optional<std::string> got;
        service.Login(
            type, [&](const std::string& id, const std::string& token) { got = "success " + id + " " + token; },
            [&] { got = "failure"; }, [&] { got = "cancel"; });
        // The callbacks hold a reference to the local variable got, so the queued ones have to run
        // before this function returns.
        engine::MainThread::Drain();
        return got;
    }
    // The preferences as the next start reads them from disk.
    static std::string StoredOnDisk(const char* key) {
        engine::Prefs::Reload();
        // The default text tells a missing key from one that holds an empty string.
        return engine::Prefs::GetString(key, "<none>");
    }

    // Optional so that set-up and tear-down control the lifetimes: both are created after the
    // engine fixture is up and destroyed, in reverse order, before it goes down.
    std::optional<TempFolder> folder;
    std::optional<SocialSdkState> sdks;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
};

TEST_F(AccountProviderServiceTest, RegistersFacebookThenGooglePlayAndKeysIdsByLowerCaseName) {
    AccountProviderService service(logger);
    EXPECT_EQ(service.AvailableProviders(),
              (std::vector<AccountProviderType>{AccountProviderType::Facebook, AccountProviderType::GooglePlay}));
    EXPECT_EQ(AccountProviderService::BuildProviderIdKey(AccountProviderType::Facebook), kFacebookKey);
    EXPECT_EQ(AccountProviderService::BuildProviderIdKey(AccountProviderType::GooglePlay), kGooglePlayKey);
    // AppleId is not among the available providers, yet its key can still be built: the lower-case
    // name is appended to the common prefix.
    EXPECT_EQ(AccountProviderService::BuildProviderIdKey(AccountProviderType::AppleId),
              "account_provider::ProviderId::appleid");
    // An id that was never stored loads as an empty string, not as an error.
    EXPECT_EQ(AccountProviderService::LoadProviderId(AccountProviderType::Facebook), "");
}

TEST_F(AccountProviderServiceTest, AnInteractiveSignInStoresTheIdOnDiskBeforeAnsweringWithTheToken) {
    AccountProviderService service(logger);
    EXPECT_EQ(Login(service, AccountProviderType::Facebook), "success 100000000000001 EAAGtesttokenabc123");
    EXPECT_EQ(StoredOnDisk(kFacebookKey), "100000000000001");
    // Here the stored id is an e-mail address, so ids must be treated as free text and not as
    // numbers.
    EXPECT_EQ(Login(service, AccountProviderType::GooglePlay),
              "success player.one@example.com eyJhbGciOiJSUzI1NiJ9.test-id-token.signature");
    EXPECT_EQ(StoredOnDisk(kGooglePlayKey), "player.one@example.com");
}

TEST_F(AccountProviderServiceTest, AProviderAlreadySignedInAnswersAtOnceAndStoresNothing) {
    FacebookSdk::Get().SetLoggedInUser(AccessToken{"EAAGsaved", "100000000000777", 0, {}});
    // Differs from the signed-in user's id on purpose: if this path stored anything, "older-id"
    // would be overwritten.
    engine::Prefs::SetString(kFacebookKey, "older-id");
    AccountProviderService service(logger);
    std::optional<std::string> got;
    // Calls the service directly because the Login helper drains the queue, which would hide
    // whether the answer came at once. The failure and cancel callbacks are null, so this path
    // must not call them.
    service.Login(
        AccountProviderType::Facebook, [&](const std::string& id, const std::string& token) { got = id + " " + token; },
        nullptr, nullptr);
    EXPECT_EQ(got, "100000000000777 EAAGsaved");  // before any drain
    EXPECT_EQ(engine::Prefs::GetString(kFacebookKey), "older-id");
    EXPECT_EQ(FacebookSdk::Get().Calls().Count("LogInWithReadPermissions"), 0u);
}

// One scripted Facebook answer and what the caller should hear of it. An empty outcome means that
// no callback runs at all.
struct FacebookCase {
    const char* name;
    LoginAnswer answer;
    const char* error;
    std::optional<std::string> outcome;
};

class FacebookOutcomes : public AccountProviderServiceTest, public ::testing::WithParamInterface<FacebookCase> {};

// The error text decides: "request cancelled by the OS" contains "cancelled" and counts as a
// cancellation, while "login canceled", with one l, is a failure. A dismissed dialog is a
// cancellation without any text.
TEST_P(FacebookOutcomes, AFailureIsACancellationOnlyWhenItSaysCancelled) {
    FacebookSdk::Get().Script([&](auto& s) {
        s.login = GetParam().answer;
        s.loginError = GetParam().error;
    });
    AccountProviderService service(logger);
    EXPECT_EQ(Login(service, AccountProviderType::Facebook), GetParam().outcome);
    // None of these outcomes may leave an id behind, not even the one where the SDK gives no
    // answer.
    EXPECT_EQ(StoredOnDisk(kFacebookKey), "<none>");
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, FacebookOutcomes,
                         ::testing::Values(FacebookCase{"Dismissed", LoginAnswer::Cancel, "", "cancel"},
                                           FacebookCase{"NetworkError", LoginAnswer::Fail, "network error", "failure"},
                                           FacebookCase{"ErrorSayingCancelled", LoginAnswer::Fail,
                                                        "request cancelled by the OS", "cancel"},
                                           FacebookCase{"AmericanSpelling", LoginAnswer::Fail, "login canceled",
                                                        "failure"},
                                           FacebookCase{"NoAnswer", LoginAnswer::NoToken, "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountProviderServiceTest, GooglePlaySignsOutFirstAndReadsCanceledAsCancellation) {
    // Uses the provider without the service, so the checks are about the SDK calls and the reading
    // of errors, not about stored ids.
    AccountGooglePlayProvider provider;
    std::vector<std::string> got;
    auto login = [&] {
        provider.Login([&] { got.push_back("success"); }, [&] { got.push_back("failure"); },
                       [&] { got.push_back("cancel"); });
        engine::MainThread::Drain();
    };
    login();
    ASSERT_TRUE(provider.IsLogged());
    PlayGamesPlatform::Instance().Script([](auto& s) {
        s.succeed = false;
        s.error = "Sign-in canceled";
    });
    login();  // signed in: the player still sees the account chooser
    // Changes the error text alone; succeed is still false from the script before.
    PlayGamesPlatform::Instance().Script([](auto& s) { s.error = "Sign-in cancelled"; });
    login();  // the British spelling is no cancellation here
    EXPECT_EQ(got, (std::vector<std::string>{"success", "cancel", "failure"}));
    // The three logins make the calls Authenticate, then SignOut and Authenticate, then
    // Authenticate: 3 authentications and 1 sign-out.
    EXPECT_EQ(PlayGamesPlatform::Instance().Calls().Of("Authenticate").size(), 3u);
    const auto calls = PlayGamesPlatform::Instance().Calls().All();
    const auto firstSignOut = std::find(calls.begin(), calls.end(), "SignOut()");
    // Must be fatal, as the next line steps on from this position.
    ASSERT_NE(firstSignOut, calls.end());
    EXPECT_EQ(*std::next(firstSignOut), "Authenticate(interactive)");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SignOut()"), 1);  // the failed sign-in left nobody
    EXPECT_EQ(provider.GetLoggedId(), "");
}

TEST_F(AccountProviderServiceTest, LogoutForgetsTheStoredIdThoughTheProviderNeverFails) {
    AccountProviderService service(logger);
    Login(service, AccountProviderType::Facebook);
    Login(service, AccountProviderType::GooglePlay);
    int failures = 0;
    // The callback given to Logout reports failures only, so success is silent and has to be read
    // from the stored keys and the SDK state below.
    service.Logout(AccountProviderType::Facebook, [&](std::string) { ++failures; });
    service.Logout(AccountProviderType::GooglePlay, [&](std::string) { ++failures; });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(StoredOnDisk(kFacebookKey), "<none>");
    EXPECT_EQ(StoredOnDisk(kGooglePlayKey), "<none>");
    EXPECT_FALSE(FacebookSdk::Get().IsLoggedIn());
    EXPECT_FALSE(PlayGamesPlatform::Instance().IsAuthenticated());
}

TEST_F(AccountProviderServiceTest, AppleIdTakesItsStoredIdAndCannotSignOutInTheGame) {
    AccountAppleIdProvider apple;
    // An id made up of spaces counts as none, so the provider stays signed out.
    apple.Initialize("   ");
    EXPECT_FALSE(apple.IsLogged());
    EXPECT_EQ(apple.GetLoggedId(), "");
    // The same object can be initialized again; this time the id is passed on to the shared Apple
    // platform's local user.
    apple.Initialize("apple-user-1");
    EXPECT_EQ(AppleIdSocialPlatform::Instance().localUser().id(), "apple-user-1");

    std::vector<std::string> reasons;
    // Signing out is refused, and the reason reaches the caller through the callback instead of an
    // exception.
    apple.Logout([&](std::string reason) { reasons.push_back(std::move(reason)); });
    EXPECT_EQ(reasons, std::vector<std::string>{"Log out for apple ID must be made outside of the app."});

    AccountNullProvider none;
    bool called = false;
    // The null provider calls nothing back during the call, not even failure, so a caller must not
    // count on an answer from it.
    none.Login([&] { called = true; }, [&] { called = true; }, [&] { called = true; });
    none.Logout([&](std::string) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(none.Type(), AccountProviderType::Null);
}

}  // namespace
