#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace Orvane::Platform::Analytics {

class IAnalytics;

// An event's parameters. They keep the order they were added in, which is the order the
// Zarvo wrapper receives them in.
using AnalyticsParameters = nlohmann::ordered_map<std::string, std::string>;

// A further destination for analytics events. The analytics service always hands it a map (an
// empty one for an event sent without parameters).
class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;
    virtual void LogEvent(const std::string& eventId, const AnalyticsParameters& parameters, bool oneTime) = 0;
};

class IAnalyticsOptions {
public:
    virtual ~IAnalyticsOptions() = default;
    virtual const std::vector<std::shared_ptr<IAnalyticsLogger>>& Loggers() const = 0;
    virtual void SetLoggers(std::vector<std::shared_ptr<IAnalyticsLogger>> value) = 0;
    virtual const std::shared_ptr<IAnalytics>& CustomAnalytics() const = 0;
    virtual void SetCustomAnalytics(std::shared_ptr<IAnalytics> value) = 0;
    virtual const std::string& ZarvoAppId() const = 0;
    virtual const std::string& LegacyIOSZarvoAppId() const = 0;
    virtual const std::string& LegacyAndroidZarvoAppId() const = 0;
};

// Switches analytics on. With custom analytics the builder uses that service instead of its own
// and does not start player consent.
class AnalyticsOptions : public IAnalyticsOptions {
public:
    explicit AnalyticsOptions(std::vector<std::shared_ptr<IAnalyticsLogger>> customLoggers = {},
                              std::shared_ptr<IAnalytics> customAnalytics = nullptr)
        : loggers(std::move(customLoggers)), customAnalytics(std::move(customAnalytics)) {}
    // SDK-internal.
    AnalyticsOptions(std::string zarvoAppId, std::vector<std::shared_ptr<IAnalyticsLogger>> customLoggers,
                     std::shared_ptr<IAnalytics> customAnalytics = nullptr)
        : loggers(std::move(customLoggers)), customAnalytics(std::move(customAnalytics)), zarvoAppId(std::move(zarvoAppId)) {}

    const std::vector<std::shared_ptr<IAnalyticsLogger>>& Loggers() const override { return loggers; }
    void SetLoggers(std::vector<std::shared_ptr<IAnalyticsLogger>> value) override { loggers = std::move(value); }
    const std::shared_ptr<IAnalytics>& CustomAnalytics() const override { return customAnalytics; }
    void SetCustomAnalytics(std::shared_ptr<IAnalytics> value) override { customAnalytics = std::move(value); }
    const std::string& ZarvoAppId() const override { return zarvoAppId; }
    // SDK-internal: the builder writes the app id it was given.
    void SetZarvoAppId(std::string value) { zarvoAppId = std::move(value); }
    const std::string& LegacyIOSZarvoAppId() const override { return legacyIOSZarvoAppId; }
    void SetLegacyIOSZarvoAppId(std::string value) { legacyIOSZarvoAppId = std::move(value); }
    const std::string& LegacyAndroidZarvoAppId() const override { return legacyAndroidZarvoAppId; }
    void SetLegacyAndroidZarvoAppId(std::string value) { legacyAndroidZarvoAppId = std::move(value); }

private:
    std::vector<std::shared_ptr<IAnalyticsLogger>> loggers;
    std::shared_ptr<IAnalytics> customAnalytics;
    std::string zarvoAppId;
    std::string legacyIOSZarvoAppId;
    std::string legacyAndroidZarvoAppId;
};

}  // namespace Orvane::Platform::Analytics
