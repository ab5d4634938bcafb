#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Runtime/Core/Time/EmptyRoutineHost.h"
#include "Runtime/Core/Time/ISafeDateTimeClock.h"
#include "engine/async/Routine.h"
#include "engine/async/Routines.h"
#include "engine/core/ObjRef.h"

namespace Orvane::Platform::Time {

struct HttpClockOptions {
    // Answers GET with the Unix time in whole seconds as plain text. None: the deployment's time
    // service (`HttpClock::UrlSetting`).
    std::optional<std::string> url;
};

// The maker's HTTP time endpoint as a time source. The request runs as a routine on a hidden
// object so the frame loop steps it.
class HttpClock : public ISafeDateTimeClock {
public:
    // The deployment configuration's key of the time service's address.
    static constexpr const char* UrlSetting = "time_service.url";

    // Throws std::invalid_argument unless the address is https (plain http only on the loopback
    // host, for local servers).
    explicit HttpClock(HttpClockOptions options = {});
    ~HttpClock() override;
    HttpClock(const HttpClock&) = delete;
    HttpClock& operator=(const HttpClock&) = delete;

    const std::string& Url() const { return url; }
    bool IsReady() const override { return _ready; }
    void Sync() override;
    int64_t GetServerTime() const override { return _serverTime; }

    SyncObserver OnFinishSync;

    // https, or plain http on the loopback host only.
    static bool IsAllowedUrl(std::string_view url);
    // The options' address, else the deployment's time service; empty when neither is set.
    static std::string ResolveUrl(const HttpClockOptions& options);
    // The body as whole seconds since 1970 (surrounding white space and a sign allowed).
    static std::optional<int64_t> ParseSeconds(std::string_view text);

private:
    engine::Routine SyncRoutine();
    void Report(SafeDateTimeClockSyncData data);
    EmptyRoutineHost* Host();

    std::string url;
    engine::ObjRef<EmptyRoutineHost> routineHost;
    engine::RoutineId running;
    bool _ready = false;
    int64_t _serverTime = 0;
};

}  // namespace Orvane::Platform::Time
