#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Time/NtpClock.h"
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace KMR {

namespace Core::Ntp {
class NtpClock;
class HTTPClock;
}  // namespace Core::Ntp

struct AppDateTimeOptions {
    Orvane::Platform::Time::NtpClockOptions ntp;
    std::optional<std::string> httpUrl;  // none: the deployment's time service
};

// The utility library's trusted clock: the device UTC time plus an offset measured against
// network time, kept across runs while the phone reports the same boot time, and frozen at the
// last trusted value while unvalidated. Times are UTC Unix milliseconds. Main thread only.
class AppDateTime : public engine::Component {
public:
    // Sources used by the next Initialize.
    static inline AppDateTimeOptions options;

    // Creates the clock on a kept object named "AppDateTime"; later calls keep the first.
    static AppDateTime* Initialize();
    static engine::ObjRef<AppDateTime> Instance() { return instance; }

    // The device's UTC time while no clock exists.
    static int64_t UtcNow();
    static bool Validated();
    static int64_t LastValidTime();

    // The stored switch is kept, but the clock is always on.
    static bool IsEnabled() { return true; }
    static void SetEnabled(bool value);

    AppDateTime();
    ~AppDateTime() override;

    static constexpr const char* kServerOffsetKey = "AppDateTimeServerOffset";
    static constexpr const char* kLatestValidTimeKey = "AppDateTime_LatestValidTime";
    static constexpr const char* kBootKey = "AppDateTimeBoot";
    static constexpr const char* kEnabledKey = "AppDateTime_IsEnabled";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    int64_t Now();
    int64_t LatestValid();
    void SetLatestValid(int64_t value);
    void SaveLastValidTime();
    void CheckTime();
    void Sync();
    bool IsBootSame() const;

    static inline engine::ObjRef<AppDateTime> instance;

    std::unique_ptr<Core::Ntp::NtpClock> ntpClock;
    std::unique_ptr<Core::Ntp::HTTPClock> httpClock;
    std::optional<int64_t> lastBootTime;
    int64_t serverOffset = 0;
    std::optional<int64_t> latestValidTime;
    bool waitingClock = false;
    bool validated = false;
};

}  // namespace KMR
