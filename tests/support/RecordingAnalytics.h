#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Analytics/IAnalytics.h"

// An analytics sink that keeps every event sent through it, in order.
class RecordingAnalytics : public Orvane::Platform::Analytics::IAnalytics {
public:
    struct Sent {
        std::string eventId;
        Orvane::Platform::Analytics::AnalyticsParameters parameters;
        bool oneTime = false;
    };

    void SendEvent(const std::string& eventId,
                   const std::optional<Orvane::Platform::Analytics::AnalyticsParameters>& parameters,
                   bool oneTime) override {
        events.push_back({eventId, parameters.value_or(Orvane::Platform::Analytics::AnalyticsParameters{}), oneTime});
    }
    void SendEvent(const google::protobuf::Message*, bool) override {}
    void SetIdentifier(const std::string&, const Orvane::Platform::Utilities::MetadataValue&) override {}
    void AddLogger(std::shared_ptr<Orvane::Platform::Analytics::IAnalyticsLogger>) override {}
    void RemoveLogger(const std::shared_ptr<Orvane::Platform::Analytics::IAnalyticsLogger>&) override {}
    void TriggerAllEventsUpload() override {}
    void AddTrackingConsentListener(std::function<void(bool)>) override {}
    void Dispose() override {}
    Orvane::Platform::PlatformLogLevel LogLevel() const override { return level; }
    void SetLogLevel(Orvane::Platform::PlatformLogLevel value) override { level = value; }
    bool IsInitialized() const override { return true; }

    std::vector<Sent> events;

private:
    Orvane::Platform::PlatformLogLevel level = Orvane::Platform::PlatformLogLevel::Info;
};
