// A mission frame of the ordnance manager: a steady stream of straight rounds (each lives half a
// second, as many spawned per frame as end), stepped with their transform writes and returned
// after the pass, with the heap allocations per frame (pools are made at set-up); and a stream of
// an enemy's acid pools and fires sweeping a field of colliders on the enemy layer every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/AcidPoolAOE.h"
#include "game/combat/Character.h"
#include "game/combat/FireAoE.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/ProjectileBase.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/TransUpdate.h"

namespace {

using engine::Object;
using engine::Vector2;

constexpr float FrameTime = 1.0f / 60.0f;
constexpr float Life = 0.5f;

void Frame(OrdnanceManager& ordnance) {
    TransUpdate::CompleteJobs();
    ordnance.FrameUpdate(FrameTime);
    TransUpdate::StartUpdates();
    TransUpdate::CompleteJobs();
    engine::Physics2D::SyncTransforms();
    ordnance.LateFrameUpdate();
}

// Steps the frames under the benchmark's loop with their allocations, then clears the mission.
template <class Step>
void MeasureFrames(benchmark::State& state, const OrdnanceManager& ordnance, Step& step) {
    const alloc_count::Window window;
    for (auto _ : state) step();
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    state.counters["live"] = static_cast<double>(ordnance.InUse().size());

    TransUpdate::Shutdown();
    OrdnanceManager::Instance = nullptr;
    GameManager::ResetForTests();
    engine::Engine::ResetForTests();
}

void BM_OrdnanceFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    GameManager::Mode = GameManager::GameMode::Game;
    const auto live = static_cast<int32_t>(state.range(0));
    const int32_t perFrame = std::max(1, static_cast<int32_t>(std::ceil(live * FrameTime / Life)));

    Object* tmpl = Object::CreateTemplate("Bolt");
    auto* bolt = tmpl->AddComponent<BasicProjectile>();
    bolt->InternalIdentifier = "Bolt";
    bolt->LifespanInSec = Life;
    bolt->MovementSpeed = 8.0f;
    bolt->Rotates = true;
    bolt->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.05f);
    OrdnanceList list;
    list.AllOrdnance.push_back(bolt);
    list.BuildHashNameList();
    Object::Create("Mission")->AddComponent<GameManager>()->MasterOrdnanceList = &list;

    auto* ordnance = Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
    ordnance->Init();
    const Hash32 type = Hash32::Compute("Bolt");
    // Sized as a weapon firing `perFrame` rounds every frame is, so the stream never finds its pool
    // empty (an empty pool logs an error, which allocates).
    ordnance->RequestOrdnance(type, "Bolt", perFrame, FrameTime, -1, -1.0f, nullptr);
    ordnance->CreatePools();

    uint32_t shot = 0;
    auto step = [&] {
        for (int32_t i = 0; i < perFrame; ++i, ++shot) {
            const float angle = 0.61803398f * static_cast<float>(shot);
            ordnance->Spawn(Vector2(), Vector2(std::sin(angle), std::cos(angle)), type, shot, nullptr, nullptr);
        }
        Frame(*ordnance);
    };
    for (int i = 0; i < 40; ++i) step();

    MeasureFrames(state, *ordnance, step);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OrdnanceFrame)->Arg(300)->Arg(1500)->ArgNames({"rounds"});

class AreaOwner : public engine::Cloneable<AreaOwner, Character> {};

template <class T>
T* AreaTemplate(const char* name, OrdnanceList& list) {
    Object* tmpl = Object::CreateTemplate(name);
    auto* area = tmpl->AddComponent<T>();
    area->InternalIdentifier = name;
    area->LifespanInSec = Life;
    area->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    area->Collider = tmpl->AddComponent<engine::CircleCollider2D>(1.0f);
    list.AllOrdnance.push_back(area);
    return area;
}

void BM_OrdnanceAreasFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    GameManager::Mode = GameManager::GameMode::Game;
    const auto perFrame = static_cast<int32_t>(state.range(0));

    OrdnanceList list;
    AreaTemplate<AcidPoolAOE>("Acid", list)->FadeOutTime = Life;
    AreaTemplate<FireAoE>("Fire", list)->AppearCurveX = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    list.BuildHashNameList();
    Object::Create("Mission")->AddComponent<GameManager>()->MasterOrdnanceList = &list;
    // A field the sweeps find: colliders on the enemy layer that belong to no enemy.
    for (int i = 0; i < 400; ++i) {
        Object* standIn = Object::Create("Stand-in");
        standIn->layer = Consts::EnemyCollisionLayer;
        standIn->transform()->SetPosition(engine::Vector3(static_cast<float>(i % 20) - 10.0f,
                                                          static_cast<float>(i / 20) - 10.0f, 0.0f));
        standIn->AddComponent<engine::CircleCollider2D>(0.2f);
    }
    auto* owner = Object::Create("Spitter")->AddComponent<AreaOwner>();
    owner->IsEnemy = true;
    owner->TotalAttack = 5.0f;

    auto* ordnance = Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
    ordnance->Init();
    const Hash32 acid = Hash32::Compute("Acid");
    const Hash32 fire = Hash32::Compute("Fire");
    // An area lives its life and at most as long again fading, plus a frame or two.
    const int32_t pool = perFrame * (static_cast<int32_t>(std::ceil(2.0f * Life / FrameTime)) + 3);
    ordnance->RequestOrdnance(acid, "Acid", pool, false);
    ordnance->RequestOrdnance(fire, "Fire", pool, false);
    ordnance->CreatePools();
    engine::Physics2D::SyncTransforms();

    uint32_t shot = 0;
    auto step = [&] {
        for (int32_t i = 0; i < perFrame; ++i, ++shot) {
            const float angle = 0.61803398f * static_cast<float>(shot);
            const Vector2 at(8.0f * std::sin(angle), 8.0f * std::cos(angle * 1.3f));
            ordnance->Spawn(at, Vector2(), shot % 2 == 0 ? acid : fire, shot, owner, nullptr);
        }
        Frame(*ordnance);
    };
    for (int i = 0; i < 90; ++i) step();

    MeasureFrames(state, *ordnance, step);
}
BENCHMARK(BM_OrdnanceAreasFrame)->Arg(2)->Arg(8)->ArgNames({"areasPerFrame"});

}  // namespace
