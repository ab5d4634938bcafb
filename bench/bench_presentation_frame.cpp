// The camera's and the lights' frame steps of a runner mission, with their heap allocations per
// frame: both work on storage made at set-up.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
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

}  // namespace
