// The camera's and the lights' frame steps of a runner mission, with their heap allocations per
// frame: both work on storage made at set-up. Then a frame's visibility tests of a horde's sprites
// against the main camera, as the enemies make them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/LightingManager.h"

namespace {

void BM_RunnerCameraAndLightsFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    GameManager::ResetForTests();
    LightingManager::ResetForTests();
    GameManager::Mode = GameManager::GameMode::Runner;
    auto* root = engine::Object::Create("GameManager")->AddComponent<GameManager>();
    root->PostProcessLightingMatInst = std::make_shared<engine::Material>("Lighting");
    engine::Object* camObject = engine::Object::Create("Main Camera");
    camObject->tag = "MainCamera";
    auto* mainCamera = camObject->AddComponent<engine::Camera>();
    engine::Object* holder = engine::Object::Create("GameplayCam");
    holder->SetActive(false);
    auto* cam = holder->AddComponent<GameplayCam>();
    cam->TheCamera = mainCamera;
    holder->SetActive(true);
    root->GameCam = cam;
    engine::Engine::Tick(0.0f);
    auto* leader = engine::Object::Create("Leader")->AddComponent<PlayableChar>();
    cam->SetTarget(leader, false);
    auto* lights = engine::Object::Create("Lights")->AddComponent<LightingManager>();
    lights->Init();
    engine::Object* muzzle = engine::Object::Create("Muzzle");

    LightSetupData flash;  // the default muzzle flash: three frames at 60 per second
    const float dt = 1.0f / 60.0f;
    auto frame = [&] {
        leader->Pos.y += 0.1f;
        lights->AddLight(0.0f, leader->Pos.y, flash, 1.0f);
        lights->AddLight(muzzle->transform(), flash);
        cam->FrameUpdate(dt);
        lights->FrameUpdate(dt);
        cam->LateFrameUpdate();
    };
    for (int i = 0; i < 10; ++i) frame();  // every slot and material array in use once

    const alloc_count::Window window;
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    engine::Engine::ResetForTests();
    GameManager::ResetForTests();
    LightingManager::ResetForTests();
}
BENCHMARK(BM_RunnerCameraAndLightsFrame);

// Each sprite of the horde asks whether it is seen once a frame; the camera follows the squad, so
// it moves between frames. About a third of the horde is in view. Instruction counts of the
// measured frames alone: valgrind --tool=callgrind --toggle-collect='*VisibilityFrame*' ...
[[gnu::noinline]] int64_t VisibilityFrame(const std::vector<engine::SpriteRenderer*>& sprites) {
    int64_t seen = 0;
    for (const engine::SpriteRenderer* r : sprites) seen += r->isVisible() ? 1 : 0;
    return seen;
}

void BM_HordeVisibilityTests(benchmark::State& state) {
    engine::Engine::ResetForTests();
    engine::Screen::SetResolution(1080, 1920);
    engine::Object* camObject = engine::Object::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 0, -10});
    camObject->AddComponent<engine::Camera>()->orthographicSize = 8.0f;
    engine::Object* horde = engine::Object::Create("Enemies");
    const auto sprite = engine::Sprite::Create("Zombie", engine::Rect(0, 0, 64, 96), {0.5f, 0.0f});
    std::vector<engine::SpriteRenderer*> sprites;
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine::Object* enemy = engine::Object::Create("Zombie", horde->transform());
        const float angle = 0.61803398f * 6.2831853f * static_cast<float>(i);
        const float radius = 2.0f + static_cast<float>(i % 64) * 0.25f;
        enemy->transform()->SetPosition({radius * std::sin(angle), radius * std::cos(angle), 0});
        sprites.push_back(enemy->AddComponent<engine::SpriteRenderer>(sprite));
    }
    engine::Engine::Tick(1.0f / 60.0f);

    int frame = 0;
    int64_t seen = 0;
    const alloc_count::Window window;
    for (auto _ : state) {
        camObject->transform()->SetPosition({0.01f * static_cast<float>(frame++ % 100), 0, -10});
        seen += VisibilityFrame(sprites);
    }
    benchmark::DoNotOptimize(seen);
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    state.counters["seen"] = static_cast<double>(seen) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_HordeVisibilityTests)->Arg(1024)->ArgNames({"sprites"});

}  // namespace
