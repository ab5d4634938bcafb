#include "Runtime/Core/Time/DateChangedDetector.h"

#include <chrono>
#include <cstdio>

#include "Runtime/Core/Time/TimeText.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Clock.h"

namespace Orvane::Platform::Time {

namespace {
constexpr int64_t kToleranceMs = 10000;
}

DateChangedDetector::DateChangedDetector(ElapsedSource elapsedSinceBoot)
    : elapsed(elapsedSinceBoot ? std::move(elapsedSinceBoot) : ElapsedSource(&SystemElapsedSinceBoot)),
      _lastTrustableBootTime(ParseInvariantDateTime(engine::Prefs::GetString(kPrefKey))) {}

int64_t DateChangedDetector::SystemElapsedSinceBoot() {
    // The kernel's up time keeps counting while the device sleeps, so a night in standby does
    // not look like a clock change.
    if (std::FILE* file = std::fopen("/proc/uptime", "r")) {
        double seconds = 0;
        const bool read = std::fscanf(file, "%lf", &seconds) == 1;
        std::fclose(file);
        if (read) return static_cast<int64_t>(seconds * 1000.0);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t DateChangedDetector::BootTimeNow() const { return engine::Clock::UtcNowMilliseconds() - elapsed(); }

bool DateChangedDetector::IsDateSameSinceLastValidation() const {
    if (!_lastTrustableBootTime) return false;
    const int64_t difference = BootTimeNow() - *_lastTrustableBootTime;
    return difference < kToleranceMs && difference > -kToleranceMs;
}

void DateChangedDetector::ValidateDate() {
    const int64_t bootTime = BootTimeNow();
    const std::string text = FormatInvariantDateTime(bootTime);
    // The stored text holds whole seconds; keep the field as it will read back next run.
    _lastTrustableBootTime = ParseInvariantDateTime(text);
    engine::Prefs::SetString(kPrefKey, text);
}

}  // namespace Orvane::Platform::Time
