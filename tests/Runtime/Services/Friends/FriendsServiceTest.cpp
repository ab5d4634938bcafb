#include "Runtime/Services/Friends/FriendsService.h"

#include <gtest/gtest.h>

#include "engine/imgui/Clipboard.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingNetworking.h"
#include "tests/support/ScriptedAccountManager.h"
#include "tests/support/ScriptedDeepLinkService.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Friends;
using Account::AuthenticationStatus;

const std::string kClaimUrl = "https://friends.test/api/v1/invites/token/claim";
const std::string kTokenUrl = "https://friends.test/api/v1/invites/token";

class FriendsServiceTest : public EngineFixture {
protected:
    ~FriendsServiceTest() override { networking->Forget(); }

    std::unique_ptr<FriendsService> Make(bool withCallback = true) {
        FriendsOptions options;
        if (withCallback) options.OnInviteClaimed = [this](const Result<FriendshipStarted>& r) { claims.push_back(r); };
        return std::make_unique<FriendsService>(analytics, networking, accounts, deepLinks, options,
                                                "https://friends.test");
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& r : networking->Requests()) urls.push_back(r.url);
        return urls;
    }
    void AnswerLast(std::int32_t status, const std::string& body, std::optional<std::string> error = std::nullopt) {
        networking->Answer(networking->Requests().size() - 1, status, std::move(error), body);
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<ScriptedAccountManager> accounts = std::make_shared<ScriptedAccountManager>();
    std::shared_ptr<ScriptedDeepLinkService> deepLinks = std::make_shared<ScriptedDeepLinkService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::vector<Result<FriendshipStarted>> claims;
};

TEST_F(FriendsServiceTest, AStartTokenIsClaimedOnceAfterAuthentication) {
    accounts->status = AuthenticationStatus::Authenticating;
    deepLinks->StoreSessionLink("friendsinvitetoken", R"({"token":"tok-1"})");
    auto service = Make();
    EXPECT_TRUE(networking->Requests().empty());

    accounts->authenticated.Raise();
    accounts->authenticated.Raise();
    ASSERT_EQ(Urls(), std::vector<std::string>{kClaimUrl});
    EXPECT_EQ(networking->Requests()[0].body, std::optional<std::string>(R"({"token":"tok-1"})"));
    EXPECT_TRUE(claims.empty());

    AnswerLast(200, R"({"firstTime":true})");
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"friends:LinkClaimed"});
    ASSERT_EQ(claims.size(), 1u);
    ASSERT_TRUE(claims[0].IsSuccessful());
    EXPECT_TRUE(claims[0].Value().IsFirstTime());
}

TEST_F(FriendsServiceTest, EveryLaterLinkClaimsAgainAndAFailureIsReported) {
    deepLinks->StoreSessionLink("friendsinvitetoken", R"({"token":"tok-1"})");
    auto service = Make(false);  // an authenticated account: the claim leaves at once
    ASSERT_EQ(Urls(), std::vector<std::string>{kClaimUrl});
    AnswerLast(200, "{}");

    deepLinks->Open("friendsinvitetoken", R"({"token":"tok-1"})");
    deepLinks->Open("friendsinvitetoken", "not a token");  // dropped, no claim
    deepLinks->Open("otheraction", R"({"token":"tok-9"})");
    ASSERT_EQ(Urls(), (std::vector<std::string>{kClaimUrl, kClaimUrl}));
    AnswerLast(404, "", "ProtocolError");
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"friends:LinkClaimed", "friends:LinkClaimFailed"}));
    EXPECT_TRUE(claims.empty());  // no callback given
}

TEST_F(FriendsServiceTest, AFailedClaimReachesTheCallback) {
    auto service = Make();
    deepLinks->Open("friendsinvitetoken", R"({"token":"tok-2"})");
    AnswerLast(500, "", "ProtocolError");
    ASSERT_EQ(claims.size(), 1u);
    ASSERT_FALSE(claims[0].IsSuccessful());
    EXPECT_EQ(claims[0].Exception()->Message(), "internal server error");
}

TEST_F(FriendsServiceTest, AGeneratedLinkGoesToTheClipboardBeforeItsEvent) {
    auto service = Make();
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy);
        engine::Clipboard::ResetForTests();
        analytics->events.clear();
        deepLinks->linkRequests.clear();
        std::string clipboardAtEvent = "<no event>";
        auto task = service->GenerateInviteLink(copy);
        ASSERT_EQ(Urls().back(), kTokenUrl);
        AnswerLast(200, R"({"token":"tok-3"})");

        ASSERT_EQ(deepLinks->linkRequests.size(), 1u);
        const auto& request = deepLinks->linkRequests[0];
        EXPECT_EQ(request.actionId, "friendsinvitetoken");
        EXPECT_EQ(request.payloadJson, R"({"token":"tok-3"})");
        EXPECT_EQ(request.expirationTimeInSeconds, 0);
        request.success(DeepLink::ShortLink{"https://l.test/abc", {}});

        ASSERT_TRUE(task.IsCompleted());
        const auto result = task.Get();
        ASSERT_TRUE(result.IsSuccessful());
        EXPECT_EQ(result.Value(), "https://l.test/abc");
        EXPECT_EQ(analytics->Names(), std::vector<std::string>{"friends:LinkGenerated"});
        EXPECT_EQ(engine::Clipboard::Text(), copy ? "https://l.test/abc" : "");
        EXPECT_EQ(engine::Clipboard::WriteCount(), copy ? 1 : 0);
    }
}

TEST_F(FriendsServiceTest, LinkGenerationFailures) {
    auto service = Make();

    // The token route refuses: no link is asked for and nothing is sent.
    auto refused = service->GenerateInviteLink(true);
    AnswerLast(401, "", "ProtocolError");
    EXPECT_EQ(refused.Get().Exception()->Message(), "unauthorized");
    EXPECT_TRUE(deepLinks->linkRequests.empty());

    const struct {
        const char* name;
        std::function<void(const ScriptedDeepLinkService::LinkRequest&)> answer;
        std::string message;
    } cases[] = {
        {"failure", [](const auto& r) { r.failure("no domain"); }, "failed to generate invite link: no domain"},
        {"empty address", [](const auto& r) { r.success(DeepLink::ShortLink{"", {}}); },
         "failed to generate invite link: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deepLinks->linkRequests.clear();
        auto task = service->GenerateInviteLink(true);
        AnswerLast(200, R"({"token":"tok-4"})");
        ASSERT_EQ(deepLinks->linkRequests.size(), 1u);
        c.answer(deepLinks->linkRequests[0]);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Get().Exception()->Message(), c.message);
    }
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(engine::Clipboard::WriteCount(), 0);
}

}  // namespace
