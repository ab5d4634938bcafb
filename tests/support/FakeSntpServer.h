#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// An SNTP server on 127.0.0.1 and a system-picked UDP port. It answers each 48-byte request
// with a server-mode reply whose transmit timestamp (seconds since 1900 and a 32-bit binary
// fraction) is the one set here, or stays silent to let a client's receive time-out run out.
class FakeSntpServer {
public:
    using Packet = std::array<uint8_t, 48>;

    FakeSntpServer();
    ~FakeSntpServer();
    FakeSntpServer(const FakeSntpServer&) = delete;
    FakeSntpServer& operator=(const FakeSntpServer&) = delete;

    uint16_t Port() const { return port; }
    void SetTransmitTime(uint32_t secondsSince1900, uint32_t fraction);
    void SetSilent(bool silent) { quiet = silent; }
    // The reply's first two bytes: leap/version/mode and stratum (0x24 and 1 by default).
    void SetReplyHeader(uint8_t firstByte, uint8_t stratum) {
        header = firstByte;
        replyStratum = stratum;
    }

    std::vector<Packet> Requests() const;

    static constexpr uint32_t kUnixEpochIn1900 = 2208988800u;  // seconds from 1900 to 1970

private:
    void Run();

    int fd = -1;
    uint16_t port = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> quiet{false};
    std::atomic<uint8_t> header{0x24};
    std::atomic<uint8_t> replyStratum{1};
    std::atomic<uint32_t> seconds{0};
    std::atomic<uint32_t> fraction{0};
    mutable std::mutex mutex;
    std::vector<Packet> requests;
    std::thread thread;
};
