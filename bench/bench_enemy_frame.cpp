// A mission frame of the enemy manager: enemies walking in on one squad member, stepped nearest
// first, their transform writes, the contact, projectile and crowd passes and the distance sort,
// with the heap allocations per frame (pools and buffers are made at set-up).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/TransUpdate.h"

namespace {

using engine::Object;
using engine::Vector2;

// Walks straight at the member at the origin and measures its distance for the sort.
class Walker : public engine::Cloneable<Walker, EnemyBaseClass> {
public:
    static constexpr float kSpeed = 0.5f;
    bool FrameUpdate(float inDt, bool& pos, bool&, bool&) override {
        BaseUpdate(inDt);
        DirVec = (-Pos).normalized();
        Pos += DirVec * (kSpeed * inDt);
        DistFromTargetSqr = Pos.sqrMagnitude();
        pos = true;
        return false;
    }
};

void Frame(EnemyManager& enemies, float dt) {
    TransUpdate::CompleteJobs();
    enemies.FrameUpdate(dt);
    TransUpdate::StartUpdates();
    TransUpdate::CompleteJobs();
    engine::Physics2D::SyncTransforms();
    enemies.LateFrameUpdate();
}

void BM_EnemyFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    GameManager::Mode = GameManager::GameMode::Game;
    const auto count = static_cast<int32_t>(state.range(0));

    Object* tmpl = Object::CreateTemplate("Walker");
    tmpl->layer = Consts::EnemyCollisionLayer;
    auto* walker = tmpl->AddComponent<Walker>();
    walker->InternalIdentifier = "Walker";
    walker->BaseHealth = 10.0f;
    walker->BaseAttack = 1.0f;
    walker->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.08f);
    Object* crowd = Object::Create("crowd", tmpl->transform());
    crowd->layer = Consts::CrowdControlLayer;
    walker->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(0.1f);
    GameMissionBase mission;
    mission.EnemyTemplates.push_back({walker, count});
    MissionManager::CurMission = &mission;

    auto* squads = Object::Create("Squads")->AddComponent<SquadsManager>();
    SquadController squad;
    auto* member = Object::Create("Hero")->AddComponent<PlayableChar>();
    member->Collider = member->gameObject()->AddComponent<engine::CircleCollider2D>(0.15f);
    member->PoolCreationInit();
    member->CollisionEnabled = true;
    squad.unlockedChars.push_back(member);
    squads->LocalSquad = &squad;

    auto* enemies = Object::Create("Enemies")->AddComponent<EnemyManager>();
    enemies->Init();
    // Rings of enemies around the member.
    const Hash32 type = Hash32::Compute("Walker");
    for (int32_t i = 0; i < count; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        const float radius = 1.0f + static_cast<float>(i % 16) * 0.25f;
        enemies->SpawnEnemyAt(type, Vector2(std::sin(angle), std::cos(angle)) * radius, member, UniqueID::Get());
    }
    for (int i = 0; i < 4; ++i) Frame(*enemies, 1.0f / 60.0f);

    const alloc_count::Window window;
    for (auto _ : state) Frame(*enemies, 1.0f / 60.0f);
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));

    TransUpdate::Shutdown();
    SquadsManager::ResetForTests();
    EnemyManager::Instance = nullptr;
    MissionManager::CurMission = nullptr;
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_EnemyFrame)->Arg(250)->Arg(1000)->ArgNames({"enemies"});

}  // namespace
