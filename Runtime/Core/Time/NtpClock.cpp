/*
 * Asks a time server over UDP for its clock. Sync raises the generation and starts a host lookup;
 * its callback submits Exchange to the thread pool, which sends the request, reads the reply and
 * publishes the time in Shared. The generation number ties these steps together: once a newer sync
 * or the destructor raises it, older work is dropped before it can publish. Outcomes of an
 * exchange are posted to the main thread, where OnFinishSync is called.
 */
#include "Runtime/Core/Time/NtpClock.h"

#include <mutex>
#include <stdexcept>

#include "engine/async/MainThread.h"
#include "engine/async/ThreadPool.h"
#include "engine/log/Log.h"
#include "engine/net/Dns.h"
#include "engine/net/UdpSocket.h"

namespace Orvane::Platform::Time {

namespace {
constexpr size_t kPacketSize = 48;
constexpr int64_t kNtpEpochUnixMs = -2208988800000;  // 1900-01-01T00:00:00Z
const char* const kFailurePrefix = "[SafeDateTime] NtpClock - error while getting remote clock: ";

// NTP sends its fields big-endian; assembling the bytes by shifts gives the same result on any
// host byte order.
uint32_t ReadBe32(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}
}  // namespace

const std::vector<std::string> NtpClock::NistServers = {
    "time.nist.gov",
    "europe.pool.ntp.org",
    "north-america.pool.ntp.org",
    "asia.pool.ntp.org",
    "oceania.pool.ntp.org",
    "south-america.pool.ntp.org",
    "africa.pool.ntp.org",
    "ptbtime1.ptb.de",
    "ptbtime2.ptb.de",
    "pool.ntp.org",
};

// What the pool thread and the main thread share; outlives the clock while an exchange runs.
struct NtpClock::Shared {
    // Stored with release after serverTime and loaded with acquire, so a reader that sees true
    // also sees the time stored before it, although serverTime itself is accessed relaxed.
    std::atomic<bool> ready{false};
    std::atomic<int64_t> serverTime{0};
    std::atomic<uint64_t> generation{0};  // a newer sync makes older exchanges stale
    std::mutex publish;                   // a stale exchange cannot publish after a new sync began
    NtpClock* owner = nullptr;            // main thread only; cleared when the clock goes
};

namespace {

// Holds the state weakly and looks at owner only inside the posted call. The destructor clears
// owner on that same thread, so a report still queued when the clock goes is dropped instead of
// calling a dead object.
void Report(const std::weak_ptr<NtpClock::Shared>& weak, SafeDateTimeClockSyncData data) {
    engine::MainThread::Post([weak, data = std::move(data)] {
        const auto state = weak.lock();
        if (!state || !state->owner || !state->owner->OnFinishSync) return;
        try {
            state->owner->OnFinishSync(data);
        } catch (const std::exception& e) {
            engine::Log::Error("[SafeDateTime] sync observer failed: {0}", e.what());
        }
    });
}

void ReportFailure(const std::weak_ptr<NtpClock::Shared>& weak, uint64_t generation, const std::string& error) {
    // A newer sync has taken over; its own outcome is the one to tell.
    if (const auto state = weak.lock(); !state || state->generation.load() != generation) return;
    SafeDateTimeClockSyncData data;
    data.Message = kFailurePrefix + error;
    data.ExceptionData = std::make_exception_ptr(std::runtime_error(error));
    Report(weak, std::move(data));
}

// Pool thread: one request and one reply over a fresh socket.
void Exchange(const std::shared_ptr<NtpClock::Shared>& state, uint64_t generation, const std::string& address,
              uint16_t port, int32_t timeoutMs) {
    const std::weak_ptr<NtpClock::Shared> weak = state;
    engine::net::UdpSocket socket;
    socket.SetReceiveTimeout(timeoutMs);
    if (!socket.Connect(address, port)) return ReportFailure(weak, generation, socket.LastError());
    std::vector<uint8_t> buffer = NtpClock::BuildRequest();
    if (socket.Send(buffer.data(), buffer.size()) != engine::net::SocketStatus::Ok)
        return ReportFailure(weak, generation, socket.LastError());
    size_t received = 0;
    if (socket.Receive(buffer.data(), buffer.size(), received) != engine::net::SocketStatus::Ok)
        return ReportFailure(weak, generation, socket.LastError());
    socket.Close();
    std::string error;
    const auto time = NtpClock::ReadReply(buffer.data(), received, error);
    if (!time) return ReportFailure(weak, generation, error);
    {
        // Check and stores share the lock that Sync holds while it clears ready and raises the
        // generation; checking outside it would let an old reply mark the new sync ready.
        std::lock_guard lock(state->publish);
        if (state->generation.load() != generation) return;
        state->serverTime.store(*time, std::memory_order_relaxed);
        state->ready.store(true, std::memory_order_release);
    }
    SafeDateTimeClockSyncData data;
    data.Success = true;
    Report(weak, std::move(data));
}

}  // namespace

NtpClock::NtpClock(NtpClockOptions options)
    : state(std::make_shared<Shared>()),
      servers(options.servers.empty() ? NistServers : std::move(options.servers)),
      port(options.port),
      receiveTimeoutMs(options.receiveTimeoutMs) {
    state->owner = this;
}

NtpClock::~NtpClock() {
    state->owner = nullptr;
    std::lock_guard lock(state->publish);
    ++state->generation;
}

bool NtpClock::IsReady() const { return state->ready.load(std::memory_order_acquire); }

int64_t NtpClock::GetServerTime() const { return state->serverTime.load(std::memory_order_relaxed); }

std::vector<uint8_t> NtpClock::BuildRequest() {
    std::vector<uint8_t> request(kPacketSize, 0);
    request[0] = 0x23;  // leap indicator 0, version 4, mode 3 (client)
    return request;
}

std::optional<int64_t> NtpClock::ReadReply(const uint8_t* reply, size_t length, std::string& error) {
    if (length < kPacketSize) {
        error = "short reply of " + std::to_string(length) + " bytes";
        return std::nullopt;
    }
    // The low three bits of the first byte hold the mode: 0x24 gives 4, a server, while an echo of
    // our own request, 0x23, gives 3 and is refused.
    const unsigned mode = reply[0] & 0x07;
    const unsigned stratum = reply[1];
    if (mode != 4 || stratum == 0) {
        error = "not a server reply (mode " + std::to_string(mode) + ", stratum " + std::to_string(stratum) + ")";
        return std::nullopt;
    }
    const uint64_t seconds = ReadBe32(reply + 40);
    const uint64_t fraction = ReadBe32(reply + 44);
    // The fraction counts units of 1/2^32 s, so 0x80000000 adds 500 ms. With seconds 3900000000
    // the sum is 3900000000500, and adding the negative epoch gives 1691011200500. The 64-bit
    // operands keep both products from overflowing.
    const uint64_t milliseconds = seconds * 1000 + (fraction * 1000) / 0x100000000ull;
    return kNtpEpochUnixMs + static_cast<int64_t>(milliseconds);
}

void NtpClock::Sync() {
    uint64_t generation = 0;
    {
        std::lock_guard lock(state->publish);
        state->ready.store(false, std::memory_order_release);
        generation = ++state->generation;
    }
    // Advances before use, so with several servers the first sync asks entry 1, and entry 0 comes
    // up after the end of the list. The constructor replaces an empty list, which keeps the modulo
    // from dividing by zero.
    _lastServer = (_lastServer + 1) % static_cast<uint32_t>(servers.size());
    const std::weak_ptr<Shared> weak = state;
    engine::net::Dns::GetHostAddressesAsync(
        servers[_lastServer], [weak, generation, port = port, timeout = receiveTimeoutMs](const engine::net::DnsResult& r) {
            const auto shared = weak.lock();
            // The lookup may finish after the clock is gone or another sync has begun; either way
            // its answer is dropped. A failed or empty lookup is logged without a call to
            // OnFinishSync, and ready stays false.
            if (!shared || shared->generation.load() != generation) return;
            if (!r.error.empty()) {
                engine::Log::Write(engine::LogLevel::Warning, "Exception occurred acquiring NTP server: " + r.error);
                return;
            }
            if (r.addresses.empty()) {
                engine::Log::Write(engine::LogLevel::Warning, "No NTP server found!");
                return;
            }
            engine::ThreadPool::Default().Submit([shared, generation, address = r.addresses.front(), port, timeout] {
                Exchange(shared, generation, address, port, timeout);
            });
        });
}

}  // namespace Orvane::Platform::Time
