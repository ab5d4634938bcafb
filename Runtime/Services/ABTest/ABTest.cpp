#include "Runtime/Services/ABTest/ABTest.h"

#include <algorithm>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/KMR/Modules/SecureNetworking.h"
#include "Runtime/Services/ABTest/DefaultConfig.h"
#include "Runtime/Services/ABTest/DefaultLogger.h"
#include "Runtime/Services/ABTest/DefaultSerializer.h"
#include "engine/io/Prefs.h"

namespace Orvane::Platform::ABTest {

namespace {

// Posts without authentication and ignores the reply.
void DefaultKivraTrackingPost(const std::string& url, const std::string& path, const std::vector<std::uint8_t>& data) {
    KMR::Modules::SecureNetworking::Post(url, path, "", "", std::string(data.begin(), data.end()), {});
}

}  // namespace

ABTest::ABTest(ABTestOptions options, std::shared_ptr<RemoteConfig::IRemoteConfig> remoteConfig)
    : config(options.customConfig ? options.customConfig : std::make_shared<DefaultConfig>(std::move(remoteConfig))),
      localTestSerializer(options.customTestSerializer ? options.customTestSerializer
                                                       : std::make_shared<DefaultSerializer>()),
      logger(options.customLogger ? options.customLogger : std::make_shared<DefaultLogger>()),
      kivraTrackingPost(options.customKivraTrackingCallback ? options.customKivraTrackingCallback
                                                            : KivraTrackingPost(DefaultKivraTrackingPost)),
      updateAllowed(!engine::Prefs::HasKey(DisableTestsKey)) {
    configUpdated = config->SubscribeUpdate([this] { ConfigUpdated(); });
    UpdateRemoteConfig(localTestSerializer->Load(), false);
}

std::vector<ABTestTest> ABTest::GetTests() {
    const auto current = config->Get();
    return current && current->tests ? *current->tests : std::vector<ABTestTest>{};
}

void ABTest::DisableNewTests() {
    engine::Prefs::SetInt(DisableTestsKey, 1);
    updateAllowed = false;
}

void ABTest::ResetDisableNewTests() {
    engine::Prefs::DeleteKey(DisableTestsKey);
    updateAllowed = true;
}

void ABTest::DisableSpecificTest(const std::string& testName) {
    auto tests = localTestSerializer->Load();
    auto it = std::find_if(tests.begin(), tests.end(), [&](const ABTestTest& t) { return t.name == testName; });
    if (it == tests.end()) {
        ABTestTest added;
        added.name = testName;
        added.group = "";
        added.version = 1;
        it = tests.insert(tests.end(), std::move(added));
    }
    it->Burn();
    localTestSerializer->Save(tests);
}

void ABTest::UpdateRemoteConfig(const std::vector<ABTestTest>& tests, bool forceUpdate) {
    auto parameters = std::make_shared<Networking::NameValueCollection>();
    for (const auto& test : tests) {
        if (!test.IsFinished()) parameters->Add("abt[" + test.name.value_or("") + "]", std::to_string(test.version));
    }
    config->AddCustomParameters(std::move(parameters), forceUpdate);
}

void ABTest::ConfigUpdated() {
    const auto current = config->Get();
    if (!current || !current->tests || current->tests->empty()) return;
    auto known = localTestSerializer->Load();
    bool force = false;
    for (ABTestTest& remote : *current->tests) {
        const auto match =
            std::find_if(known.begin(), known.end(), [&](const ABTestTest& t) { return t.name == remote.name; });
        if (match != known.end()) {
            match->version = remote.version;
            match->group = remote.group;
            match->state = remote.state;
            continue;
        }
        // The record is the configuration's own, so a burn shows in GetTests too.
        if (!updateAllowed) {
            remote.Burn();
            force = true;
        }
        known.push_back(remote);
    }
    localTestSerializer->Save(known);
    UpdateAnalytics(known, current->KivraTracking);
    UpdateRemoteConfig(known, force);
    TrackKivraTests(known, current->KivraTracking);
}

void ABTest::UpdateAnalytics(const std::vector<ABTestTest>& tests, const std::optional<KivraTracking>& tracking) {
    for (const auto& test : tests) {
        if (!test.IsTrackable()) continue;
        ABTestEventParameters parameters;
        parameters["name"] = test.name ? nlohmann::ordered_json(*test.name) : nlohmann::ordered_json();
        parameters["version"] = test.version;
        parameters["group"] = test.FormattedGroup();
        if (tracking && test.isKivraExperiment && !tracking->trackingKey.empty()) {
            parameters[tracking->trackingKey] = tracking->trackingValue;
        }
        logger->LogEvent(AttributionEvent, parameters);
    }
}

void ABTest::TrackKivraTests(const std::vector<ABTestTest>& tests, const std::optional<KivraTracking>& tracking) {
    if (!tracking || tracking->trackingValue.empty()) return;
    auto slugs = nlohmann::ordered_json::array();
    for (const auto& test : tests) {
        if (test.isKivraExperiment) slugs.push_back(test.name ? nlohmann::ordered_json(*test.name) : nullptr);
    }
    if (slugs.empty()) return;
    const nlohmann::ordered_json body{{"tracking_id", tracking->trackingValue}, {"experiment_slugs", std::move(slugs)}};
    const std::string text = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const std::string url = DeploymentConfig::Current()->String(TrackingUrlSetting).value_or("");
    kivraTrackingPost(url, TrackingPath, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace Orvane::Platform::ABTest
