#include "Core/Runtime/Social/GooglePlaySocialPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "Runtime/Core/Utilities/NotImplementedException.h"
#include "engine/async/MainThread.h"
#include "platform/gpg/PlayGames.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::gpg::PlayGamesPlatform;

class GooglePlaySocialPlatformTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayGamesPlatform::ResetForTests();
    }
    void TearDown() override {
        PlayGamesPlatform::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(GooglePlaySocialPlatformTest, MakingItAsksForIdTokenAndEmailThenActivates) {
    GooglePlaySocialPlatform gpg;
    EXPECT_EQ(PlayGamesPlatform::Instance().Calls().All(),
              (std::vector<std::string>{"InitializeInstance(idToken=True,email=True,scopes=)", "Activate()"}));
    EXPECT_TRUE(PlayGamesPlatform::IsActivated());
    EXPECT_EQ(&gpg.localUser(), &PlayGamesPlatform::Instance().localUser());
}

TEST_F(GooglePlaySocialPlatformTest, SignInGoesThroughTheLocalUserAndGivesTheIdentityToken) {
    GooglePlaySocialPlatform gpg;
    std::optional<std::pair<bool, std::string>> got;
    gpg.localUser().Authenticate([&](bool ok, std::string message) { got.emplace(ok, std::move(message)); });
    engine::MainThread::Drain();
    EXPECT_EQ(got, std::make_pair(true, std::string()));
    EXPECT_EQ(PlayGamesPlatform::Instance().Calls().Of("Authenticate"), std::vector<std::string>{"Authenticate(interactive)"});
    EXPECT_TRUE(gpg.localUser().authenticated());
    EXPECT_EQ(gpg.localUser().Email(), "player.one@example.com");
    EXPECT_EQ(gpg.GetAccessToken(), "eyJhbGciOiJSUzI1NiJ9.test-id-token.signature");

    gpg.SignOut();
    EXPECT_FALSE(gpg.localUser().authenticated());
    EXPECT_EQ(gpg.GetAccessToken(), "");
}

TEST_F(GooglePlaySocialPlatformTest, PlatformObjectRefusesBothAuthenticateForms) {
    GooglePlaySocialPlatform gpg;
    auto& user = gpg.localUser();
    EXPECT_THROW(gpg.Authenticate(user, std::function<void(bool)>()), Orvane::Platform::NotImplementedException);
    EXPECT_THROW(gpg.Authenticate(user, std::function<void(bool, std::string)>()),
                 Orvane::Platform::NotImplementedException);
    EXPECT_THROW(gpg.LoadAchievements(nullptr), Orvane::Platform::NotImplementedException);
    EXPECT_EQ(PlayGamesPlatform::Instance().Calls().Count("Authenticate"), 0u);
}

}  // namespace
