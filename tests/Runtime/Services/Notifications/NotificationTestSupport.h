/*
 * Gives the notification tests a predictable phone and clock. NotificationEnvironment resets the
 * static state of the main thread, notifications and permissions both when it is built and when it
 * is destroyed, so one test cannot leak into the next. It also owns the temporary folder, the
 * device info and the recording analytics that tests hand to the code under test.
 */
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
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TempFolder.h"


// A phone of a chosen Android API level.
class FakeDeviceInfo : public Orvane::Platform::IPlatformDeviceInfo {
public:
    explicit FakeDeviceInfo(int32_t apiLevel) : apiLevel(apiLevel) {}
    Orvane::Platform::SystemInfo System() const override {
        return {Orvane::Platform::PlatformType::Android, "13", Orvane::Platform::SystemAndroidInfo{apiLevel}};
    }
    Orvane::Platform::RegionInfo Region() const override { return {}; }
    std::string Model() const override { return "Headless HX1"; }

    // Read again at each call of System, so a later change is visible to those who already hold
    // the object.
    int32_t apiLevel;
};

// A phone at API level 33 with a clean notification package and permission state, a temporary
// data folder, a fixed clock in a zone three hours west of UTC, and the main thread bound here.
class NotificationEnvironment {
public:
    static constexpr int64_t kNowMs = 1766718000000;  // 2025-12-26T03:00:00Z

    NotificationEnvironment() {
        // Comes first, so that the settings below are not wiped by the reset.
        Reset();
        engine::Clock::SetNowForTests(kNowMs);
        // In minutes: 180 west of UTC turns 03:00 UTC into local midnight.
        engine::Clock::SetBaseUtcOffsetForTests(-180);
        SetApiLevel(33);
    }
    ~NotificationEnvironment() {
        Reset();
        engine::Clock::ResetForTests();
        platform::java::AndroidDevice::Get().ResetForTests();
    }

    // Updates the permission side and the device info together, so that the two cannot disagree
    // about the level.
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
        // Binds after the reset, making the thread that runs the test the main thread.
        engine::MainThread::BindToCurrentThread();
        platform::services::AndroidNotifications::ResetForTests();
        platform::services::AndroidPermissions::ResetForTests();
    }
};
