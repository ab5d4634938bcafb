// The standard mission HUD's frame: the mission reports its time to the objective widget, and the
// HUD, the widget and the banner with a live survive time take their end-of-frame steps. Only a
// new second writes the two labels, into texts they keep, so no frame allocates.
#include <benchmark/benchmark.h>

#include <memory>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/SurvivalMission.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/MissionProgress.h"
#include "game/presentation/ObjectiveText.h"
#include "game/ui/UIProgressBar.h"

namespace {

// Lets the benchmark set the remaining time directly, in place of a mission that really runs down.
class TimedMission : public SurvivalMission {
public:
    float GetSurviveTimeLeft() const override { return timeLeft; }
    float timeLeft = 600.0f;
};

// Called before and after the benchmark, so that it neither inherits managers from an earlier one
// nor leaves its own behind.
void ResetAll() {
    engine::Engine::ResetForTests();
    GameManager::ResetForTests();
    MissionManager::ResetForTests();
    GameHUD::ResetForTests();
}

void BM_StandardHUDFrame(benchmark::State& state) {
    ResetAll();
    TimedMission mission;
    auto last = std::make_shared<MissionEventBase>();
    mission.EventList.Events = {{600.0f, 0.0f, last, nullptr}};
    auto* missions = engine::Object::Create("Missions")->AddComponent<MissionManager>();
    // The manager keeps a pointer to a local variable, so the scene must be reset before this
    // function returns.
    missions->CurMission = &mission;

    auto* hud = engine::Object::Create("HUD")->AddComponent<GameHUD>();
    hud->KillCountValue = engine::Object::Create("Kills")->AddComponent<engine::Text>();
    hud->Coins = engine::Object::Create("Coins")->AddComponent<engine::Text>();
    hud->Progress = engine::Object::Create("Progress")->AddComponent<MissionProgress>();
    hud->Progress->TimerText = engine::Object::Create("Timer")->AddComponent<engine::Text>();
    hud->Progress->ProgressBar = engine::Object::Create("Bar")->AddComponent<UIProgressBar>();
    hud->MissionObjectiveText = engine::Object::Create("Banner root")->AddComponent<ObjectiveText>();
    engine::Object* banner = engine::Object::Create("Banner");
    banner->AddComponent<engine::Text>();
    hud->MissionObjectiveText->LocText = banner->AddComponent<Orvane::Localization::LocalizedText>();
    hud->MissionObjectiveText->FadeGroup = banner->AddComponent<engine::CanvasGroup>();
    hud->MissionObjectiveText->ContainerTransform = banner->transform();
    hud->Init();
    hud->MissionObjectiveText->ShowText("Survive @ more", false, true);

    const float dt = 1.0f / 60.0f;
    float time = 0.0f;
    // Sets the remaining time before the widget and the engine step, so both see the same moment:
    // at 90 seconds played, 510 are left.
    auto frame = [&] {
        time += dt;
        // Wraps after about 36,000 frames; without it a long run would carry the remaining time
        // below zero.
        if (time >= 600.0f) time = 0.0f;
        mission.timeLeft = 600.0f - time;
        hud->Progress->UpdateTimer(time);
        engine::Engine::Tick(dt);
    };
    // Two simulated seconds, so the labels have already been rewritten for new seconds before
    // counting starts.
    for (int i = 0; i < 120; ++i) frame();

    // One window spans the whole loop, so a rare allocation still shows as a fraction: one in
    // every 60 frames would read about 0.017.
    const alloc_count::Window window;
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    // Runs while the local mission is still alive, since the manager points at it until then.
    ResetAll();
}
BENCHMARK(BM_StandardHUDFrame);

}  // namespace
