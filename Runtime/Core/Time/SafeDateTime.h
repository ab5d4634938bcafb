#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Runtime/Core/Time/DateChangedDetector.h"
#include "Runtime/Core/Time/HttpClock.h"
#include "Runtime/Core/Time/ISafeDateTimeClock.h"
#include "Runtime/Core/Time/NtpClock.h"

namespace Orvane::Platform::Time {

struct SafeDateTimeOptions {
    NtpClockOptions ntp;
    HttpClockOptions http;
    // Replace the built sources (tests).
    std::shared_ptr<ISafeDateTimeClock> ntpSource;
    std::shared_ptr<ISafeDateTimeClock> httpSource;
    DateChangedDetector::ElapsedSource elapsedSinceBoot;  // none: the device's boot clock
};

// A UTC time the player cannot move with the device clock: the device time plus an offset
// measured against network time, kept across runs while the device has neither restarted nor
// had its clock changed. Without a trusted offset the time stands still at the last trusted
// value. Starts on first use; a hidden listener then drives it from the frame loop.
// Times are UTC Unix milliseconds. Main thread only.
class SafeDateTime {
public:
    static inline std::function<void(bool)> OnValidationChanged;

    // Sources and hosts used when the clock starts; ignored once it has started. Throws
    // std::invalid_argument for a time endpoint that is not https.
    static void Configure(SafeDateTimeOptions options);

    static int64_t UtcNow();
    static int64_t LastValidTime();
    static bool Validated();
    static bool IsStarted();

    // Driven by the listener.
    static void OnStart();
    static void OnUpdate();
    static void OnPause(bool pausing);

    static constexpr const char* kServerOffsetKey = "SafeDateTime_ServerOffset";
    static constexpr const char* kLatestValidTimeKey = "SafeDateTime_LatestValidTime";

    // Forgets the started clock and the configured options (the engine's objects stay).
    static void ResetForTests();

private:
    static void EnsureStarted();
    static void SetLastValidTime(int64_t value);
    static void SetValidated(bool value);
    static void SaveLastValidTime();
    static void CheckTime();
    static void StartSync();
};

}  // namespace Orvane::Platform::Time
