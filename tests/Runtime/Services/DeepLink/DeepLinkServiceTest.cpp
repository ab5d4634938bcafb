#include "Runtime/Services/DeepLink/DeepLinkService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "Runtime/Services/Adjust/AdjustDelegate.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/loop/Application.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform::DeepLink;
using Orvane::Platform::DateExtensions;
using Orvane::Platform::PlatformLogLevel;
using Orvane::Platform::Result;
using Orvane::Platform::Networking::HTTPMethod;
using Orvane::Platform::Adjust::AdjustAttribution;
using Orvane::Platform::Adjust::AdjustDelegate;

struct InviteToken {
    std::string token;
    bool operator==(const InviteToken&) const = default;
};
void to_json(nlohmann::ordered_json& j, const InviteToken& t) { j = nlohmann::ordered_json{{"token", t.token}}; }
void from_json(const nlohmann::ordered_json& j, InviteToken& t) { j.at("token").get_to(t.token); }

constexpr const char* Domain = "links.survivor.test";
constexpr const char* Base = "https://deep-link.test";

// The backend's answer for a link of the action with that token.
std::string LinkReply(const std::string& shortId, const std::string& actionId, const std::string& payload,
                      std::int32_t expires = 0) {
    nlohmann::ordered_json link{{"short_id", shortId},
                                {"action_id", actionId},
                                {"creator_account_id", "acc-9"},
                                {"platform_project_id", "token-1"},
                                {"platform_environment", "production"},
                                {"domain", Domain},
                                {"payload", payload},
                                {"short_link", std::string("https://") + Domain + "/" + shortId},
                                {"expiration_timestamp", expires}};
    return nlohmann::ordered_json{{"deep_link", link}}.dump();
}

// An attribution change with that click label and tracker.
AdjustAttribution Clicked(std::string clickLabel, std::string trackerToken = "") {
    AdjustAttribution attribution;
    attribution.clickLabel = std::move(clickLabel);
    attribution.trackerToken = std::move(trackerToken);
    return attribution;
}

std::string Token(const std::string& token) { return nlohmann::ordered_json{{"token", token}}.dump(); }

// The service over the real REST client and an HTTP client that answers when the test says; links
// on "links.survivor.test" are ours. The player is "acc-1" of project "token-1" in production.
class DeepLinkServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AdjustDelegate::ResetForTests();
        DeepLinkConfig::ResetForTests();
        DeepLinkConfig::Instance().Domains = {Domain};
    }
    void TearDown() override {
        service.reset();
        // A request left unanswered would keep its coroutine suspended for good; a second answer
        // to one already answered changes nothing.
        for (size_t i = 0; i < networking->Requests().size(); ++i) networking->Answer(i, 0, "ConnectionError");
        DeepLinkConfig::ResetForTests();
        AdjustDelegate::ResetForTests();
        EngineFixture::TearDown();
    }

    DeepLinkService& Start() {
        service = std::make_unique<DeepLinkService>(logger, std::make_shared<DeepLinkApi>(networking, Base),
                                                    identification);
        deepLinks = service->OnDeepLink().Subscribe([this](const DeepLink& link) { raised.push_back(link); });
        return *service;
    }

    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& request : networking->Requests()) urls.push_back(request.url);
        return urls;
    }
    // The debug and error lines, in order.
    std::vector<std::string> Logged() const {
        std::vector<std::string> texts;
        for (const auto& line : logger->Lines()) texts.push_back(line.text);
        return texts;
    }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::unique_ptr<DeepLinkService> service;
    std::vector<DeepLink> raised;
    engine::Subscription deepLinks;
};

TEST_F(DeepLinkServiceTest, ShortIdsComeFromTheLastPathSegmentOfOurLinks) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"https://links.survivor.test/abc/", "abc"},
        {"https://links.survivor.test/invite/abc?utm=1#top", "abc"},
        {"survivor://LINKS.survivor.test/a%2Fb", "a%2Fb"},  // hosts compare in lower case; escapes stay
        {"https://links.survivor.test//", ""},
        {"https://links.survivor.test/", std::nullopt},
        {"https://links.survivor.test", std::nullopt},
        {"https://other.test/abc", std::nullopt},
        {"https://links.survivor.test.evil.test/abc", std::nullopt},
        {"links.survivor.test/abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(DeepLinkService::GetShortLinkIdFromUrl(url), expected) << url;
    }
}

TEST_F(DeepLinkServiceTest, TheLaunchLinkAndLaterActivationsAreResolvedUntilDisposed) {
    engine::Application::absoluteURL = "https://links.survivor.test/abc";
    Start();
    ASSERT_EQ(Urls(), std::vector<std::string>{std::string(Base) + "/deeplink/abc"});
    EXPECT_EQ(networking->Requests()[0].method, HTTPMethod::Get);

    networking->Answer(0, 200, std::nullopt, LinkReply("abc", "friendsinvitetoken", Token("t-1"), 1767225600));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], (DeepLink{"friendsinvitetoken", "abc", "acc-9", Domain, "https://links.survivor.test/abc",
                                   Token("t-1"), 1767225600}));
    EXPECT_EQ(service->GetSessionParameter<InviteToken>("friendsinvitetoken"), InviteToken{"t-1"});
    EXPECT_EQ(service->GetSessionParameter<InviteToken>("other"), std::nullopt);

    // The same link again is fetched again; links elsewhere are ignored.
    engine::Application::ActivateDeepLink("https://links.survivor.test/abc");
    engine::Application::ActivateDeepLink("https://other.test/abc");
    EXPECT_EQ(networking->Requests().size(), 2u);

    service->Dispose();
    engine::Application::ActivateDeepLink("https://links.survivor.test/def");
    AdjustDelegate::CallAttributionChanged(Clicked("DPSID-xyz"));
    EXPECT_EQ(networking->Requests().size(), 2u);
}

TEST_F(DeepLinkServiceTest, TheLaterLinkOfAnActionReplacesTheEarlierAndUnknownLinksAreSilent) {
    Start();
    for (const char* id : {"one", "two", "gone"}) service->ProcessDeepLink(id);
    networking->Answer(0, 200, std::nullopt, LinkReply("one", "friendsinvitetoken", Token("first")));
    networking->Answer(1, 200, std::nullopt, LinkReply("two", "friendsinvitetoken", Token("second")));
    networking->Answer(2, 404, "ProtocolError", R"({"error":"not found"})");

    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(service->GetSessionParameter<InviteToken>("friendsinvitetoken"), InviteToken{"second"});
    EXPECT_TRUE(logger->Lines().empty());
}

TEST_F(DeepLinkServiceTest, PayloadsThatDoNotReadAreLoggedAndSkipped) {
    Start();
    std::vector<std::string> tokens;
    auto invites = service->Subscribe<InviteToken>("friendsinvitetoken", [&](const InviteToken& invite) {
        if (invite.token == "bad") throw std::runtime_error("callback failed");
        tokens.push_back(invite.token);
    });
    for (const char* id : {"a", "b", "c", "d"}) service->ProcessDeepLink(id);
    networking->Answer(0, 200, std::nullopt, LinkReply("a", "friendsinvitetoken", Token("t-1")));
    networking->Answer(1, 200, std::nullopt, LinkReply("b", "other", Token("t-2")));
    networking->Answer(2, 200, std::nullopt, LinkReply("c", "friendsinvitetoken", Token("bad")));
    networking->Answer(3, 200, std::nullopt, LinkReply("d", "friendsinvitetoken", R"({"no":"token"})"));

    EXPECT_EQ(tokens, std::vector<std::string>{"t-1"});
    EXPECT_EQ(raised.size(), 4u);  // a failing handler keeps the others going
    EXPECT_EQ(service->GetSessionParameter<InviteToken>("friendsinvitetoken"), std::nullopt);
    const auto lines = logger->Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.level, PlatformLogLevel::Debug);
        EXPECT_TRUE(line.text.starts_with("[DeepLink] Failed to deserialize session parameter: ")) << line.text;
    }
    EXPECT_EQ(lines[0].text, "[DeepLink] Failed to deserialize session parameter: callback failed");
}

TEST_F(DeepLinkServiceTest, AHandlerThatThrowsOnALinkFromOutsideIsLoggedNotRaised) {
    Start();
    auto failing = service->OnDeepLink().Subscribe([](const DeepLink&) { throw std::runtime_error("boom"); });
    engine::Application::ActivateDeepLink("https://links.survivor.test/abc");
    EXPECT_NO_THROW(networking->Answer(0, 200, std::nullopt, LinkReply("abc", "friendsinvitetoken", Token("t-1"))));

    EXPECT_EQ(Logged(), std::vector<std::string>{"[DeepLink] Failed to process the deep link: boom"});
    EXPECT_EQ(logger->Lines()[0].level, PlatformLogLevel::Error);
    EXPECT_EQ(service->GetSessionParameter<InviteToken>("friendsinvitetoken"), InviteToken{"t-1"});
}

TEST_F(DeepLinkServiceTest, AnAttributedInstallResolvesItsLinkAndIsRecordedEvenWhenRecordingFails) {
    Start();
    std::vector<Attribution> attributions;
    auto watch = service->OnAttribution().Subscribe([&](const Attribution& a) { attributions.push_back(a); });

    AdjustDelegate::CallAttributionChanged(Clicked("xyz", "trk"));
    AdjustDelegate::CallAttributionChanged(Clicked("", "trk"));
    EXPECT_TRUE(networking->Requests().empty());

    AdjustDelegate::CallAttributionChanged(Clicked("DPSID-xyz", "trk"));
    ASSERT_EQ(Urls(), (std::vector<std::string>{std::string(Base) + "/deeplink/xyz", std::string(Base) + "/install"}));
    EXPECT_EQ(networking->Requests()[1].body,
              R"({"originating_deeplink_short_id":"xyz","device_id":"device-1","platform_project_id":"token-1",)"
              R"("platform_environment":"production","account_id":"acc-1"})");

    networking->Answer(1, 201, std::nullopt,
                       R"({"install_event":{"Id":"i-1"},"originating_deeplink":)" +
                           nlohmann::ordered_json::parse(LinkReply("xyz", "gift", Token("g")))["deep_link"].dump() +
                           "}");
    ASSERT_EQ(attributions.size(), 1u);
    EXPECT_EQ(attributions[0].TrackerId, "trk");
    EXPECT_EQ(attributions[0].Payload, "DPSID-xyz");
    EXPECT_EQ(attributions[0].OriginatingDeepLink.ShortId, "xyz");
    EXPECT_EQ(attributions[0].OriginatingDeepLink.ActionId, "gift");
    EXPECT_EQ(service->Attribution(), attributions[0]);

    AdjustDelegate::CallAttributionChanged(Clicked("DPSID-q", "trk2"));
    networking->Answer(3, 500, "ProtocolError");
    ASSERT_EQ(attributions.size(), 2u);
    EXPECT_EQ(attributions[1], (Attribution{"trk2", "DPSID-q", DeepLink{}}));
    EXPECT_EQ(service->Attribution(), attributions[1]);
}

TEST_F(DeepLinkServiceTest, GenerateLinkPostsTheRequestAndSendsANegativeExpiryAsZero) {
    Start();
    auto pending = service->GenerateLink(Domain, "friendsinvitetoken", -5, InviteToken{"t-1"});
    ASSERT_EQ(Urls(), std::vector<std::string>{std::string(Base) + "/deeplink"});
    EXPECT_EQ(networking->Requests()[0].method, HTTPMethod::Post);
    EXPECT_EQ(networking->Requests()[0].body,
              R"({"domain":"links.survivor.test","platform_project_id":"token-1","platform_environment":"production",)"
              R"("player_account_id":"acc-1","action_id":"friendsinvitetoken","payload":"{\"token\":\"t-1\"}",)"
              R"("seconds_to_expire":0})");

    networking->Answer(0, 201, std::nullopt, LinkReply("new", "friendsinvitetoken", Token("t-1"), 1767225600));
    ASSERT_TRUE(pending.IsCompleted());
    const auto created = pending.Get();
    ASSERT_TRUE(created.IsSuccessful());
    EXPECT_EQ(created.Value().ShortLink, "https://links.survivor.test/new");
    EXPECT_EQ(created.Value().ExpirationTimestamp, 1767225600);

    auto failing = service->GenerateLink(Domain, "friendsinvitetoken", InviteToken{"t-2"});
    networking->Answer(1, 400, "ProtocolError");
    ASSERT_FALSE(failing.Get().IsSuccessful());
    EXPECT_EQ(failing.Get().Exception()->Message(), "Failed to create the deep link: ProtocolError");

    networking->failSerialization = "cannot send";  // the client throws: still a failure, not a fault
    const auto thrown = service->GenerateLink(Domain, "friendsinvitetoken", InviteToken{"t-3"});
    ASSERT_TRUE(thrown.IsCompletedSuccessfully());
    EXPECT_EQ(thrown.Get().Exception()->Message(), "Failed to create the deep link: cannot send");
}

TEST_F(DeepLinkServiceTest, GenerateLinkRefusesBadArgumentsBeforeAnyRequest) {
    Start();
    const InviteToken unwritable{"\xFF\xFE"};  // not UTF-8
    const std::pair<engine::Task<Result<DeepLink>>, const char*> cases[] = {
        {service->GenerateLink("", "friendsinvitetoken", InviteToken{"t"}), "Domain can't be null"},
        {service->GenerateLink("", "", unwritable), "Domain can't be null"},
        {service->GenerateLink(Domain, "", 10, unwritable), "ActionId can't be null"},
        {service->GenerateLink(Domain, "friendsinvitetoken", unwritable), "Failed to serialize the payload"},
    };
    for (const auto& [task, message] : cases) {
        ASSERT_TRUE(task.IsCompleted());
        ASSERT_FALSE(task.Get().IsSuccessful());
        EXPECT_EQ(task.Get().Exception()->Message(), message);
    }
    EXPECT_TRUE(networking->Requests().empty());
}

TEST_F(DeepLinkServiceTest, TheCallbackFormsReportTheLinkAndItsUtcExpiryOrTheReason) {
    Start();
    std::vector<ShortLink> links;
    std::vector<std::string> failures;
    const auto onLink = [&](const ShortLink& link) { links.push_back(link); };
    const auto onFailure = [&](const std::string& reason) { failures.push_back(reason); };

    service->GenerateLink("friendsinvitetoken", InviteToken{"t-1"}, onLink, onFailure);  // the default domain
    ASSERT_EQ(networking->Requests().size(), 1u);
    EXPECT_TRUE(networking->Requests()[0].body->starts_with(R"({"domain":"links.survivor.test",)"));
    networking->Answer(0, 200, std::nullopt, LinkReply("new", "friendsinvitetoken", Token("t-1"), 1767225600));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].URL, "https://links.survivor.test/new");
    EXPECT_EQ(DateExtensions::ToISO8601String(links[0].ExpirationDate), "2026-01-01T00:00:00Z");

    service->GenerateLink(Domain, "friendsinvitetoken", 60, InviteToken{"t-1"}, onLink, onFailure);
    networking->Answer(1, 0, "ConnectionError");
    service->GenerateLink("", "friendsinvitetoken", InviteToken{"t-1"}, onLink, onFailure);
    service->GenerateLink(Domain, "friendsinvitetoken", InviteToken{"t-1"}, nullptr, nullptr);  // no callbacks
    networking->Answer(2, 200, std::nullopt, LinkReply("x", "friendsinvitetoken", Token("t-1")));
    EXPECT_EQ(failures, (std::vector<std::string>{"Failed to create the deep link: ConnectionError",
                                                  "Domain can't be null"}));
    EXPECT_EQ(links.size(), 1u);
}

TEST_F(DeepLinkServiceTest, FetchInstallEventsListsTheInstallsOrSaysWhyNot) {
    Start();
    const auto empty = service->FetchInstallEvents("");
    EXPECT_EQ(empty.Get().Exception()->Message(), "ShortId can't be null");
    EXPECT_TRUE(networking->Requests().empty());

    auto listed = service->FetchInstallEvents("abc");
    auto failed = service->FetchInstallEvents("abc");
    EXPECT_EQ(Urls(), (std::vector<std::string>(2, std::string(Base) + "/installs/abc")));
    networking->Answer(0, 200, std::nullopt, R"({"installs":[{"Id":"i-1","account_id":"acc-2"}]})");
    networking->Answer(1, 404, "ProtocolError");

    ASSERT_TRUE(listed.Get().IsSuccessful());
    ASSERT_EQ(listed.Get().Value().size(), 1u);
    EXPECT_EQ(listed.Get().Value()[0].AccountId, "acc-2");
    EXPECT_EQ(failed.Get().Exception()->Message(), "Failed to list installs from deep link: ProtocolError");
}

TEST_F(DeepLinkServiceTest, AReplyAfterTheServiceIsGoneIsDropped) {
    Start();
    service->ProcessDeepLink("abc");
    AdjustDelegate::CallAttributionChanged(Clicked("DPSID-q"));
    service.reset();
    networking->Answer(0, 200, std::nullopt, LinkReply("abc", "friendsinvitetoken", Token("t-1")));
    networking->Answer(2, 200, std::nullopt, "{}");
    EXPECT_TRUE(raised.empty());
}

TEST(DeepLinkConfig, LoadsTheDomainsFromTheResourceOnceItExists) {
    TempFolder data(false);
    engine::Folders::SetDataPath(data.Path());
    DeepLinkConfig::ResetForTests();
    {
        LogCapture log;
        EXPECT_FALSE(DeepLinkConfig::Instance().IsConfigValid());
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"[DeepLink] Deeplink Universal Domain is empty, please "
                                                         "provide it in the DeepLinkConfig asset."});
    }
    ASSERT_TRUE(engine::AtomicWrite(data / "DeepLinkConfig.json", R"({"domains":["", null, "a.test", "b.test"]})"));
    EXPECT_EQ(DeepLinkConfig::Instance().DomainsList(), (std::vector<std::string>{"a.test", "b.test"}));
    EXPECT_EQ(DeepLinkConfig::Instance().DefaultDomain(), "a.test");
    EXPECT_TRUE(DeepLinkConfig::Instance().IsConfigValid());

    EXPECT_EQ(DeepLinkConfig::FromJson("{}")->DomainsList(), std::vector<std::string>{});
    EXPECT_FALSE(DeepLinkConfig::FromJson(R"({"domains":"a.test"})"));
    EXPECT_FALSE(DeepLinkConfig::FromJson("not json"));
    DeepLinkConfig::ResetForTests();
    engine::Folders::ResetForTests();
}

}  // namespace
