// The SDK logs many Debug and Info lines; the game runs at Error, so a filtered record must cost
// only the level test. The written path is measured beside it for scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "Runtime/Core/Logging/PlatformLoggerBuilder.h"
#include "Runtime/Core/Logging/UnhandledExceptions.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "tests/support/IdentificationStub.h"

namespace {

using namespace Orvane::Platform;

class BenchPlayer : public IPlatformPlayer {
public:
    std::string AccountId() const override { return "acc-1"; }
    std::string Name() const override { return {}; }
    std::string PrivatePlayerId() const override { return {}; }
    std::string PublicPlayerId() const override { return "acc-1"; }
    std::optional<std::string> AuthenticationToken() const override { return std::nullopt; }
    std::chrono::system_clock::time_point BannedUntil() const override { return {}; }
    std::optional<std::string> BanReason() const override { return std::nullopt; }
};

class BenchIdentification : public IdentificationStub {
public:
    std::shared_ptr<IPlatformPlayer> Player() const override { return player; }
    std::string BundleId() const override { return "com.orvaneworks.game"; }
    std::string GameTokenId() const override { return "token-1"; }
    std::string GameVersion() const override { return "3.0"; }
    std::shared_ptr<IPlatformPlayer> player = std::make_shared<BenchPlayer>();
};

std::shared_ptr<Logging::PlatformLogger> MakeLogger(PlatformLogLevel level) {
    engine::MainThread::BindToCurrentThread();
    engine::Log::SetEchoToStderr(false);
    Logging::PlatformLoggerBuilder builder(std::make_shared<BenchIdentification>(),
                                           std::make_shared<Threading::PlatformThreading>(),
                                           PlatformLoggerOptions(level));
    return builder.Build().first;
}

void BM_FilteredDebugRecord(benchmark::State& state) {
    auto logger = MakeLogger(PlatformLogLevel::Error);
    int value = 0;
    for (auto _ : state) logger->LogDebug("[Networking] Request {0} sent to {1}", ++value, "host");
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_FilteredDebugRecord);

void BM_WrittenErrorRecord(benchmark::State& state) {
    auto logger = MakeLogger(PlatformLogLevel::Error);
    int value = 0;
    for (auto _ : state) logger->LogError("[Networking] Request {0} failed on {1}", ++value, "host");
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_WrittenErrorRecord);

}  // namespace
