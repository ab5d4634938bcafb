#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Networking/NameValueCollection.h"
#include "Runtime/Core/Utilities/OrderedMap.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::ABTest {

// One experiment the player takes part in. Texts the backend leaves out stay missing.
class ABTestTest {
public:
    std::optional<std::string> name;
    std::optional<std::string> group;
    std::int32_t version = 0;
    std::optional<std::string> state;
    bool isKivraExperiment = false;

    // Not opted out of analytics, not finished, and not burnt.
    bool IsTrackable() const;
    bool IsFinished() const { return state == "finished"; }
    // The group, or "(undef)" when it is empty or missing.
    std::string FormattedGroup() const;
    // Marks the test as used up by turning a positive version negative; a burnt or zero version stays.
    void Burn();
    // "{name}:{version}={group}".
    std::string ToString() const;

    friend bool operator==(const ABTestTest&, const ABTestTest&) = default;
};

struct KivraTracking {
    std::string trackingKey;
    std::string trackingValue;
    friend bool operator==(const KivraTracking&, const KivraTracking&) = default;
};

class ABTestConfig {
public:
    std::optional<std::vector<ABTestTest>> tests;
    std::optional<ABTest::KivraTracking> KivraTracking;
};

// Same field names in JSON; missing keys keep their defaults.
void to_json(nlohmann::ordered_json& j, const ABTestTest& test);
void from_json(const nlohmann::ordered_json& j, ABTestTest& test);
void to_json(nlohmann::ordered_json& j, const KivraTracking& tracking);
void from_json(const nlohmann::ordered_json& j, KivraTracking& tracking);
void to_json(nlohmann::ordered_json& j, const ABTestConfig& config);
void from_json(const nlohmann::ordered_json& j, ABTestConfig& config);

class IConfig {
public:
    virtual ~IConfig() = default;
    virtual std::shared_ptr<ABTestConfig> Get() = 0;
    // The `Update` event: the handler runs when the configuration changes, until the returned
    // subscription goes.
    virtual engine::Subscription SubscribeUpdate(std::function<void()> handler) = 0;
    virtual void AddCustomParameters(std::shared_ptr<const Networking::NameValueCollection> parameters,
                                     bool update) = 0;
};

class ITestSerializer {
public:
    virtual ~ITestSerializer() = default;
    virtual void Save(const std::vector<ABTestTest>& tests) = 0;
    virtual std::vector<ABTestTest> Load() = 0;
    virtual void Clear() = 0;
};

// Event parameters in the order they were added; values are texts or numbers.
using ABTestEventParameters = Utilities::OrderedMap<std::string, nlohmann::ordered_json>;

class IABTestAnalyticsLogger {
public:
    virtual ~IABTestAnalyticsLogger() = default;
    virtual void LogEvent(const std::string& eventId, const ABTestEventParameters& parameters) = 0;
};

// Posts an experiment-tracking body to the endpoint url + path.
using KivraTrackingPost =
    std::function<void(const std::string& url, const std::string& path, const std::vector<std::uint8_t>& data)>;

// SDK-internal options of the A/B tests; every field may stay empty.
struct ABTestOptions {
    std::shared_ptr<IConfig> customConfig;
    std::shared_ptr<ITestSerializer> customTestSerializer;
    std::shared_ptr<IABTestAnalyticsLogger> customLogger;
    KivraTrackingPost customKivraTrackingCallback;
};

}  // namespace Orvane::Platform::ABTest
