/*
 * Drives the A/B test service over a real RemoteConfig whose download function only records its
 * calls, so a case decides when a download ends and with what. A document given to
 * UpdateLocalConfig reaches the service, and its effects are read in four places: the tests saved
 * in the prefs, the logged events, the tracking posts and the abt values of the next query. Tests
 * saved before Start() stand for those known from an earlier run. The last two cases check the
 * default logger and the hash on their own.
 */
#include "Runtime/Services/ABTest/ABTest.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Environment/OrvanePlatformOptions.h"
#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/ABTest/DefaultLogger.h"
#include "Runtime/Services/ABTest/DefaultSerializer.h"
#include "Runtime/Services/RemoteConfig/RemoteConfigLifecycleListener.h"
#include "engine/io/Prefs.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/OfflineSafeDateTime.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::ABTest;
using Orvane::Platform::Networking::NameValueCollection;

class RecordingABTestLogger : public IABTestAnalyticsLogger {
public:
    // Turns an event into one line of text. The ordered JSON keeps the parameters in the order
    // they were walked, so the expected strings pin that order as well.
    void LogEvent(const std::string& eventId, const ABTestEventParameters& parameters) override {
        nlohmann::ordered_json event = nlohmann::ordered_json::object();
        for (const auto& [name, value] : parameters) event[name] = value;
        events.push_back(eventId + " " + event.dump());
    }
    std::vector<std::string> events;
};

struct Post {
    std::string url, path, body;
};

ABTestTest Membership(std::string name, std::int32_t version, std::optional<std::string> group = std::nullopt,
                std::optional<std::string> state = std::nullopt, bool kivra = false) {
    ABTestTest test;
    test.name = std::move(name);
    test.version = version;
    test.group = std::move(group);
    test.state = std::move(state);
    test.isKivraExperiment = kivra;
    return test;
}

// The A/B tests over a real remote config whose downloads the test answers.
class ABTestServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
        auto options = std::make_shared<RemoteConfig::RemoteConfigOptions>();
        options->Options = std::make_shared<OrvanePlatformOptions>("P", PlatformEnvironment::Production);
        // The download function stores the query and the completion side by side, so the same
        // index in both belongs to the same download. It stays pending until the case calls its
        // completion.
        remote = std::make_shared<RemoteConfig::RemoteConfig>(
            options, nullptr, std::make_shared<networking_test::AndroidDeviceInfo>(), std::make_shared<IdentificationStub>(),
            [this](const std::string&, const std::string&, const std::string&, const std::string&,
                   std::function<void(bool, const std::string&)> completion, const NameValueCollection& query) {
                queries.push_back(query);
                completions.push_back(std::move(completion));
            });
    }
    // The service goes before the remote config it was built over, and both go before the static
    // listener and the Java state are reset. Their callbacks capture the fixture, so neither may
    // outlive it.
    void TearDown() override {
        service.reset();
        remote.reset();
        RemoteConfig::RemoteConfigLifecycleListener::Dispose();
        AndroidActivityAccessor::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    // Not part of SetUp, because the constructor already loads the saved tests and registers them.
    // A case with known tests has to save them before this call.
    Orvane::Platform::ABTest::ABTest& Start() {
        ABTestOptions options;
        options.customLogger = logger;
        options.customKivraTrackingCallback = [this](const std::string& url, const std::string& path,
                                                     const std::vector<std::uint8_t>& body) {
            posts.push_back({url, path, std::string(body.begin(), body.end())});
        };
        service = std::make_unique<Orvane::Platform::ABTest::ABTest>(options, remote);
        return *service;
    }

    // The abt values the next download would send for a test.
    std::vector<std::string> Sent(const std::string& name) { return remote->GetQueryParameters().GetValues("abt[" + name + "]"); }

    // Reads through a serializer of its own, so the result is what lies in the prefs and not the
    // list the service holds in memory.
    static std::vector<ABTestTest> Known() { return DefaultSerializer().Load(); }

    TempFolder folder;
    OfflineSafeDateTime trustedClock;
    std::shared_ptr<RemoteConfig::RemoteConfig> remote;
    std::shared_ptr<RecordingABTestLogger> logger = std::make_shared<RecordingABTestLogger>();
    std::unique_ptr<Orvane::Platform::ABTest::ABTest> service;
    std::vector<Post> posts;
    std::vector<NameValueCollection> queries;
    std::vector<std::function<void(bool, const std::string&)>> completions;
};

// The tests differ in what decides their handling. "intro" is plain and goes everywhere except
// into the post; "done" is finished and is neither logged nor sent; "zero" is sent but not logged;
// "kv" is a Kivra experiment with an empty group; "quiet" is kept out of the log by its state.
constexpr const char* kDocument = R"({"KMRABTests":{"tests":[
    {"name":"intro","group":"B","version":3},
    {"name":"done","group":"A","version":2,"state":"finished"},
    {"name":"zero","version":0},
    {"name":"kv","group":"","version":1,"isKivraExperiment":true},
    {"name":"quiet","group":"C","version":5,"state":"noanalytics"}]},
  "KivraTracking":{"trackingKey":"cohort","trackingValue":"c-7"}})";

TEST_F(ABTestServiceTest, AConfigurationChangeStoresReportsAndRegistersTheTests) {
    auto& abTest = Start();
    remote->UpdateLocalConfig(kDocument);

    const auto known = Known();
    // All five are stored, including those that are not reported or not sent.
    ASSERT_EQ(known.size(), 5u);
    EXPECT_EQ(known[0], Membership("intro", 3, "B"));
    // The empty group is stored as it came. Only the logged event turns it into "(undef)".
    EXPECT_EQ(known[3], Membership("kv", 1, "", std::nullopt, true));
    EXPECT_EQ(abTest.GetTests(), known);

    // Trackable only; the tracking key goes with Kivra experiments.
    EXPECT_EQ(logger->events, (std::vector<std::string>{
                                  R"j(ABTestAttribution {"name":"intro","version":3,"group":"B"})j",
                                  R"j(ABTestAttribution {"name":"kv","version":1,"group":"(undef)","cohort":"c-7"})j"}));
    // Finished tests are not sent; a zero version is.
    EXPECT_EQ(Sent("intro"), std::vector<std::string>{"3"});
    EXPECT_EQ(Sent("zero"), std::vector<std::string>{"0"});
    EXPECT_TRUE(Sent("done").empty());

    // One post for the whole change. It lists the Kivra experiments only and takes trackingValue
    // as the id; trackingKey is used in the event instead.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].url, "https://experiments.platform.test");
    EXPECT_EQ(posts[0].path, "/api/v1/experiments/trackings");
    EXPECT_EQ(posts[0].body, R"({"tracking_id":"c-7","experiment_slugs":["kv"]})");
    EXPECT_TRUE(completions.empty());  // nothing new was burnt: no forced download
}

TEST_F(ABTestServiceTest, KnownTestsTakeTheServersVersionAndEveryRegistrationStays) {
    // Differs from the document below in version, group and flag, which shows what the server
    // decides: version 1 becomes 2 and group "A" becomes "B", while the flag, which the document
    // leaves out, keeps its saved value.
    DefaultSerializer().Save({Membership("intro", 1, "A", std::nullopt, true)});
    Start();
    EXPECT_EQ(Sent("intro"), std::vector<std::string>{"1"});  // registered at construction
    EXPECT_TRUE(completions.empty());

    remote->UpdateLocalConfig(R"({"KMRABTests":{"tests":[{"name":"intro","group":"B","version":2}]}})");
    EXPECT_EQ(Known(), std::vector<ABTestTest>{Membership("intro", 2, "B", std::nullopt, true)});  // flag kept
    // A registration is added to the earlier ones and does not replace them, so the next query
    // carries abt[intro] twice.
    EXPECT_EQ(Sent("intro"), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(posts.empty());  // no tracking value
}

TEST_F(ABTestServiceTest, OptedOutPlayersBurnNewTestsAndForceADownload) {
    auto& abTest = Start();
    // The choice is written to the prefs and applies to tests that are not known yet at the time a
    // configuration arrives.
    abTest.DisableNewTests();
    EXPECT_EQ(engine::Prefs::GetInt(Orvane::Platform::ABTest::ABTest::DisableTestsKey), 1);

    remote->UpdateLocalConfig(R"({"KMRABTests":{"tests":[{"name":"fresh","group":"A","version":4}]}})");
    // Burning a test negates its version: 4 is stored as -4, with the group kept. A burnt test is
    // not reported to the logger.
    EXPECT_EQ(Known(), std::vector<ABTestTest>{Membership("fresh", -4, "A")});
    EXPECT_TRUE(logger->events.empty());
    ASSERT_EQ(queries.size(), 1u);  // forced at once, carrying the negative version
    EXPECT_EQ(queries[0].GetValues("abt[fresh]"), std::vector<std::string>{"-4"});

    abTest.ResetDisableNewTests();
    EXPECT_FALSE(engine::Prefs::HasKey(Orvane::Platform::ABTest::ABTest::DisableTestsKey));
    // The forced download ends only now, after the opt-out was lifted, so "next" comes in unburnt
    // with its version 2. New tests are put at the end of the list, hence back().
    completions[0](true, R"({"KMRABTests":{"tests":[{"name":"next","version":2}]}})");
    EXPECT_EQ(Known().back(), Membership("next", 2));
}

TEST_F(ABTestServiceTest, DisablingOneTestBurnsItOrAddsItBurnt) {
    DefaultSerializer().Save({Membership("intro", 3, "B")});
    auto& abTest = Start();
    abTest.DisableSpecificTest("intro");
    abTest.DisableSpecificTest("unknown");
    // A known test keeps its group and gets the version negated, 3 to -3. An unknown one is added
    // with version -1 and an empty group, which marks it as burnt before the server has offered
    // it.
    EXPECT_EQ(Known(), (std::vector<ABTestTest>{Membership("intro", -3, "B"), Membership("unknown", -1, "")}));
    EXPECT_TRUE(completions.empty());  // told to the server only with the next update
}

TEST_F(ABTestServiceTest, AConfigurationWithoutTestsIsIgnored) {
    Start();
    remote->UpdateLocalConfig(R"({"KivraTracking":{"trackingKey":"k","trackingValue":"v"}})");
    // Not even an empty list is saved, so the key is missing altogether. Tracking values alone
    // cause no post either.
    EXPECT_FALSE(engine::Prefs::HasKey(DefaultSerializer::KnownTestsKey));
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(logger->events.empty());
}

TEST_F(ABTestServiceTest, TheDefaultLoggerMarksEachDistinctEventOnce) {
    DefaultLogger defaultLogger;
    ABTestEventParameters parameters;
    // The pref's name is a fixed prefix, the event id and the parameter values in the order they
    // were added, with nulls left out: "intro", 3 and "B" give "intro3B". An order sorted by
    // parameter name would put the group first.
    parameters["name"] = "intro";
    parameters["version"] = 3;
    parameters["none"] = nullptr;
    parameters["group"] = "B";
    defaultLogger.LogEvent("ABTestAttribution", parameters);
    EXPECT_EQ(engine::Prefs::GetInt("ABTestLogEventABTestAttributionintro3B"), 1);
    // The 7 is a marker: a second LogEvent that wrote the key again would put the 1 back.
    engine::Prefs::SetInt("ABTestLogEventABTestAttributionintro3B", 7);
    defaultLogger.LogEvent("ABTestAttribution", parameters);
    EXPECT_EQ(engine::Prefs::GetInt("ABTestLogEventABTestAttributionintro3B"), 7);
}

TEST(ABTestHash, MatchesThePlatformsStringHash) {
    // These results are fixed because the hash is kept in the prefs between runs. With another
    // algorithm, values already stored would no longer match the same tests.
    EXPECT_EQ(HashCalculator::CalculateTestsHash({}), 371857150);
    EXPECT_EQ(HashCalculator::HashText(u"abc"), 1099313834);
    EXPECT_EQ(Membership("intro", 3, "B").ToString(), "intro:3=B");
    EXPECT_EQ(HashCalculator::CalculateTestsHash({Membership("intro", 3, "B")}), -1366543332);
    // Sorted by name first, so the order of the list does not matter.
    EXPECT_EQ(HashCalculator::CalculateTestsHash({Membership("b", 1), Membership("a", 2)}),
              HashCalculator::CalculateTestsHash({Membership("a", 2), Membership("b", 1)}));
    // The walk ends at the first zero unit.
    EXPECT_EQ(HashCalculator::HashText(std::u16string(u"ab\0cd", 5)), HashCalculator::HashText(u"ab"));
    // The explicit length keeps the units behind the zero in the string; a plain literal would end
    // there and the check would compare equal texts. The zero stands at index 2 above and at index
    // 1 here, so the walk is stopped at an even and at an odd position.
    EXPECT_EQ(HashCalculator::HashText(std::u16string(u"a\0cd", 4)), HashCalculator::HashText(u"a"));
}

}  // namespace
