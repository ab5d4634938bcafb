// The home screen's backdrop battlefield: five walkers shooting the zombies that come from the
// right, coins flying into the patrol panel's chest and the three layers scrolling, with the heap
// allocations per frame. Every actor comes from the pools made when the menu starts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/AnimBase.h"
#include "game/ui/BattlefieldChar.h"
#include "game/ui/BattlefieldCoin.h"
#include "game/ui/BattlefieldManager.h"
#include "game/ui/BattlefieldProjectile.h"
#include "game/ui/BattlefieldZombie.h"
#include "game/ui/DKButton.h"
#include "game/ui/PatrolUI.h"

namespace {

// Every frame is a separate 4 by 4 sprite, so stepping the animation really changes the sprite.
// The callers loop the walks and let the death play once.
std::shared_ptr<AnimBase> Anim(int frames, bool looping) {
    auto anim = std::make_shared<AnimBase>();
    anim->Looping = looping;
    for (int i = 0; i < frames; ++i) anim->Frames.push_back(engine::Sprite::Create("Frame", {0, 0, 4, 4}));
    return anim;
}

// Puts the renderer on a new child of the owner, with a material of its own. Calling it twice for
// one owner, as for a body and its shadow, therefore gives two independent children.
engine::SpriteRenderer* Renderer(engine::Object* owner) {
    auto* renderer = engine::Object::Create("Sprite", owner->transform())->AddComponent<engine::SpriteRenderer>();
    renderer->sharedMaterial = std::make_shared<engine::Material>("Sprites/Fade");
    return renderer;
}

// Only builds and wires the objects; nothing is started here. The caller has to run AwakeInit and
// then Init on the result before stepping it, since the templates and containers set below must be
// in place by then.
BattlefieldManager* MakeBackdrop() {
    engine::Object* panelObject = engine::Object::Create("Patrol panel");
    auto* panel = panelObject->AddComponent<PatrolUI>();
    panel->ClaimButton = engine::Object::Create("Claim", panelObject->transform())->AddComponent<DKButton>();
    panel->CoinTarget = engine::Object::Create("Coin target", panelObject->transform())->transform();
    panel->CoinTarget->SetPosition({0.0f, 5.0f, 0.0f});

    engine::Object* root = engine::Object::Create("Backdrop");
    auto* field = root->AddComponent<BattlefieldManager>();
    field->ThePatrolUI = panel;
    field->BattlefieldPool = engine::Object::Create("Pool", root->transform())->transform();
    field->PatrolContainer = engine::Object::Create("Squad", root->transform());
    for (int i = 0; i < 5; ++i) {
        engine::Object* place = engine::Object::Create("Place", field->PatrolContainer->transform());
        // The places run leftwards from the origin: x is 0, -0.5, -1, -1.5 and -2, so the first
        // walker stands nearest to the zombies' spawn points at x = 3.
        place->transform()->SetPosition({-0.5f * static_cast<float>(i), 0.0f, 0.0f});
        auto* member = place->AddComponent<BattlefieldChar>();
        member->TheRenderer = Renderer(place);
        member->ShadowRenderer = Renderer(place);
        member->ProjectileSpawn = place->transform();
        member->GenericCharWalkAnim = Anim(8, true);
        field->PatrolChars.emplace_back(member);
    }
    // The loop goes over the addresses of the three members, so each assignment fills the field
    // itself and not a copy.
    for (auto* layer : {&field->BuildingsTransform, &field->RoadTransform, &field->ParallaxTransform})
        *layer = engine::Object::Create("Layer", root->transform())->AddComponent<engine::RectTransform>();
    // Two rows half a unit apart, both at x = 3, beyond the range marker at x = 2.5.
    for (float y : {0.0f, 0.5f}) {
        engine::Object* spawn = engine::Object::Create("Spawn", root->transform());
        spawn->transform()->SetPosition({3.0f, y, 0.0f});
        field->ZombieSpawnPositions.emplace_back(spawn->transform());
    }
    field->ValidTargetRange = engine::Object::Create("Range", root->transform())->transform();
    field->ValidTargetRange->SetPosition({2.5f, 0.0f, 0.0f});
    // At 60 frames a second these gaps are 12 to 24 frames, so the ten seconds of warm-up hold
    // roughly 25 to 50 spawns.
    field->TimeRangeBetweenZombieSpawns = {0.2f, 0.4f};

    engine::Object* zombieObject = engine::Object::CreateTemplate("Zombie");
    auto* zombie = zombieObject->AddComponent<BattlefieldZombie>();
    zombie->TheRenderer = Renderer(zombieObject);
    zombie->ShadowRenderer = Renderer(zombieObject);
    zombie->WalkAnim = Anim(8, true);
    zombie->DeathAnim = Anim(6, false);
    zombie->WalkSpeedPerSec = 1.0f;
    field->BattlefieldZombieTemplate = zombie;

    engine::Object* shotObject = engine::Object::CreateTemplate("Shot");
    auto* shot = shotObject->AddComponent<BattlefieldProjectile>();
    shot->TheRenderer = Renderer(shotObject);
    // This list and the three below are matched by index and must keep the same length: entry 0 is
    // the bullet, unrotated, with speed 4 and scale 0.5; entry 1 is the axe, rotating, with speed
    // 3 and scale 0.7.
    shot->ProjectileSprites = {engine::Sprite::Create("Bullet", {0, 0, 2, 2}), engine::Sprite::Create("Axe", {0, 0, 2, 2})};
    shot->ProjectileRotates = {false, true};
    shot->ProjectileSpeedPerSec = {4.0f, 3.0f};
    shot->ProjectileScale = {0.5f, 0.7f};
    field->BattlefieldProjTemplate = shot;

    engine::Object* coinObject = engine::Object::CreateTemplate("Coin");
    auto* coin = coinObject->AddComponent<BattlefieldCoin>();
    coin->TheRenderer = Renderer(coinObject);
    coin->ArcCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    field->BattlefieldCoinTemplate = coin;
    return field;
}

// The library may call this several times with growing iteration counts, so each call rebuilds the
// whole scene and warms it up again instead of relying on an earlier one.
void BM_BackdropFrame(benchmark::State& state) {
    engine::Engine::ResetForTests();
    BattlefieldManager::ResetForTests();
    // A fixed seed gives every call the same random sequence, which keeps runs comparable.
    engine::Random::InitState(11);
    BattlefieldManager* field = MakeBackdrop();
    field->AwakeInit();
    field->Init();
    // Five walkers at the full rate: the saved squad is read by Init; here every place walks.
    for (int i = 1; i < 5; ++i) field->SetCharacter(i, nullptr);

    const float dt = 1.0f / 60.0f;
    // Ten simulated seconds, left out of both the timing and the count, so first-use allocations
    // don't weigh on the per-frame figure.
    for (int i = 0; i < 600; ++i) field->FrameUpdate(dt);  // every pool has been taken and returned

    // Counted over the frames alone: the benchmark's own loop may allocate around them.
    uint64_t allocations = 0;
    for (auto _ : state) {
        const alloc_count::Window window;
        field->FrameUpdate(dt);
        allocations += window.Count();
        benchmark::DoNotOptimize(field->CoinsInUse().size());
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // A snapshot of the last frame, not an average; it has to be read before the resets below take
    // the field away.
    state.counters["zombies"] = static_cast<double>(field->ZombiesInUse().size());
    engine::Engine::ResetForTests();
    BattlefieldManager::ResetForTests();
}
BENCHMARK(BM_BackdropFrame);

}  // namespace
