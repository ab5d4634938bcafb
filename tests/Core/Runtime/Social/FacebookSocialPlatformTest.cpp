#include "Core/Runtime/Social/FacebookSocialPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "Runtime/Core/Utilities/NotImplementedException.h"
#include "engine/async/MainThread.h"
#include "platform/facebook/FacebookSdk.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingLogger.h"

namespace {

using platform::facebook::AccessToken;
using platform::facebook::FacebookSdk;
using platform::facebook::GraphResult;
using platform::facebook::LoginAnswer;

constexpr const char* kOwnId = "100000000000001";  // the stand-in's logged-in user

class FacebookSocialPlatformTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FacebookSdk::ResetForTests();
    }
    void TearDown() override {
        FacebookSdk::ResetForTests();
        EngineFixture::TearDown();
    }

    // Authenticates with the two-argument form and returns what the callback got after a drain.
    std::optional<std::pair<bool, std::string>> Authenticate(FacebookSocialPlatform& facebook) {
        std::optional<std::pair<bool, std::string>> got;
        facebook.localUser().Authenticate([&](bool ok, std::string message) { got.emplace(ok, std::move(message)); });
        engine::MainThread::Drain();
        return got;
    }

    // Loads the friends with the SDK answering the friends query with `answer`.
    std::optional<bool> LoadFriends(FacebookSocialPlatform& facebook, GraphResult answer) {
        FacebookSdk::Get().Script([&](auto& s) { s.graph[FacebookLocalUser::FriendsQuery] = std::move(answer); });
        std::optional<bool> got;
        facebook.localUser().LoadFriends([&](bool ok) { got = ok; });
        engine::MainThread::Drain();
        return got;
    }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
};

TEST_F(FacebookSocialPlatformTest, ALoggedInUserIsAlreadyAuthenticatedWithoutALogin) {
    FacebookSdk::Get().SetLoggedInUser(AccessToken{"EAAGsaved", "100000000000777", 0, {}});
    FacebookSocialPlatform facebook(logger);
    EXPECT_EQ(facebook.localUser().id(), "100000000000777");  // taken at construction
    EXPECT_TRUE(facebook.localUser().authenticated());

    std::optional<std::pair<bool, std::string>> got;
    facebook.localUser().Authenticate([&](bool ok, std::string message) { got.emplace(ok, std::move(message)); });
    EXPECT_EQ(got, std::make_pair(true, std::string("already authenticated")));  // at once
    EXPECT_EQ(FacebookSdk::Get().Calls().Count("LogInWithReadPermissions"), 0u);
    EXPECT_EQ(facebook.GetAccessToken(), "EAAGsaved");
}

struct LoginCase {
    LoginAnswer answer;
    std::optional<std::pair<bool, std::string>> callback;  // none: no callback at all
    std::string debugLine;                                 // empty: none
};

void PrintTo(const LoginCase& c, std::ostream* os) { *os << "answer " << static_cast<int>(c.answer); }

class FacebookLoginCases : public FacebookSocialPlatformTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(FacebookLoginCases, LoginOutcomeReachesTheCallbackAndTheDebugLog) {
    const LoginCase c = GetParam();
    FacebookSdk::Get().Script([&](auto& s) { s.login = c.answer; });
    FacebookSocialPlatform facebook(logger);
    EXPECT_EQ(Authenticate(facebook), c.callback);
    EXPECT_EQ(FacebookSdk::Get().RequestedPermissions(),
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    const auto debug = logger->Texts(RecordingLogger::Level::Debug);
    EXPECT_EQ(debug, c.debugLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.debugLine});
    const bool loggedIn = c.callback && c.callback->first;
    EXPECT_EQ(facebook.localUser().id(), loggedIn ? kOwnId : "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FacebookLoginCases,
    ::testing::Values(
        LoginCase{LoginAnswer::Succeed, std::make_pair(true, std::string("authenticated")), "Successfully logged to Facebook"},
        LoginCase{LoginAnswer::Fail, std::make_pair(false, std::string("Login failed: network error")),
                  "Failure when logging to Facebook - msg: Login failed: network error"},
        LoginCase{LoginAnswer::NullResult, std::make_pair(false, std::string("error")),
                  "Failure when logging to Facebook - msg: "},
        LoginCase{LoginAnswer::Cancel, std::make_pair(false, std::string("cancelled")), "Cancelled log in to Facebook"},
        // No error, not cancelled, a raw result, yet nobody logged in: the login says nothing.
        LoginCase{LoginAnswer::NoToken, std::nullopt, ""},
        LoginCase{LoginAnswer::TokenWithoutLogin, std::nullopt, ""}));

TEST_F(FacebookSocialPlatformTest, FlagOnlyAuthenticatePassesTheFlagOn) {
    FacebookSdk::Get().Script([](auto& s) { s.login = LoginAnswer::Cancel; });
    FacebookSocialPlatform facebook(logger);
    std::optional<bool> got;
    facebook.localUser().Authenticate([&](bool ok) { got = ok; });
    engine::MainThread::Drain();
    EXPECT_EQ(got, false);
}

TEST_F(FacebookSocialPlatformTest, AnswerAfterTheUserIsGoneIsDropped) {
    FacebookSdk::Get().Script([](auto& s) { s.login = LoginAnswer::Hold; });
    bool called = false;
    {
        FacebookSocialPlatform facebook(logger);
        facebook.localUser().Authenticate([&](bool, std::string) { called = true; });
    }
    ASSERT_TRUE(FacebookSdk::Get().FinishLogin(LoginAnswer::Succeed));
    engine::MainThread::Drain();
    EXPECT_FALSE(called);
}

TEST_F(FacebookSocialPlatformTest, FriendsStartWithThePlayerAndMarkOnlyOthersAsFriends) {
    FacebookSdk::Get().SetLoggedInUser(AccessToken{"EAAGsaved", kOwnId, 0, {}});
    FacebookSocialPlatform facebook(logger);
    const auto ok = LoadFriends(
        facebook, GraphResult{"", std::string(R"({"data":[{"id":"200","name":"Ann"},{"id":")") + kOwnId +
                                      R"(","name":"Me again"},{"id":42,"name":"Numeric"}],"paging":{}})"});
    EXPECT_EQ(ok, true);
    EXPECT_EQ(FacebookSdk::Get().Calls().Of("API"), std::vector<std::string>{"API(me/friends?limit=1000,GET)"});

    std::vector<std::tuple<std::string, std::string, bool>> seen;
    for (const auto& p : facebook.localUser().friends()) seen.emplace_back(p->id(), p->userName(), p->isFriend());
    EXPECT_EQ(seen, (std::vector<std::tuple<std::string, std::string, bool>>{
                        {kOwnId, "", false}, {"200", "Ann", true}, {kOwnId, "Me again", false}, {"42", "Numeric", true}}));
}

TEST_F(FacebookSocialPlatformTest, FailedFriendsAnswerKeepsOnlyThePlayer) {
    FacebookSdk::Get().SetLoggedInUser(AccessToken{"EAAGsaved", kOwnId, 0, {}});
    FacebookSocialPlatform facebook(logger);
    const std::vector<GraphResult> failures{
        {"(#200) Permissions error", R"({"data":[{"id":"200","name":"Ann"}]})"},
        {"", R"({"error":{"message":"Invalid OAuth access token."}})"},  // no error text, yet an error answer
        {"", "not json"},
        {"", R"({"paging":{}})"},
        {"", R"({"data":[{"id":"200","name":"Ann"},"stray"]})"},
    };
    for (const auto& answer : failures) {
        EXPECT_EQ(LoadFriends(facebook, answer), false) << answer.RawResult;
        const auto friends = facebook.localUser().friends();
        ASSERT_EQ(friends.size(), 1u) << answer.RawResult;
        EXPECT_EQ(friends[0]->id(), kOwnId);
        EXPECT_FALSE(friends[0]->isFriend());
    }
}

TEST_F(FacebookSocialPlatformTest, OperationsFacebookDoesNotServeRaise) {
    FacebookSocialPlatform facebook(logger);
    auto& user = facebook.localUser();
    EXPECT_TRUE(user.friends().empty());  // before any request
    EXPECT_THROW((void)user.underage(), Orvane::Platform::NotSupportedException);
    EXPECT_THROW((void)user.state(), Orvane::Platform::NotImplementedException);
    EXPECT_THROW(facebook.Authenticate(user, std::function<void(bool)>()), Orvane::Platform::NotImplementedException);
    EXPECT_THROW(facebook.LoadFriends(user, nullptr), Orvane::Platform::NotImplementedException);
    EXPECT_THROW(facebook.ReportScore(10, "board", nullptr), Orvane::Platform::NotImplementedException);
    EXPECT_THROW(facebook.ShowLeaderboardUI(), Orvane::Platform::NotImplementedException);
    EXPECT_EQ(facebook.GetAccessToken(), "");  // nobody logged in
}

}  // namespace
