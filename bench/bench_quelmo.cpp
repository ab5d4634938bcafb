// Requests through the game-server client library to the loopback server and back: how many
// per second, and the round trip of each request at the median and the 99th percentile. The
// server keeps no capture of the requests, so its log does not grow inside the timed loop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/quelmo/LoopbackGameServer.h"
#include "platform/quelmo/QuelmoLibrary.h"
#include "platform/quelmo/QuelmoNative.h"

namespace {

using Clock = std::chrono::steady_clock;
// Request ids run from 1 to this number. It also sizes the two time arrays of a round, so an id
// above it would index past their end.
constexpr int kRequests = 10000;

// What the sending thread and the callbacks share for one round. The mutex guards the two counts,
// and both time arrays get their full size up front, so writing a slot never reallocates them.
struct Round {
    std::mutex mutex;
    std::condition_variable done;
    // Counts failures as well as replies, so a wait on it ends even when some requests fail.
    int answered = 0;
    int failed = 0;
    std::vector<Clock::time_point> sent = std::vector<Clock::time_point>(kRequests);
    std::vector<Clock::time_point> received = std::vector<Clock::time_point>(kRequests);
};
// The callbacks are handed no round, so they find it here. It must be set before the first Send of
// a round and stay set until every request of that round is answered.
Round* active = nullptr;

void OnResponse(qc_client_t*, uint32_t id, const QuelmoBuffer*) {
    // Read before taking the lock, so time spent waiting for the mutex is not added to the round
    // trip.
    auto now = Clock::now();
    std::lock_guard lock(active->mutex);
    // Ids start at 1 and slots at 0: the reply to id 1 goes to slot 0, the reply to id 10000 to
    // slot 9999.
    active->received[id - 1] = now;
    ++active->answered;
    // Notified with the mutex held: the waiter cannot return from its wait, and so cannot destroy
    // the round, while this call still uses the condition variable.
    active->done.notify_all();
}

void OnError(qc_client_t*, uint32_t, const QuelmoBindingError*) {
    std::lock_guard lock(active->mutex);
    ++active->failed;
    ++active->answered;
    active->done.notify_all();
}

std::atomic<bool> connected{false};
void OnEvent(qc_client_t*, int32_t ev, void*, const char*, const char*) {
    if (ev == QC_EV_CONNECTED)
        connected = true;
}

struct Setup {
    platform::quelmo::LoopbackGameServer server;
    qc_client_t* client = nullptr;
    std::string body = std::string(64, 'x');

    Setup() {
        // Echoes the request, so the 64-byte body travels both ways.
        server.OnRaw("metagame.m.echo", [](const std::string& request) { return request; });
        server.CaptureRequests(false);
        client = qc_binding_create(1, 0, 1, 4);
        qc_client_add_ev_handler(client, OnEvent, nullptr, nullptr);
        connected = false;
        qc_client_connect(client, server.Host().c_str(), server.Port(), "{}");
        // Both waits belong to the constructor, which finishes before the timed loop starts, so
        // connecting is not measured.
        server.WaitForConnections(1);
        platform::quelmo::QuelmoLibrary::WaitIdle();
    }
    // Runs before the members are destroyed, so the client is gone before the server it talks to.
    ~Setup() { qc_binding_destroy(client); }

    void Send(uint32_t id) {
        // Stamped before the call, so the round trip includes the cost of issuing the request.
        active->sent[id - 1] = Clock::now();
        qc_binding_binary_request(client, "metagame.m.echo", body.data(), static_cast<int64_t>(body.size()), id, -1,
                                  OnResponse, OnError);
    }
};

// Round trips of the finished round, in microseconds, appended to `out`.
void CollectLatencies(std::vector<double>& out) {
    for (int i = 0; i < kRequests; ++i)
        out.push_back(std::chrono::duration<double, std::micro>(active->received[i] - active->sent[i]).count());
}

void ReportLatencies(benchmark::State& state, std::vector<double>& latencies) {
    // With no samples, size() - 1 below would wrap around.
    if (latencies.empty()) return;
    std::sort(latencies.begin(), latencies.end());
    // The index is cut down to a whole number, without interpolation: for 10,000 samples p50 reads
    // index 4999 (from 4999.5) and p99 index 9899 (from 9899.01).
    const auto at = [&](double p) { return latencies[static_cast<size_t>(p * static_cast<double>(latencies.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

// All 10,000 requests in flight at once, as a burst of game calls would be.
void BM_QuelmoPipelined10k(benchmark::State& state) {
    Setup setup;
    std::vector<double> latencies;
    for (auto _ : state) {
        Round current;
        active = &current;
        for (uint32_t id = 1; id <= kRequests; ++id)
            setup.Send(id);
        std::unique_lock lock(current.mutex);
        // The count is tested before sleeping, so replies that came in during the sends are not
        // missed.
        current.done.wait(lock, [&] { return current.answered == kRequests; });
        // Copying 10,000 latencies is bookkeeping, so the clock stops for it.
        state.PauseTiming();
        CollectLatencies(latencies);
        state.ResumeTiming();
        if (current.failed != 0)
            state.SkipWithError("requests failed");
        active = nullptr;
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kRequests), benchmark::Counter::kIsRate);
    ReportLatencies(state, latencies);
}
// Wall time, because this thread sleeps while it waits and its CPU time would leave that out.
BENCHMARK(BM_QuelmoPipelined10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// One request at a time: the round trip is what the library adds to each request.
void BM_QuelmoSequential10k(benchmark::State& state) {
    Setup setup;
    std::vector<double> latencies;
    for (auto _ : state) {
        Round current;
        active = &current;
        for (uint32_t id = 1; id <= kRequests; ++id) {
            setup.Send(id);
            // Scoped to one pass of the loop: the lock is released before the next Send, so the
            // next callback can take the mutex.
            std::unique_lock lock(current.mutex);
            // The count covers the whole round, so request 3 waits for the third answer, not for
            // one more since some reset.
            current.done.wait(lock, [&] { return current.answered >= static_cast<int>(id); });
        }
        state.PauseTiming();
        CollectLatencies(latencies);
        state.ResumeTiming();
        if (current.failed != 0)
            state.SkipWithError("requests failed");
        active = nullptr;
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kRequests), benchmark::Counter::kIsRate);
    ReportLatencies(state, latencies);
}
BENCHMARK(BM_QuelmoSequential10k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
