// A frame of a squad member's area weapons in a crowd: the shield's sweep at the end of the frame,
// the spinning disks' collision pass and a melee swing's arc test, with the heap allocations per
// frame (buffers, property blocks and arc rotations are made at set-up).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/DiskObj.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/Shield.h"
#include "game/combat/SpinningDisks.h"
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

// Stands where it was put, with enough health to take every hit of the run.
class Dummy : public engine::Cloneable<Dummy, EnemyBaseClass> {};

// Hangs the weapon under the member's transform, so it is carried along, and sets its renderer
// before the caller runs PoolCreationInit. The word template is needed because the type of weapon
// depends on W.
template <class W>
W* Carried(PlayableChar& member) {
    auto* weapon = Object::Create("Weapon", member.transform())->AddComponent<W>();
    weapon->TheRenderer = weapon->gameObject()->template AddComponent<engine::SpriteRenderer>();
    return weapon;
}

// Builds the crowd, the member and three weapons outside the timed loop, then drives the weapons
// by hand. The engine is not ticked here, so the loop's cost is that of the weapon calls alone.
void BM_WeaponFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    GameManager::Mode = GameManager::GameMode::Game;
    const auto count = static_cast<int32_t>(state.range(0));

    Object* tmpl = Object::CreateTemplate("Dummy");
    tmpl->layer = Consts::EnemyCollisionLayer;
    auto* dummy = tmpl->AddComponent<Dummy>();
    dummy->InternalIdentifier = "Dummy";
    // Floats near 1e9 lie 64 apart, so taking 10, the member's TotalAttack, from this value rounds
    // back to it.
    dummy->BaseHealth = 1e9f;
    dummy->IgnoreKnockback = true;
    dummy->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.08f);
    // A local that CurMission points to: it must outlive every use of that static, which is
    // cleared before the function ends. It is filled in before enemies->Init().
    GameMissionBase mission;
    mission.EnemyTemplates.push_back({dummy, count});
    MissionManager::CurMission = &mission;

    auto* squads = Object::Create("Squads")->AddComponent<SquadsManager>();
    SquadController squad;
    auto* member = Object::Create("Hero")->AddComponent<PlayableChar>();
    member->TotalAttack = 10.0f;
    member->DirVec = {0.0f, 1.0f};
    squad.unlockedChars.push_back(member);
    squads->LocalSquad = &squad;

    auto* enemies = Object::Create("Enemies")->AddComponent<EnemyManager>();
    enemies->Init();
    // Has to be the hash of the same name as the template's InternalIdentifier.
    const Hash32 type = Hash32::Compute("Dummy");
    for (int32_t i = 0; i < count; ++i) {
        // Spreads the enemies evenly over one full turn, with angle zero along +y, the member's
        // own direction. With 100 enemies, number 25 is a quarter turn round, at radius 0.3, so at
        // (0.3, 0).
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        // Eight rings from 0.2 to 0.9. About the same centre, a shield of radius 0.6 reaches
        // enemies of radius 0.08 out to 0.68, so five rings are within it and three beyond.
        const float radius = 0.2f + static_cast<float>(i % 8) * 0.1f;
        EnemyBaseClass* e = enemies->SpawnEnemyAt(type, Vector2(std::sin(angle), std::cos(angle)) * radius, member,
                                                  UniqueID::Get());
        if (e) e->CollisionEnabled = true;
    }
    // The enemies were placed without an engine tick, so their positions are passed to the physics
    // here, before any weapon looks for them.
    engine::Physics2D::SyncTransforms();

    auto* shield = Carried<Shield>(*member);
    shield->TheCollider = shield->gameObject()->AddComponent<engine::CircleCollider2D>(0.6f);
    shield->PoolCreationInit(member);

    auto* ring = Carried<SpinningDisks>(*member);
    ring->DisksContainer = ring->transform();
    // Long enough that the ring's active time does not run out during the measurement.
    ring->DisksActiveTime = 1e9f;
    for (int k = 0; k < 4; ++k) {
        Object* o = Object::Create("Disk", ring->transform());
        auto* disk = o->AddComponent<DiskObj>();
        disk->ArmorPiercing = true;
        ring->Disks.push_back(disk);
    }
    ring->PoolCreationInit(member);
    ring->Init();
    ring->SetActive(true);

    auto* sword = Carried<MeleeWeapon>(*member);
    sword->CollisionArcRadius = 120.0f;
    sword->PoolCreationInit(member);

    const float dt = 1.0f / 60.0f;
    // Sixty steps make one simulated second. They come before the window opens, so their
    // allocations are left out of the count.
    for (int i = 0; i < 60; ++i) ring->FrameUpdate(dt);  // past the first wait: the ring is out

    const alloc_count::Window window;
    for (auto _ : state) {
        // The frame updates come before the late ones, as the shield sweeps in its late update.
        // The sword's arc is tested on every pass, with no swing to wait for.
        ring->FrameUpdate(dt);
        sword->CheckArcCollision();
        shield->FrameUpdate(dt);
        shield->LateFrameUpdate();
        ring->LateFrameUpdate();
    }
    // An average over the run: 5 allocations in 1000 iterations show as 0.005. The right side is
    // evaluated first, so adding the counter's own entry is not counted.
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));

    // The statics are let go while mission and squad, both locals they lead to, still exist.
    TransUpdate::Shutdown();
    SquadsManager::ResetForTests();
    EnemyManager::Instance = nullptr;
    MissionManager::CurMission = nullptr;
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_WeaponFrame)->Arg(100)->Arg(1000)->ArgNames({"enemies"});

}  // namespace
