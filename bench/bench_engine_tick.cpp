// One frame of the driver over a mission-sized object count, with its heap allocations per frame.
#include <benchmark/benchmark.h>

#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"

namespace {

class Counter : public engine::Cloneable<Counter> {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

void BM_TickWithComponents(benchmark::State& state) {
    engine::Engine::ResetForTests();
    engine::Object* tmpl = engine::Object::CreateTemplate("enemy");
    tmpl->AddComponent<Counter>();
    engine::Object* child = engine::Object::Create("visual", tmpl->transform());
    child->AddComponent<Counter>();
    for (int64_t i = 0; i < state.range(0); ++i) engine::Instantiate(*tmpl);
    engine::Engine::Tick(1.0f / 60.0f);
    const alloc_count::Window window;
    for (auto _ : state) engine::Engine::Tick(1.0f / 60.0f);
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
    engine::Engine::ResetForTests();
}
// Objects of two components each: 10,000 components at the top.
BENCHMARK(BM_TickWithComponents)->Arg(100)->Arg(1000)->Arg(5000)->ArgNames({"objects"});

// The same frame with the game-server binding's dispatcher stepped by its frame hook, as in the
// game, idle as it is on most frames.
void BM_TickWithServerDispatcher(benchmark::State& state) {
    engine::Engine::ResetForTests();
    engine::Object* tmpl = engine::Object::CreateTemplate("enemy");
    tmpl->AddComponent<Counter>();
    for (int64_t i = 0; i < state.range(0); ++i) engine::Instantiate(*tmpl);
    const auto dispatcher = Quelmo::MainQueueDispatcher::Instance();
    engine::Engine::Tick(1.0f / 60.0f);
    const alloc_count::Window window;
    for (auto _ : state) engine::Engine::Tick(1.0f / 60.0f);
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    Quelmo::MainQueueDispatcher::ResetForTests();
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_TickWithServerDispatcher)->Arg(100)->ArgNames({"objects"});

void BM_InstantiateAndDestroy(benchmark::State& state) {
    engine::Engine::ResetForTests();
    engine::Object* tmpl = engine::Object::CreateTemplate("enemy");
    tmpl->AddComponent<Counter>();
    for (auto _ : state) engine::DestroyImmediate(engine::Instantiate(*tmpl));
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace
