/*
 * Exercises a scripted Google Play Games sign-in: a configuration is built, handed to
 * InitializeInstance, and then decides what a signed-in user may read. Authenticate answers
 * through the main-thread queue, so a test drains it before looking at the callback's values. The
 * platform object is shared and reset around each test. Its call log shows which requests reached
 * it and in what order.
 */
#include "platform/gpg/PlayGames.h"

#include <gtest/gtest.h>

#include "engine/async/MainThread.h"

namespace {

using namespace platform::gpg;

class PlayGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        PlayGamesPlatform::ResetForTests();
    }
    void TearDown() override { PlayGamesPlatform::ResetForTests(); }

    static PlayGamesClientConfiguration SignInConfig() {
        return PlayGamesClientConfiguration::Builder().RequestIdToken().AddOauthScope("email").Build();
    }
    // Authenticates and returns the (success, message) the callback got after a drain.
    static std::pair<bool, std::string> SignIn(bool silent = false) {
        std::optional<std::pair<bool, std::string>> got;
        PlayGamesPlatform::Instance().Authenticate([&](bool ok, std::string msg) { got.emplace(ok, msg); }, silent);
        // The answer must not come inside Authenticate itself; it is delivered by the drain.
        EXPECT_FALSE(got);
        engine::MainThread::Drain();
        EXPECT_TRUE(got);
        // The fallback lets the caller compare a plain failure instead of reading an empty
        // optional when no callback ran.
        return got.value_or(std::pair<bool, std::string>{false, "no callback"});
    }
};

TEST_F(PlayGamesTest, BuilderCollectsTheRequests) {
    auto config = PlayGamesClientConfiguration::Builder().RequestIdToken().AddOauthScope("email").Build();
    EXPECT_TRUE(config.requestIdToken);
    EXPECT_FALSE(config.requestServerAuthCode);
    EXPECT_EQ(config.scopes, std::vector<std::string>{"email"});
    // Holds through the email scope alone, as RequestEmail was not called; the last line of the
    // test shows the other way to get it.
    EXPECT_TRUE(config.GrantsEmail());
    EXPECT_FALSE(PlayGamesClientConfiguration{}.GrantsEmail());
    EXPECT_TRUE(PlayGamesClientConfiguration::Builder().RequestEmail().Build().GrantsEmail());
}

TEST_F(PlayGamesTest, InitializeActivateAndSignIn) {
    PlayGamesPlatform::InitializeInstance(SignInConfig());
    PlayGamesPlatform::SetDebugLogEnabled(true);
    PlayGamesPlatform::Activate();
    EXPECT_TRUE(PlayGamesPlatform::IsActivated());
    EXPECT_TRUE(PlayGamesPlatform::DebugLogEnabled());

    auto& gpg = PlayGamesPlatform::Instance();
    EXPECT_FALSE(gpg.IsAuthenticated());
    // The configuration asked for a token, but there is none to read until the sign-in is done.
    EXPECT_EQ(gpg.GetIdToken(), "");
    EXPECT_EQ(SignIn(), (std::pair<bool, std::string>{true, ""}));
    EXPECT_TRUE(gpg.localUser().authenticated());
    EXPECT_EQ(gpg.localUser().id(), "g04187392815566310");
    EXPECT_EQ(gpg.localUser().Email(), "player.one@example.com");
    EXPECT_EQ(gpg.GetIdToken(), "eyJhbGciOiJSUzI1NiJ9.test-id-token.signature");

    gpg.SignOut();
    EXPECT_FALSE(gpg.IsAuthenticated());
    EXPECT_EQ(gpg.GetIdToken(), "");
    // The log is compared whole, so SetDebugLogEnabled must leave no entry in it. The email=False
    // part shows that the scope does not set the email flag.
    EXPECT_EQ(gpg.Calls().All(),
              (std::vector<std::string>{"InitializeInstance(idToken=True,email=False,scopes=email)", "Activate()",
                                        "Authenticate(interactive)", "SignOut()"}));
}

TEST_F(PlayGamesTest, TokenAndEmailNeedTheirRequestsInTheConfiguration) {
    // A default configuration asks for nothing: sign-in still works and the user id can be read,
    // but token and email are withheld.
    PlayGamesPlatform::InitializeInstance(PlayGamesClientConfiguration{});
    SignIn();
    auto& gpg = PlayGamesPlatform::Instance();
    EXPECT_TRUE(gpg.IsAuthenticated());
    EXPECT_EQ(gpg.GetIdToken(), "");
    EXPECT_EQ(gpg.GetUserEmail(), "");
    EXPECT_EQ(gpg.GetUserId(), "g04187392815566310");
}

TEST_F(PlayGamesTest, FailedSignInPassesTheErrorTextEvenWhenEmpty) {
    PlayGamesPlatform::InitializeInstance(SignInConfig());
    auto& gpg = PlayGamesPlatform::Instance();
    // Both rounds use the same platform object without a reset, so the second script must replace
    // the first error text.
    for (const std::string error : {"Sign-in cancelled by user (canceled)", ""}) {
        gpg.Script([&](PlayGamesScript& s) {
            s.succeed = false;
            s.error = error;
        });
        EXPECT_EQ(SignIn(), (std::pair<bool, std::string>{false, error}));
        EXPECT_FALSE(gpg.IsAuthenticated());
    }
}

TEST_F(PlayGamesTest, HeldSignInThroughTheLocalUserFinishesOnRequest) {
    PlayGamesPlatform::InitializeInstance(SignInConfig());
    auto& gpg = PlayGamesPlatform::Instance();
    gpg.Script([](PlayGamesScript& s) { s.hold = true; });
    // An optional separates no answer yet from an answer of false.
    std::optional<bool> got;
    // Goes through the local user, yet is logged as the platform's own Authenticate; the true asks
    // for the silent form.
    gpg.localUser().Authenticate([&](bool ok, std::string) { got = ok; }, true);
    engine::MainThread::Drain();
    EXPECT_FALSE(got);
    EXPECT_TRUE(gpg.FinishAuthentication(true));
    // The held sign-in can be finished once; with none pending the call returns false.
    EXPECT_FALSE(gpg.FinishAuthentication(true));
    engine::MainThread::Drain();
    EXPECT_EQ(got, true);
    EXPECT_EQ(gpg.Calls().Of("Authenticate"), std::vector<std::string>{"Authenticate(silent)"});
}

}  // namespace
