/*
 * Tells UTC time as the device clock plus an offset to a server clock. Awake restores the stored
 * offset if the boot time still matches, Start asks both network sources again, and Update polls
 * them until one has answered. While validated is false, Now returns the last valid time, so it
 * stands still instead of following the device clock. The offset, the boot time and the last valid
 * time live in the preferences between runs.
 */
#include "Runtime/KMR/AppDateTime.h"

#include "Runtime/Core/Time/TimeText.h"
#include "Runtime/KMR/BootTimePlugin.h"
#include "Runtime/KMR/Core/Ntp/HTTPClock.h"
#include "Runtime/KMR/Core/Ntp/NtpClock.h"
#include "engine/async/Routines.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Clock.h"

namespace KMR {

namespace {
constexpr int64_t kSaveIntervalMs = 10 * 60 * 1000;
constexpr int64_t kBootToleranceMs = 10000;
int64_t DeviceUtcNow() { return engine::Clock::UtcNowMilliseconds(); }
}  // namespace

AppDateTime* AppDateTime::Initialize() {
    if (instance) return instance.Get();
    engine::Object* object = engine::Object::Create("AppDateTime");
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<AppDateTime>();
}

AppDateTime::AppDateTime()
    : ntpClock(std::make_unique<Core::Ntp::NtpClock>(options.ntp)),
      httpClock(std::make_unique<Core::Ntp::HTTPClock>(options.httpUrl)) {}

AppDateTime::~AppDateTime() = default;

int64_t AppDateTime::UtcNow() { return instance ? instance.Get()->Now() : DeviceUtcNow(); }

bool AppDateTime::Validated() { return instance && instance.Get()->validated; }

int64_t AppDateTime::LastValidTime() { return instance ? instance.Get()->LatestValid() : DeviceUtcNow(); }

void AppDateTime::SetEnabled(bool value) { engine::Prefs::SetInt(kEnabledKey, value ? 1 : 0); }

void AppDateTime::Awake() {
    instance = this;
    // The library wrote this in the device's culture; this build is invariant throughout.
    lastBootTime = Orvane::Platform::Time::ParseInvariantDateTime(engine::Prefs::GetString(kBootKey));
    if (IsBootSame()) {
        if (const auto offset = Orvane::Platform::Time::ParseTimeSpan(engine::Prefs::GetString(kServerOffsetKey))) {
            serverOffset = *offset;
            validated = true;
            SaveLastValidTime();
        }
    }
}

int64_t AppDateTime::Now() { return validated ? DeviceUtcNow() + serverOffset : LatestValid(); }

int64_t AppDateTime::LatestValid() {
    if (!latestValidTime) {
        const auto stored = engine::ParseRoundTrip(engine::Prefs::GetString(kLatestValidTimeKey));
        // With nothing readable stored, the device time of this first call is cached but not
        // written, so an unvalidated clock stays at that moment.
        latestValidTime = stored ? *stored : DeviceUtcNow();
    }
    return *latestValidTime;
}

void AppDateTime::SetLatestValid(int64_t value) {
    engine::Prefs::SetString(kLatestValidTimeKey, engine::FormatRoundTrip(value));
    latestValidTime = value;
}

void AppDateTime::SaveLastValidTime() {
    // The guard keeps the fallback value of an unvalidated clock out of the preferences.
    if (validated) SetLatestValid(Now());
}

bool AppDateTime::IsBootSame() const {
    if (!lastBootTime) return false;
    const int64_t difference = BootTimePlugin::GetUtcBootTime() - *lastBootTime;
    // Both bounds are exclusive: a boot time 9,999 ms away from the stored one still counts as the
    // same boot, 10,000 ms does not.
    return difference < kBootToleranceMs && difference > -kBootToleranceMs;
}

void AppDateTime::CheckTime() {
    if (validated && !IsBootSame()) validated = false;
}

void AppDateTime::Sync() {
    waitingClock = true;
    ntpClock->Sync();
    engine::StartRoutine(*this, httpClock->Sync());
}

void AppDateTime::Start() {
    CheckTime();
    Sync();
}

void AppDateTime::OnApplicationPause(bool paused) {
    if (!paused) {
        if (!validated) Sync();
        CheckTime();
    }
    SaveLastValidTime();
}

void AppDateTime::Update() {
    // A source's Ready stays true after its answer, so waitingClock limits this block to one run
    // per Sync. Without it the old ServerTime would be set against a later device time on every
    // frame. NTP wins when both are ready.
    const bool ntpReady = waitingClock && ntpClock->Ready;
    if (waitingClock && (ntpReady || httpClock->Ready)) {
        const int64_t serverTime = ntpReady ? ntpClock->ServerTime : httpClock->ServerTime;
        // With a server time of 5,000,000 and a device time of 4,940,000 the offset is 60,000, and
        // a device time of 4,950,000 later reads as 5,010,000.
        serverOffset = serverTime - DeviceUtcNow();
        waitingClock = false;
        validated = true;
        const std::string bootText = Orvane::Platform::Time::FormatInvariantDateTime(BootTimePlugin::GetUtcBootTime());
        // Parsing the text back gives memory the same value the next run will read from the
        // preferences.
        lastBootTime = Orvane::Platform::Time::ParseInvariantDateTime(bootText);
        engine::Prefs::SetString(kBootKey, bootText);
        engine::Prefs::SetString(kServerOffsetKey, Orvane::Platform::Time::FormatTimeSpan(serverOffset));
        engine::Prefs::Save();
        SaveLastValidTime();
    }
    if (validated && Now() - LatestValid() > kSaveIntervalMs) SaveLastValidTime();
}

}  // namespace KMR
