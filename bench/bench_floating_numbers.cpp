// A burst frame of floating numbers: area damage queues more popups than a frame shows, the rest
// wait, every number on screen steps and writes its transform through the shared queue. Numbers
// and queue records come from the pools made with the manager, so a frame allocates nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/GameManager.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/FloatingTextView.h"
#include "game/presentation/InGameInfoManager.h"

namespace {

InGameInfoManager* MakeManager() {
    engine::Object* templ = engine::Object::CreateTemplate("Number");
    auto* number = templ->AddComponent<FloatingTextView>();
    auto fill = [templ](auto& set) {
        for (auto*& glyph : set)
            glyph = engine::Object::Create("Glyph", templ->transform())->AddComponent<engine::SpriteRenderer>();
    };
    fill(number->OneChar);
    fill(number->TwoChars);
    fill(number->ThreeChars);
    fill(number->FourChars);
    fill(number->FiveChars);

    engine::Object* holder = engine::Object::Create("Info");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<InGameInfoManager>();
    manager->Colors = {engine::Color::white, engine::Color::red, engine::Color::black, engine::Color::green};
    manager->InfoTextPopupContainer = engine::Object::Create("Popups")->transform();
    manager->FloatingTextTemplate = number;
    for (int i = 0; i < SpriteDigitView::NumberSpriteCount; ++i)
        manager->NumberSprites[size_t(i)] = engine::Sprite::Create("Glyph" + std::to_string(i), {});
    holder->SetActive(true);
    return manager;
}

void BM_FloatingNumbersBurstFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    GameManager::ResetForTests();
    InGameInfoManager::ResetForTests();
    TransUpdate::Shutdown();
    InGameInfoManager* manager = MakeManager();

    const float dt = 1.0f / 60.0f;
    const float damages[] = {3.0f, 47.0f, 512.0f, 1500.0f, 12345.0f, 2500000.0f};
    int frameIndex = 0;
    auto frame = [&] {
        // Thirty hits every frame: twenty show now, the queue holds the rest.
        for (int i = 0; i < 30; ++i) {
            const float damage = damages[(frameIndex + i) % 6];
            manager->ShowDamagePopup({float(i), 0.0f}, damage, {-0.1f, 0.1f}, {0.0f, 0.2f}, i % 5 == 0);
        }
        manager->FrameUpdate(dt);
        TransUpdate::StartUpdates();
        TransUpdate::CompleteJobs();
        ++frameIndex;
    };
    for (int i = 0; i < 240; ++i) frame();  // every pooled number has shown every length

    const alloc_count::Window window;
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    TransUpdate::Shutdown();
    InGameInfoManager::ResetForTests();
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_FloatingNumbersBurstFrame);

}  // namespace
