// The enemies' life in a mission frame, from the shipped content: the zombies of content/ walking
// in on the squad of the shipped roster, crowding, biting, taken down by the squad's own guns on
// autoplay (no rounds added) and coming in again from their pools, stepped through the engine
// with the gameplay camera and without a HUD. The row reports the heap allocations per frame of
// every thread, and the warnings and errors logged, which a sound run never has.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/ContentMissionScene.h"
#include "bench/support/ProcessAllocations.h"

namespace {

void BM_EnemyFrame(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    ContentMissionScene scene({count, 0, false});
    if (!scene.Loaded()) {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    for (int i = 0; i < 300; ++i) scene.Frame();

    const int32_t killsBefore = scene.Kills();
    const int64_t complaintsBefore = scene.Complaints();
    // Counted over the frames alone: the benchmark's own loop may allocate around them.
    uint64_t allocations = 0;
    for (auto _ : state) {
        const process_alloc::Window window;
        scene.Frame();
        allocations += window.Count();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["complaints"] = static_cast<double>(scene.Complaints() - complaintsBefore);
    state.counters["kills/frame"] = static_cast<double>(scene.Kills() - killsBefore) / frames;
    state.counters["enemies_live"] = scene.EnemiesAlive();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnemyFrame)->Arg(256)->Arg(1024)->ArgNames({"enemies"})->Unit(benchmark::kMicrosecond);

}  // namespace
