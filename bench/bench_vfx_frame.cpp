// A busy frame of the mission's effects: trails dropping, shrinking and releasing sprites while
// pooled effects are played and taken back, with the heap allocations per frame. Everything
// works on pools made when the manager is created.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/GameManager.h"
#include "game/presentation/VFXManager.h"

namespace {

VFXManager* MakeManager() {
    engine::Object* effectTemplate = engine::Object::CreateTemplate("Hit");
    auto* effect = effectTemplate->AddComponent<VFXBase>();
    effect->Name = "Hit";
    effect->TheRenderer = effectTemplate->AddComponent<engine::SpriteRenderer>();
    engine::Object* trailTemplate = engine::Object::CreateTemplate("TrailSprite");
    auto* sprite = trailTemplate->AddComponent<TrailObj>();
    sprite->TheRenderer = trailTemplate->AddComponent<engine::SpriteRenderer>();

    engine::Object* holder = engine::Object::Create("VFXManager");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<VFXManager>();
    manager->VFXTemplates = {{effect, 200}};
    manager->TrailObjTemplate = sprite;
    holder->SetActive(true);
    return manager;
}

void BM_TrailsAndEffectsFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    VFXManager::ResetForTests();
    GameManager::ResetForTests();
    VFXManager* manager = MakeManager();

    // Sixty projectiles, each dropping a sprite every 0.05 s that lives 0.5 s: 600 sprites alive.
    std::vector<engine::Object*> bullets;
    for (int i = 0; i < 60; ++i) {
        bullets.push_back(engine::Object::Create("Bullet"));
        manager->AttachTrail(bullets.back()->transform(), engine::Color::white, 0.5f, 0.05f, 1.0f);
    }
    VFXData hit{"Hit", {}, 1.0f, {}, false};
    hit.Init();
    const float dt = 1.0f / 60.0f;
    float y = 0.0f;
    auto frame = [&] {
        y += 0.1f;
        for (engine::Object* b : bullets) b->transform()->SetPosition(engine::Vector3(0.0f, y, 0.0f));
        for (int i = 0; i < 20; ++i) manager->Play(0.0f, y, hit);
        manager->TrailUpdate(dt);
        manager->ResetObj();
    };
    for (int i = 0; i < 60; ++i) frame();  // the trail sprites at their steady count

    const alloc_count::Window window;
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    engine::Engine::ResetForTests();
    VFXManager::ResetForTests();
}
BENCHMARK(BM_TrailsAndEffectsFrame);

}  // namespace
