#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Orvane::Platform::Time {

// Tells a device restart or a device clock change since the clock was last validated, from the
// boot time: device UTC now minus the time the device has been up. Changing the clock moves
// it; a restart resets the up time.
class DateChangedDetector {
public:
    using ElapsedSource = std::function<int64_t()>;  // milliseconds since the device booted

    // Reads "SafeDateTimeBoot"; without a readable value nothing ever matches.
    explicit DateChangedDetector(ElapsedSource elapsedSinceBoot = {});

    // The stored boot time and the boot time now differ by less than 10 s, either way.
    bool IsDateSameSinceLastValidation() const;
    // Stores the boot time now in the field and in "SafeDateTimeBoot".
    void ValidateDate();

    int64_t BootTimeNow() const;
    std::optional<int64_t> LastTrustableBootTime() const { return _lastTrustableBootTime; }

    // The monotonic time since boot, counting time asleep.
    static int64_t SystemElapsedSinceBoot();

    static constexpr const char* kPrefKey = "SafeDateTimeBoot";

private:
    ElapsedSource elapsed;
    std::optional<int64_t> _lastTrustableBootTime;  // Unix ms; none never matches
};

}  // namespace Orvane::Platform::Time
