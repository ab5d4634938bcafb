#include "Core/Runtime/Social/AppleIdSocialPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "Runtime/Core/Utilities/NotImplementedException.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "platform/apple/AppleSignInNative.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Orvane::Platform::Account::UserCredentialState;
using platform::apple::AppleSignInNative;

constexpr const char* kToken = "eyJraWQ.apple-id-token.sig";

class AppleIdSocialPlatformTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder.emplace();
        Reset();
    }
    void TearDown() override {
        Reset();
        folder.reset();
        EngineFixture::TearDown();
    }
    static void Reset() {
        AppleIdSocialPlatform::ResetForTests();
        AppleSignIn::ResetForTests();
        AppleSignInNative::ResetForTests();
    }

    static AppleIdLocalUser& User() { return AppleIdSocialPlatform::Instance().localUser(); }
    static size_t NativeLogins() { return AppleSignInNative::Get().Calls().Count("StartLogin"); }
    static std::string Stored() { return engine::Prefs::GetString(AppleIdLocalUser::appleIdTokenKey); }

    // Authenticates through the local user; the answer is whatever has arrived so far.
    std::optional<std::pair<bool, std::string>>& Authenticate() {
        User().Authenticate([this](bool ok, std::string message) { got.emplace(ok, std::move(message)); });
        return got;
    }

    static void CompleteLogin(int32_t result, const std::string& error = "") {
        AppleSignIn::LoginCompletedCallback(result, {"001234.abcd", "", "Player One", kToken, error, {}});
    }

    std::optional<TempFolder> folder;
    std::optional<std::pair<bool, std::string>> got;
};

TEST_F(AppleIdSocialPlatformTest, LoginSetsTheUserAndStoresTheTokenProtected) {
    EXPECT_FALSE(User().authenticated());
    EXPECT_FALSE(Authenticate().has_value());
    EXPECT_EQ(NativeLogins(), 1u);  // no user yet: straight to the login

    CompleteLogin(1);
    EXPECT_EQ(got, std::make_pair(true, std::string()));
    EXPECT_EQ(User().id(), "001234.abcd");
    EXPECT_EQ(User().userName(), "Player One");
    EXPECT_EQ(User().Token(), kToken);
    EXPECT_EQ(Stored().rfind("pv1:", 0), 0u);
    EXPECT_EQ(Stored().find(kToken), std::string::npos);

    // A later start: the stored id comes back through SetUserId, the token from the preferences.
    AppleIdSocialPlatform::ResetForTests();
    AppleIdSocialPlatform::SetUserId("001234.abcd");
    EXPECT_EQ(User().Token(), kToken);
}

TEST_F(AppleIdSocialPlatformTest, FailedLoginClearsTheUserAndDeletesTheStoredToken) {
    engine::Prefs::SetString(AppleIdLocalUser::appleIdTokenKey, "pv1:older");
    LogCapture log;
    Authenticate();
    CompleteLogin(0, "The operation couldn't be completed. (AuthorizationError 1001.)");
    EXPECT_EQ(got, std::make_pair(false, std::string("The operation couldn't be completed. (AuthorizationError 1001.)")));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"The operation couldn't be completed. (AuthorizationError 1001.)"});
    EXPECT_FALSE(User().authenticated());
    EXPECT_FALSE(engine::Prefs::HasKey(AppleIdLocalUser::appleIdTokenKey));
}

struct CredentialCase {
    UserCredentialState state;
    bool loginStarts;
    std::vector<std::string> errors;
};

void PrintTo(const CredentialCase& c, std::ostream* os) { *os << ToString(c.state); }

class AppleCredentialCases : public AppleIdSocialPlatformTest, public ::testing::WithParamInterface<CredentialCase> {};

TEST_P(AppleCredentialCases, KnownUserIsCheckedBeforeAnyLogin) {
    const CredentialCase c = GetParam();
    AppleIdSocialPlatform::SetUserId("001234.abcd");
    LogCapture log;
    Authenticate();
    EXPECT_EQ(AppleSignInNative::Get().Calls().All(), std::vector<std::string>{"StartCredentialState(001234.abcd)"});
    AppleSignIn::GetCredentialStateCallback(c.state);

    EXPECT_EQ(log.Errors(), c.errors);
    EXPECT_EQ(NativeLogins(), c.loginStarts ? 1u : 0u);
    if (c.loginStarts) {
        EXPECT_FALSE(User().authenticated());
        EXPECT_FALSE(got.has_value());  // waits for the login
    } else {
        EXPECT_EQ(got, std::make_pair(true, std::string("already authenticated")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppleCredentialCases,
    ::testing::Values(CredentialCase{UserCredentialState::Authorized, false, {}},
                      CredentialCase{UserCredentialState::Revoked, true, {"Apple ID User Credential not valid. State: Revoked"}},
                      CredentialCase{UserCredentialState::NotFound, true,
                                     {"Apple ID User Credential not valid. State: NotFound"}}));

TEST_F(AppleIdSocialPlatformTest, TokenOfAUserWithoutIdIsTheInMemoryOne) {
    engine::Prefs::SetString(AppleIdLocalUser::appleIdTokenKey, kToken);
    EXPECT_EQ(User().Token(), "");  // the preferences are not read
    EXPECT_EQ(Stored(), kToken);
}

TEST_F(AppleIdSocialPlatformTest, PlainStoredTokenIsReadAndRewrittenProtected) {
    engine::Prefs::SetString(AppleIdLocalUser::appleIdTokenKey, kToken);  // from an older build
    AppleIdSocialPlatform::SetUserId("001234.abcd");
    EXPECT_EQ(User().Token(), kToken);
    EXPECT_EQ(Stored().rfind("pv1:", 0), 0u);

    engine::Prefs::SetString(AppleIdLocalUser::appleIdTokenKey, "pv1:AAAAaltered");
    AppleIdSocialPlatform::ResetForTests();
    AppleIdSocialPlatform::SetUserId("001234.abcd");
    LogCapture log;
    EXPECT_EQ(User().Token(), "");
    EXPECT_FALSE(engine::Prefs::HasKey(AppleIdLocalUser::appleIdTokenKey));
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"The stored Apple ID token could not be opened and was discarded."});
}

TEST_F(AppleIdSocialPlatformTest, SignOutForgetsTheUserAndTheStoredToken) {
    Authenticate();
    CompleteLogin(1);
    ASSERT_TRUE(engine::Prefs::HasKey(AppleIdLocalUser::appleIdTokenKey));
    User().SignOut();
    EXPECT_FALSE(User().authenticated());
    EXPECT_EQ(User().Token(), "");
    EXPECT_FALSE(engine::Prefs::HasKey(AppleIdLocalUser::appleIdTokenKey));
}

TEST_F(AppleIdSocialPlatformTest, OnlyTheLocalUserIsServed) {
    std::optional<bool> friends;
    User().LoadFriends([&](bool ok) { friends = ok; });
    EXPECT_EQ(friends, false);  // at once
    std::optional<bool> valid;
    AppleIdSocialPlatform::Instance().CheckAppleIdCredential([&](bool ok) { valid = ok; });
    EXPECT_EQ(valid, false);  // no user: no check
    EXPECT_TRUE(AppleSignInNative::Get().Calls().All().empty());
    EXPECT_FALSE(User().underage());
    EXPECT_THROW(AppleIdSocialPlatform::Instance().ShowAchievementsUI(), Orvane::Platform::NotImplementedException);
    EXPECT_THROW(AppleIdSocialPlatform::Instance().LoadFriends(User(), nullptr), Orvane::Platform::NotImplementedException);
}

}  // namespace
