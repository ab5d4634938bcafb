#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "engine/async/MainThread.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Clock.h"
#include "platform/java/AndroidDevice.h"
#include "platform/services/AndroidNotifications.h"
#include "platform/services/AndroidPermissions.h"
#include "tests/support/TempFolder.h"

// Every event the notification service sends: name and attributes in order.
class RecordingAnalytics : public Orvane::Platform::Analytics::IAnalytics {
public:
    struct Sent {
        std::string eventId;
        std::vector<std::pair<std::string, std::string>> attributes;
        bool oneTime = true;
    };

    void SendEvent(const std::string& eventId,
                   const std::optional<Orvane::Platform::Analytics::AnalyticsParameters>& parameters,
                   bool oneTime) override {
        Sent sent{eventId, {}, oneTime};
        if (parameters) {
            for (const auto& [key, value] : *parameters) sent.attributes.emplace_back(key, value);
        }
        events.push_back(std::move(sent));
    }
    void SendEvent(const google::protobuf::Message*, bool) override {}
    void SetIdentifier(const std::string&, const Orvane::Platform::Utilities::MetadataValue&) override {}
    void AddLogger(std::shared_ptr<Orvane::Platform::Analytics::IAnalyticsLogger>) override {}
    void RemoveLogger(const std::shared_ptr<Orvane::Platform::Analytics::IAnalyticsLogger>&) override {}
    void TriggerAllEventsUpload() override {}
    void AddTrackingConsentListener(std::function<void(bool)>) override {}
    void Dispose() override {}
    Orvane::Platform::PlatformLogLevel LogLevel() const override { return Orvane::Platform::PlatformLogLevel::Info; }
    void SetLogLevel(Orvane::Platform::PlatformLogLevel) override {}
    bool IsInitialized() const override { return true; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.eventId);
        return names;
    }
    std::vector<Sent> Named(const std::string& eventId) const {
        std::vector<Sent> out;
        for (const auto& e : events) {
            if (e.eventId == eventId) out.push_back(e);
        }
        return out;
    }

    std::vector<Sent> events;
};

// A phone of a chosen Android API level.
class FakeDeviceInfo : public Orvane::Platform::IPlatformDeviceInfo {
public:
    explicit FakeDeviceInfo(int32_t apiLevel) : apiLevel(apiLevel) {}
    Orvane::Platform::SystemInfo System() const override {
        return {Orvane::Platform::PlatformType::Android, "13", Orvane::Platform::SystemAndroidInfo{apiLevel}};
    }
    Orvane::Platform::RegionInfo Region() const override { return {}; }
    std::string Model() const override { return "Headless HX1"; }

    int32_t apiLevel;
};

// A phone at API level 33 with a clean notification package and permission state, a temporary
// data folder, a fixed clock in a zone three hours west of UTC, and the main thread bound here.
class NotificationEnvironment {
public:
    static constexpr int64_t kNowMs = 1766718000000;  // 2025-12-26T03:00:00Z

    NotificationEnvironment() {
        Reset();
        engine::Clock::SetNowForTests(kNowMs);
        engine::Clock::SetBaseUtcOffsetForTests(-180);
        SetApiLevel(33);
    }
    ~NotificationEnvironment() {
        Reset();
        engine::Clock::ResetForTests();
        platform::java::AndroidDevice::Get().ResetForTests();
    }

    void SetApiLevel(int32_t level) {
        platform::services::AndroidPermissions::SetApiLevel(level);
        deviceInfo->apiLevel = level;
    }
    void Grant(bool granted = true) {
        platform::services::AndroidPermissions::SetGranted(platform::services::AndroidPermissions::kPostNotifications,
                                                           granted);
    }

    TempFolder folder;
    std::shared_ptr<FakeDeviceInfo> deviceInfo = std::make_shared<FakeDeviceInfo>(33);
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();

private:
    static void Reset() {
        engine::MainThread::ResetForTests();
        engine::MainThread::BindToCurrentThread();
        platform::services::AndroidNotifications::ResetForTests();
        platform::services::AndroidPermissions::ResetForTests();
    }
};
