// Cost of the per-frame async work: the routines step with many live routines, and the
// main-thread queue round trip.
#include <benchmark/benchmark.h>

#include "engine/async/MainThread.h"
#include "engine/async/Routines.h"

namespace {

// Never finishes by itself: it counts once, then yields, so each later step resumes it for one
// more count. The counter belongs to the caller and must outlive the routine.
engine::Routine Ticker(int* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
    }
}

void BM_RoutinesStep(benchmark::State& state) {
    engine::Routines::ResetForTests();
    int counter = 0;
    for (int i = 0; i < state.range(0); ++i) engine::Routines::Start({}, Ticker(&counter));
    for (auto _ : state) engine::Routines::Step(1.0f / 60);
    benchmark::DoNotOptimize(counter);
    // One step stands for as many items as there are routines: 1000 of them make an iteration 1000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Routines::ResetForTests();
}
BENCHMARK(BM_RoutinesStep)->Arg(100)->Arg(1000);

void BM_PostAndDrain(benchmark::State& state) {
    engine::MainThread::ResetForTests();
    int counter = 0;
    for (auto _ : state) {
        // The 64 posts share one drain, so its fixed cost is spread over them.
        for (int i = 0; i < 64; ++i) engine::MainThread::Post([&counter] { ++counter; });
        engine::MainThread::Drain();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PostAndDrain);

}  // namespace
