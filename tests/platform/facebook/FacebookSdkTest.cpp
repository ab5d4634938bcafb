/*
 * Exercises a scripted Facebook SDK: a test sets the answers through Script, makes a call, and
 * then drains the main-thread queue to let the callback run. The SDK is one shared object, so the
 * fixture resets it before and after each test, and empties the main-thread state before. Init and
 * login can also be held back, in which case the test completes them by hand and drains again.
 * Calls, asked permissions and graph queries are logged and compared at the end.
 */
#include "platform/facebook/FacebookSdk.h"

#include <gtest/gtest.h>

#include "engine/async/MainThread.h"

namespace {

using namespace platform::facebook;

const std::vector<std::string> kReadPermissions{"public_profile", "email", "user_friends"};

class FacebookSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        FacebookSdk::ResetForTests();
    }
    void TearDown() override { FacebookSdk::ResetForTests(); }

    // Logs in with the script's answer and returns what the callback got (after a drain).
    std::shared_ptr<const LoginResult> LogIn(bool* called = nullptr) {
        bool got = false;
        std::shared_ptr<const LoginResult> result;
        // The callback writes to locals by reference, so this helper suits scripts that answer
        // within the drain below; a held login would outlive those locals.
        FacebookSdk::Get().LogInWithReadPermissions(kReadPermissions, [&](std::shared_ptr<const LoginResult> r) {
            got = true;
            result = std::move(r);
        });
        EXPECT_FALSE(got);  // never inline
        engine::MainThread::Drain();
        // Tells a callback that got a null result from a callback that never ran, since both leave
        // the result null.
        if (called) *called = got;
        return result;
    }
};

TEST_F(FacebookSdkTest, InitCompletesOnTheMainThreadThenActivates) {
    auto& sdk = FacebookSdk::Get();
    int done = 0;
    sdk.Init([&] { ++done; });
    EXPECT_FALSE(sdk.IsInitialized());
    engine::MainThread::Drain();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(sdk.IsInitialized());

    // The counter reaches 2, so a second Init is not swallowed; its callback runs after a drain
    // like the first.
    sdk.Init([&] { ++done; });  // already ready: answers again
    engine::MainThread::Drain();
    EXPECT_EQ(done, 2);
    sdk.ActivateApp();
    EXPECT_EQ(sdk.ActivateAppCount(), 1);
}

TEST_F(FacebookSdkTest, HeldInitWaitsForTheTest) {
    auto& sdk = FacebookSdk::Get();
    // With the answer held back, a drain alone must not finish Init; CompleteInit has to come
    // first.
    sdk.Script([](FacebookScript& s) { s.answerInit = false; });
    bool done = false;
    sdk.Init([&] { done = true; });
    engine::MainThread::Drain();
    EXPECT_FALSE(done);
    sdk.CompleteInit();
    engine::MainThread::Drain();
    EXPECT_TRUE(done);
}

// One row of the login table: the scripted answer, then what the callback and the SDK must show
// afterwards. When nullResult is set the test returns early, so the error, cancelled, rawEmpty and
// tokenInResult values of that row are not compared.
struct LoginCase {
    const char* name;
    LoginAnswer answer;
    bool nullResult;
    std::string error;
    bool cancelled;
    bool rawEmpty;
    // Kept apart from loggedInAfter because the two can differ: in the TokenWithoutLogin row the
    // result carries a token while the SDK still counts as logged out.
    bool tokenInResult;
    bool loggedInAfter;
};

class FacebookLoginCases : public FacebookSdkTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(FacebookLoginCases, LoginAnswersAsScripted) {
    const LoginCase c = GetParam();
    FacebookSdk::Get().Script([&](FacebookScript& s) {
        s.login = c.answer;
        // Set for each row, though just the Fail row expects to see it; the other answers must not
        // leak this text into their result.
        s.loginError = "Network unreachable";
    });
    bool called = false;
    auto result = LogIn(&called);
    ASSERT_TRUE(called);
    EXPECT_EQ(FacebookSdk::Get().IsLoggedIn(), c.loggedInAfter);
    // The current token and the logged-in flag have to agree in each row, whatever the result
    // object holds.
    EXPECT_EQ(FacebookSdk::Get().CurrentAccessToken() != nullptr, c.loggedInAfter);
    EXPECT_EQ(FacebookSdk::Get().RequestedPermissions(), kReadPermissions);
    if (c.nullResult) {
        EXPECT_EQ(result, nullptr);
        return;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Error, c.error);
    EXPECT_EQ(result->Cancelled, c.cancelled);
    EXPECT_EQ(result->RawResult.empty(), c.rawEmpty);
    EXPECT_EQ(result->AccessToken != nullptr, c.tokenInResult);
}

// The values follow the field order of LoginCase. The Cancel row, for example, expects no null
// result, Cancelled true, a filled RawResult, no token and no login. The last argument names each
// test after its row, so names must be unique and fit for a test name.
INSTANTIATE_TEST_SUITE_P(Table, FacebookLoginCases, ::testing::Values(
    LoginCase{"Succeed", LoginAnswer::Succeed, false, "", false, false, true, true},
    LoginCase{"Cancel", LoginAnswer::Cancel, false, "", true, false, false, false},
    LoginCase{"Fail", LoginAnswer::Fail, false, "Network unreachable", false, false, false, false},
    LoginCase{"NullResult", LoginAnswer::NullResult, true, "", false, true, false, false},
    LoginCase{"NoToken", LoginAnswer::NoToken, false, "", false, false, false, false},
    LoginCase{"TokenWithoutLogin", LoginAnswer::TokenWithoutLogin, false, "", false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacebookSdkTest, SuccessfulLoginHandsOutTheScriptedTokenWithTheAskedPermissions) {
    auto result = LogIn();
    ASSERT_TRUE(result && result->AccessToken);
    EXPECT_EQ(result->AccessToken->UserId, "100000000000001");
    // The granted permissions are the ones passed to the login call, not a fixed list.
    EXPECT_EQ(result->AccessToken->Permissions, kReadPermissions);
    EXPECT_EQ(FacebookSdk::Get().CurrentAccessToken()->TokenString, result->AccessToken->TokenString);
    EXPECT_EQ(FacebookSdk::Get().Calls().Of("LogInWithReadPermissions"),
              std::vector<std::string>{"LogInWithReadPermissions(public_profile,email,user_friends)"});

    FacebookSdk::Get().LogOut();
    EXPECT_FALSE(FacebookSdk::Get().IsLoggedIn());
    EXPECT_EQ(FacebookSdk::Get().CurrentAccessToken(), nullptr);
}

TEST_F(FacebookSdkTest, HeldLoginFinishesOnRequest) {
    auto& sdk = FacebookSdk::Get();
    sdk.Script([](FacebookScript& s) { s.login = LoginAnswer::Hold; });
    std::shared_ptr<const LoginResult> result;
    bool called = false;
    sdk.LogInWithReadPermissions(kReadPermissions, [&](std::shared_ptr<const LoginResult> r) {
        called = true;
        result = r;
    });
    engine::MainThread::Drain();
    EXPECT_FALSE(called);
    EXPECT_TRUE(sdk.FinishLogin(LoginAnswer::Cancel));
    // The first call used up the held login, so there is nothing left to finish and the second
    // returns false.
    EXPECT_FALSE(sdk.FinishLogin(LoginAnswer::Cancel));
    engine::MainThread::Drain();
    ASSERT_TRUE(called && result);
    EXPECT_TRUE(result->Cancelled);
}

TEST_F(FacebookSdkTest, GraphAnswersByQueryAndNeedsALoggedInUser) {
    auto& sdk = FacebookSdk::Get();
    std::vector<GraphResult> results;
    auto keep = [&](const GraphResult& r) { results.push_back(r); };

    // Made before a user is set, yet drained after: the error in results[0] shows that the login
    // check happens at the time of the call, not at delivery.
    sdk.API("me/friends?limit=1000", HttpMethod::GET, keep);
    sdk.SetLoggedInUser({"tok", "42", 0, {}});
    sdk.Script([](FacebookScript& s) {
        // The key is the whole query with its parameters, as passed to API.
        s.graph["me/friends?limit=1000"] = {"", R"({"data":[{"id":"7","name":"Ann"}]})"};
    });
    sdk.API("me/friends?limit=1000", HttpMethod::GET, keep);
    sdk.API("me/photos", HttpMethod::GET, keep);
    engine::MainThread::Drain();

    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0].Error.empty());
    EXPECT_EQ(results[1].RawResult, R"({"data":[{"id":"7","name":"Ann"}]})");
    // A query without a script still succeeds for a logged-in user and gives an empty data list.
    EXPECT_EQ(results[2].RawResult, R"({"data":[]})");
    // The refused first call is logged as well, which is why the same query appears twice.
    EXPECT_EQ(sdk.GraphQueries(),
              (std::vector<std::string>{"me/friends?limit=1000", "me/friends?limit=1000", "me/photos"}));
    EXPECT_EQ(sdk.Calls().Of("API").front(), "API(me/friends?limit=1000,GET)");
}

TEST_F(FacebookSdkTest, JsonParserGivesNoneForBadText) {
    auto parsed = Json::Deserialize(R"({"data":[{"id":"7"}]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["data"][0]["id"], "7");
    EXPECT_FALSE(Json::Deserialize("{not json"));
    EXPECT_FALSE(Json::Deserialize(""));
}

TEST_F(FacebookSdkTest, AppIdValidityAndAdvertiserTracking) {
    auto& sdk = FacebookSdk::Get();
    // A valid id has digits alone and is not made up of zeros: 000 fails for its zeros and 12a4
    // for its letter.
    for (auto [id, valid] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"0", false}, {"000", false}, {"12a4", false}, {"1234567890", true}}) {
        sdk.SetAppId(id);
        EXPECT_EQ(sdk.IsValidAppId(), valid) << id;
    }
    EXPECT_FALSE(sdk.AdvertiserTrackingEnabled());
    sdk.SetAdvertiserTrackingEnabled(true);
    EXPECT_EQ(sdk.AdvertiserTrackingEnabled(), true);
}

}  // namespace
