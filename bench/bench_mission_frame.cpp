// The regular mode's whole mission frame as the game plays it from its shipped content: the
// zombies of content/ walking in on the armed squad of the shipped roster on autoplay, crowding,
// biting, taking hits, dying and coming in again from their pools, at least 300 rounds in flight,
// the gameplay camera and the standard HUD, stepped through the engine. Each measured frame is
// paired with a frame of the plain-array floor (the same per-object work without the engine),
// alternating which goes first, and the row reports:
//   median_ms   the median mission frame, wall time (worker jobs included)
//   floor_ms    the median floor frame
//   ratio       the median of mission/floor over the pairs (its spread as the paired rows give it)
//   goal_ms, goal  the most the frame and the ratio may be, at the enemy manager's cap
//   allocs/frame  heap allocations per frame of every thread, malloc and operator new alike
// Run it pinned to one core (taskset -c N) so the workers share the frame's core.
//
// Instruction counts, which hold still on a loaded machine, come from callgrind collecting only the
// measured frames, pinned so that the jobs run on the frame's thread and are counted with it:
//   taskset -c N valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' bench_mission_frame
//     --benchmark_filter=enemies:1024 --benchmark_min_time=0.001
// then the inclusive cost of MeasuredFrame over its calls (callgrind_annotate --inclusive=yes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/support/ContentMissionScene.h"
#include "bench/support/Paired.h"
#include "bench/support/PlainMissionFloor.h"
#include "bench/support/ProcessAllocations.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int32_t RoundsInFlight = 300;
// The frame's goal at the enemy manager's cap, and the most it may cost over its floor there.
constexpr int32_t GoalEnemies = 1024;
constexpr double GoalMs = 0.25;
constexpr double GoalRatio = 2.0;
// Frames kept for the medians; later frames are measured but not kept.
constexpr size_t MaxSamples = 1 << 16;

// Apart from the warm-up's frames, so a profiler can collect these alone.
[[gnu::noinline]] void MeasuredFrame(ContentMissionScene& scene) { scene.Frame(); }
[[gnu::noinline]] void FloorFrame(PlainMissionFloor& floor) { floor.Frame(FrameTime); }

template <class F>
double Milliseconds(F&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(const std::vector<double>& values) { return paired::Percentile(values, 0.5); }

void BM_MissionFrame(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    ContentMissionScene scene({count, RoundsInFlight, true});
    if (!scene.Loaded()) {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    PlainMissionFloor floor(count, RoundsInFlight);
    for (int i = 0; i < 300; ++i) {  // five seconds: the horde has closed in and the killing goes on
        scene.Frame();
        floor.Frame(FrameTime);
    }

    std::vector<double> frames, floors, ratios;
    frames.reserve(MaxSamples);
    floors.reserve(MaxSamples);
    ratios.reserve(MaxSamples);
    const int32_t killsBefore = scene.Kills();
    const double bittenBefore = scene.HealthLost();
    // Counted over the mission frames alone: the benchmark's own loop may allocate around them.
    uint64_t allocations = 0;
    const auto measured = [&] {
        const process_alloc::Window window;
        MeasuredFrame(scene);
        allocations += window.Count();
    };
    bool missionFirst = true;
    for (auto _ : state) {
        double a, b;
        if (missionFirst) {
            a = Milliseconds(measured);
            b = Milliseconds([&] { FloorFrame(floor); });
        } else {
            b = Milliseconds([&] { FloorFrame(floor); });
            a = Milliseconds(measured);
        }
        missionFirst = !missionFirst;
        if (frames.size() < MaxSamples) {
            frames.push_back(a);
            floors.push_back(b);
            ratios.push_back(a / b);
        }
    }
    const auto frameCount = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frameCount;
    state.counters["median_ms"] = Median(frames);
    state.counters["floor_ms"] = Median(floors);
    const double ratio = Median(ratios);
    state.counters["ratio"] = ratio;
    state.counters["spread"] = (paired::Percentile(ratios, 0.75) - paired::Percentile(ratios, 0.25)) / 2.0 / ratio;
    if (count == GoalEnemies) {
        state.counters["goal_ms"] = GoalMs;
        state.counters["goal"] = GoalRatio;
    }
    state.counters["a_ns"] = Median(frames) * 1e6 / count;
    state.counters["b_ns"] = Median(floors) * 1e6 / count;
    state.counters["enemies_live"] = scene.EnemiesAlive();
    state.counters["rounds_live"] = scene.RoundsLive();
    state.counters["squad"] = scene.SquadSize();
    state.counters["kills/frame"] = static_cast<double>(scene.Kills() - killsBefore) / frameCount;
    state.counters["bitten/frame"] = (scene.HealthLost() - bittenBefore) / frameCount;
    state.counters["complaints"] = static_cast<double>(scene.Complaints());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MissionFrame)->Arg(256)->Arg(512)->Arg(1024)->ArgNames({"enemies"})->Unit(benchmark::kMicrosecond);

}  // namespace
