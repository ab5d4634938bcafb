// Cost of the composite formatter on the texts the game logs and shows most.
#include <benchmark/benchmark.h>

#include "engine/text/Format.h"

namespace {

// Mixes an integer and a string argument, with no format specifiers to interpret.
void BM_FormatPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Format("{0} of {1} ready", 12, "squad"));
}
BENCHMARK(BM_FormatPlain);

void BM_FormatCustomDecimal(benchmark::State& state) {
    double v = 12.345;
    for (auto _ : state) {
        // The pattern shows at most two decimals and drops trailing zeros: 12.5 becomes "12.5K",
        // not "12.50K".
        benchmark::DoNotOptimize(engine::Format("{0:0.##}{1}", v, "K"));
        v += 0.001;
    }
}
BENCHMARK(BM_FormatCustomDecimal);

void BM_FormatGroupedInteger(benchmark::State& state) {
    int64_t v = 1234567;
    // The value grows with each call, so the digits vary while the grouping stays, as in
    // "1,234,567".
    for (auto _ : state) benchmark::DoNotOptimize(engine::Format("{0:N0}", v++));
}
BENCHMARK(BM_FormatGroupedInteger);

void BM_FormatFixedDouble(benchmark::State& state) {
    double v = 1234.5678;
    for (auto _ : state) {
        // Always two decimals: 1234.5678 gives "1234.57".
        benchmark::DoNotOptimize(engine::Format("{0:F2}", v));
        v += 0.01;
    }
}
BENCHMARK(BM_FormatFixedDouble);

void BM_FormatPlainFloat(benchmark::State& state) {
    float v = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Format("{0}", v));
        v += 0.37f;
    }
}
BENCHMARK(BM_FormatPlainFloat);

void BM_FormatRoundTripDouble(benchmark::State& state) {
    double v = 0.1;
    for (auto _ : state) {
        // Calls ToText directly, so no composite string is parsed here. Repeatedly adding 0.37
        // gathers binary rounding error, which tends to make the round-trip text long.
        benchmark::DoNotOptimize(engine::ToText(v, "R"));
        v += 0.37;
    }
}
BENCHMARK(BM_FormatRoundTripDouble);

}  // namespace
