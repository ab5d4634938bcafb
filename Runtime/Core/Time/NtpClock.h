#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Time/ISafeDateTimeClock.h"

namespace Orvane::Platform::Time {

struct NtpClockOptions {
    std::vector<std::string> servers;   // empty: NtpClock::NistServers
    uint16_t port = 123;
    int32_t receiveTimeoutMs = 5000;    // a silent server leaves the source not ready
};

// An SNTP client: each sync asks the next server of the list for its transmit time.
// The exchange runs on a pool thread; the result is published for the frame step to read.
class NtpClock : public ISafeDateTimeClock {
public:
    static const std::vector<std::string> NistServers;

    explicit NtpClock(NtpClockOptions options = {});
    ~NtpClock() override;
    NtpClock(const NtpClock&) = delete;
    NtpClock& operator=(const NtpClock&) = delete;

    bool IsReady() const override;
    void Sync() override;
    int64_t GetServerTime() const override;

    // The server port of the next syncs.
    void SetPort(uint16_t value) { port = value; }
    uint16_t Port() const { return port; }

    // Told of every finished exchange, on the main thread.
    SyncObserver OnFinishSync;

    // The 48-byte client request: version 4, mode 3.
    static std::vector<uint8_t> BuildRequest();
    // The transmit time of a server reply as Unix milliseconds (no round-trip correction), or
    // none with `error` set when the reply is short, not from a server (mode 4) or a
    // kiss-of-death (stratum 0).
    static std::optional<int64_t> ReadReply(const uint8_t* reply, size_t length, std::string& error);

    struct Shared;

private:
    std::shared_ptr<Shared> state;
    std::vector<std::string> servers;
    uint16_t port;
    int32_t receiveTimeoutMs;
    uint32_t _lastServer = 0;
};

}  // namespace Orvane::Platform::Time
