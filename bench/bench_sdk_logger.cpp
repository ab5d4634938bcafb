// The SDK logs many Debug and Info lines; the game runs at Error, so a filtered record must cost
// only the level test. The written path is measured beside it for scale.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Identification/StoredPlayer.h"
#include "Runtime/Core/Logging/PlatformLoggerBuilder.h"
#include "Runtime/Core/Logging/UnhandledExceptions.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"

namespace {

using namespace Orvane::Platform;

// The few values a written record reads (player, game token, bundle, version); the rest is empty.
class BenchIdentification : public IPlatformIdentification {
public:
    std::shared_ptr<IPlatformPlayer> Player() const override { return player; }
    // Returned by reference, so the event has to be a member that lives as long as this object.
    engine::Event<std::shared_ptr<IPlatformPlayer>>& PlayerUpdated() override { return updated; }
    std::string DeviceId() const override { return "device-1"; }
    std::string AdId() const override { return {}; }
    std::string BundleId() const override { return "com.orvaneworks.game"; }
    std::string GameTokenId() const override { return "token-1"; }
    std::string TenantId() const override { return "token-1:production"; }
    PlatformEnvironment Environment() const override { return PlatformEnvironment::Production; }
    std::string PlatformVersion() const override { return {}; }
    std::string GameVersion() const override { return "3.0"; }
    std::string GameBuildNumber() const override { return "1"; }
    std::shared_ptr<IInstallInfo> CurrentInstall() const override { return nullptr; }
    std::shared_ptr<IInstallInfo> FirstInstall() const override { return nullptr; }
    bool IsReinstall() const override { return false; }
    bool IsFirstSession() const override { return true; }
    std::int64_t SessionCount() const override { return 1; }
    // An empty time_point is the clock's epoch, a fixed value that costs no clock read.
    std::chrono::system_clock::time_point CurrentSessionStartDate() const override { return {}; }
    std::chrono::system_clock::time_point PreviousSessionStartDate() const override { return {}; }

private:
    // Built once with the object; Player() then only copies the shared pointer, so a record that
    // asks for the player does not pay for making one.
    std::shared_ptr<IPlatformPlayer> player = std::make_shared<StoredPlayer>("", "acc-1", "", "acc-1", std::nullopt);
    engine::Event<std::shared_ptr<IPlatformPlayer>> updated;
};

// Called before the timed loop in both benchmarks, so building the logger is not part of either
// result. The level given here is the threshold that decides which records are written.
std::shared_ptr<Logging::PlatformLogger> MakeLogger(PlatformLogLevel level) {
    // Makes the benchmark's own thread the main thread before any part of the logger is built.
    engine::MainThread::BindToCurrentThread();
    // Without this the written path would also measure the speed of the terminal.
    engine::Log::SetEchoToStderr(false);
    Logging::PlatformLoggerBuilder builder(std::make_shared<BenchIdentification>(),
                                           std::make_shared<Threading::PlatformThreading>(),
                                           PlatformLoggerOptions(level));
    // Build returns a pair; only the logger is kept, and the second part is dropped here.
    return builder.Build().first;
}

void BM_FilteredDebugRecord(benchmark::State& state) {
    auto logger = MakeLogger(PlatformLogLevel::Error);
    int value = 0;
    // Debug lies below Error, so the record is filtered. The arguments are still evaluated at the
    // call: value goes up by one each time, and that small cost is part of the result.
    for (auto _ : state) logger->LogDebug("[Networking] Request {0} sent to {1}", ++value, "host");
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_FilteredDebugRecord);

// Same threshold and same argument shapes as the filtered benchmark, so the difference between the
// two is roughly what writing a record costs.
void BM_WrittenErrorRecord(benchmark::State& state) {
    auto logger = MakeLogger(PlatformLogLevel::Error);
    int value = 0;
    // Error meets the Error threshold, so each pass writes a record; {0} takes the counter and {1}
    // the text, which makes the first one "Request 1 failed on host".
    for (auto _ : state) logger->LogError("[Networking] Request {0} failed on {1}", ++value, "host");
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_WrittenErrorRecord);

}  // namespace
