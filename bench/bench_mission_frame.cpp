// A whole mission frame of the regular mode, as the engine runs it: the scene root's frame and
// end-of-frame passes over the scene manager, the mission, a full enemy manager walking in on a
// five-member squad, 300 player rounds in flight and the pickups, with the median frame step and
// the heap allocations per frame (pools and buffers are made at scene load).
//
// Instruction counts, which hold still on a loaded machine, come from callgrind collecting only the
// measured frames:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' bench_mission_frame
//     --benchmark_filter=enemies:1024 --benchmark_min_time=0.001
// then the inclusive cost of MeasuredFrame over its calls (callgrind_annotate --inclusive=yes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/RoadWalker.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/TransUpdate.h"

namespace {

using engine::Object;
using engine::Vector2;

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int32_t RoundsInFlight = 300;
constexpr int32_t SquadSize = 5;
// Frame times kept for the median; later frames are measured but not kept.
constexpr size_t MaxSamples = 1 << 16;

// On the squad's projectile layer, as the game's rounds are, so they hit the horde and end on
// impact; on the default layer they would fly through it untested.
BasicProjectile* BoltTemplate() {
    Object* tmpl = Object::CreateTemplate("Bolt");
    tmpl->layer = Consts::PlayerProjectileLayer;
    auto* bolt = tmpl->AddComponent<BasicProjectile>();
    bolt->InternalIdentifier = "Bolt";
    bolt->LifespanInSec = 0.5f;
    bolt->MovementSpeed = 8.0f;
    bolt->Rotates = true;
    bolt->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.05f);
    return bolt;
}

template <class T>
T* Make(const char* name) {
    return Object::Create(name)->AddComponent<T>();
}

// The mission scene, built as a scene load builds it and started by its first engine frame.
struct MissionScene {
    GameMissionBase mission;
    OrdnanceList rounds;
    GameManager* root = nullptr;
    EnemyManager* enemies = nullptr;
    OrdnanceManager* ordnance = nullptr;
    SquadsManager* squads = nullptr;
    Hash32 bolt = Hash32::Compute("Bolt");
    uint32_t shot = 0;

    explicit MissionScene(int32_t enemyCount) {
        engine::Engine::ResetForTests();
        SessionData::ResetForTests();
        for (int32_t i = 0; i < SquadSize; ++i)
            SessionData::MissionCharData[size_t(i)] = MemberRecord("M" + std::to_string(i), 100.0f);
        // Walkers with health for every hit of the run and no bite, so the field stays full.
        mission.EnemyTemplates.push_back({WalkerTemplate(1e12f, 0.0f, 0.0f), enemyCount});
        mission.CantDie = true;
        MissionManager::CurMission = &mission;
        rounds.AllOrdnance.push_back(BoltTemplate());
        rounds.BuildHashNameList();

        auto* scene = Make<GameSceneManager>("SceneManager");
        scene->NumberOfXPGemsOnStart = 0;
        scene->MissionManager = Make<MissionManager>("Mission");
        scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
        scene->PickupManager = Make<PickupManager>("Pickups");
        squads = Make<SquadsManager>("Squads");
        ordnance = Make<OrdnanceManager>("Ordnance");

        Object* rootObject = Object::Create("GameManager");
        rootObject->SetActive(false);
        root = rootObject->AddComponent<GameManager>();
        root->SceneManager = scene;
        root->SquadsManager = squads;
        root->OrdnanceManager = ordnance;
        root->MasterOrdnanceList = &rounds;
        rootObject->SetActive(true);
        // What the squad's weapons would ask for: room for every round in flight.
        ordnance->Init();
        ordnance->RequestOrdnance(bolt, "Bolt", RoundsInFlight + 16, false);
        engine::Engine::Tick(FrameTime);  // the root's start: the mission's initialisation

        SquadController* squad = squads->LocalSquad;
        for (PlayableChar* member : squad->GetSquad())
            if (!member->IsActive()) squad->UnlockChar(member->GetInstanceID());
        const Hash32 walker = Hash32::Compute("Walker");
        PlayableChar* leader = squads->LocalPlayer.Get();
        for (int32_t i = 0; i < enemyCount; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemyCount);
            const float radius = 1.5f + static_cast<float>(i % 32) * 0.2f;
            EnemyBaseClass* enemy =
                enemies->SpawnEnemyAt(walker, Vector2(std::sin(angle), std::cos(angle)) * radius, leader, UniqueID::Get());
            // The horde closes in to a ring about the squad and holds there, so the field's shape,
            // and each frame's work, settles.
            if (enemy) static_cast<RoadWalker*>(enemy)->HoldDistance = radius * 0.5f;
        }
    }
    ~MissionScene() {
        TransUpdate::Shutdown();
        // The root shuts the squads down, so it goes while their members are still there.
        if (GameManager* gm = GameManager::Instance.Get()) engine::DestroyImmediate(gm->gameObject());
        engine::Engine::ResetForTests();
        SquadsManager::ResetForTests();
        MissionManager::ResetForTests();
        GameManager::ResetForTests();
        PickupManager::ResetForTests();
        EnemyManager::Instance = nullptr;
        OrdnanceManager::Instance = nullptr;
        SessionData::ResetForTests();
    }

    // The squad keeps its rounds in flight: as many fired from the leader as ended last frame.
    void Fire() {
        PlayableChar* leader = squads->LocalPlayer.Get();
        const Vector2 from = leader ? leader->Pos : Vector2();
        for (auto live = static_cast<int32_t>(ordnance->InUse().size()); live < RoundsInFlight; ++live, ++shot) {
            const float angle = 0.61803398f * static_cast<float>(shot);
            ordnance->Spawn(from, Vector2(std::sin(angle), std::cos(angle)), bolt, UniqueID::GetNextValue(), leader, nullptr);
        }
    }
    void Frame() {
        Fire();
        engine::Engine::Tick(FrameTime);
    }
};

// Apart from the warm-up's frames, so a profiler can collect these alone.
[[gnu::noinline]] void MeasuredFrame(MissionScene& scene) { scene.Frame(); }

void BM_MissionFrame(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    MissionScene scene(count);
    for (int i = 0; i < 300; ++i) scene.Frame();  // five seconds: the ring has formed

    std::vector<double> samples;
    samples.reserve(MaxSamples);
    const alloc_count::Window window;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MeasuredFrame(scene);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (samples.size() < MaxSamples) samples.push_back(took.count());
    }
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    state.counters["median_ms"] = samples.empty() ? 0.0 : *middle;
    state.counters["enemies_live"] = static_cast<double>(scene.enemies->TotalEnemiesAlive());
    state.counters["rounds_live"] = static_cast<double>(scene.ordnance->InUse().size());
    state.counters["squad"] = static_cast<double>(scene.squads->LocalSquad->GetNumUnlocked());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MissionFrame)->Arg(256)->Arg(512)->Arg(1024)->ArgNames({"enemies"})->Unit(benchmark::kMicrosecond);

}  // namespace
