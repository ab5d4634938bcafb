// A mission frame of sound effects: a few effects started per frame on the 15-source pool and
// released as their clips end, with the heap allocations per frame (the pool is made at set-up).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/io/Folders.h"
#include "engine/loop/Engine.h"
#include "game/presentation/SFXManager.h"

namespace {

constexpr int kRecords = 40;

void BM_EffectsFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    // Fresh preferences: both switches at their default, on.
    std::string prefsDir = (std::filesystem::temp_directory_path() / "bench_sound_XXXXXX").string();
    if (!mkdtemp(prefsDir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Folders::SetPrefsFile(prefsDir + "/prefs.json");

    std::vector<Hash32> hashes;
    engine::Object* o = engine::Object::Create("Sound");
    o->SetActive(false);
    auto* sound = o->AddComponent<SFXManager>();
    for (int i = 0; i < kRecords; ++i) {
        auto r = std::make_shared<SFXData>();
        r->InternalIdentifier = "Effect" + std::to_string(i);
        r->AudioData = engine::AudioClip::Create(r->InternalIdentifier, 0.05f + 0.01f * static_cast<float>(i % 10));
        r->MaxSimultaneous = 3;
        r->RandomizePitch = true;
        r->RandomPitchRange = {0.9f, 1.1f};
        sound->SFXList.push_back(r);
        hashes.push_back(Hash32::Compute(r->InternalIdentifier));
    }
    o->SetActive(true);
    const auto perFrame = static_cast<size_t>(state.range(0));
    size_t next = 0;
    engine::Engine::Tick(1.0f / 60.0f);

    const alloc_count::Window window;
    for (auto _ : state) {
        for (size_t i = 0; i < perFrame; ++i) benchmark::DoNotOptimize(sound->Play(hashes[next++ % hashes.size()]));
        engine::Engine::Tick(1.0f / 60.0f);
    }
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::ResetForTests();
    engine::Folders::ResetForTests();
    std::filesystem::remove_all(prefsDir);
}
BENCHMARK(BM_EffectsFrame)->Arg(1)->Arg(4)->ArgNames({"plays"});

}  // namespace
