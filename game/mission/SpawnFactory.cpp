/*
 * Runs an enemy nest as a state machine stepped once a frame. The cycle goes from Inactive to
 * Active, through Opening if there is an open animation, to Spawning, and back to Active, by way
 * of the waiting and Closing steps when the nest has animations. Opening and Closing end through
 * animation callbacks, the other states through the frame steps. StepActive draws the batch size
 * that StepSpawning uses up, and StepSpawning sets the delay that StepActive counts down. ResetObj
 * has to run before the first frame, since it fetches the camera and drops the cached leader.
 */
#include "game/mission/SpawnFactory.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/SpawnFactoryManager.h"
#include "game/mission/StaticUtils.h"
#include "game/mission/UniqueID.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameplayCam.h"

namespace {

// The first countdown after waking or a reset: the batch starts on the next active frame.
constexpr float kFirstSpawnDelay = 0.001f;
// How far inside the view an in-view spawn may land, as a share of the half extents.
constexpr float kInViewSpread = 0.9f;

engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.y}; }

PlayableChar* LocalLeader() {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    return squads ? squads->LocalPlayer.Get() : nullptr;
}

}  // namespace

void SpawnFactory::Awake() {
    // A nest registers just this once, so the manager must already be awake; otherwise the nest is
    // neither reset nor stepped by it.
    if (SpawnFactoryManager* manager = SpawnFactoryManager::Instance.Get()) manager->RegisterFactory(this);
    GuardHashName = Hash32::Compute(GuardEnemy);
    // Both centres are taken once here, so moving the nest later moves neither its spawn point nor
    // its wake-up area.
    SpriteCenter = Flat(TheRenderer ? TheRenderer->transform()->position() : transform()->position());
    AreaCenter = Flat(transform()->position());
    if (ActivationArea) {
        AreaCenter += ActivationArea->offset();
        fActivationRadiusSqr = ActivationArea->radius() * ActivationArea->radius();
        // The circle only marks the area; an area on the nest's own object stays, or the nest
        // would switch itself off.
        if (ActivationArea->gameObject() != gameObject()) ActivationArea->gameObject()->SetActive(false);
    }
    enemyWeights.clear();
    for (EnemyData& entry : Enemies) {
        entry.HashName = Hash32::Compute(entry.EnemyType);
        enemyWeights.push_back(entry.WeightedChanceOfSpawn);
    }
    // The callbacks hold a checked handle instead of a bare pointer, so an animation that outlives
    // the nest calls nothing.
    const engine::ObjRef<SpawnFactory> self(this);
    if (Open) {
        Open = Open->Instantiate();
        Open->InstantiateInit([self](int userData) {
            if (self) self->SpawnEnemiesTrigger(userData);
        });
    }
    if (Close) {
        Close = Close->Instantiate();
        Close->InstantiateInit([self](int userData) {
            if (self) self->SpawnerClosed(userData);
        });
    }
    bHasSprite = TheRenderer && TheRenderer->sprite;
}

// A cloned nest must point at its own components, not at those of the object it was copied from. A
// new component pointer in the class needs a line here too.
void SpawnFactory::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TheRenderer);
    map.Remap(TheCollider);
    map.Remap(ActivationArea);
}

// Guards are spawned even when the result is false, so a nest with guards but no enemies still
// gets them, though the manager then leaves it out of the frame steps.
bool SpawnFactory::ResetObj() {
    bCachedLocalPlayer = false;
    fDelayUntilNextSpawn = kFirstSpawnDelay;
    if (!OnlyActiveWhenPlayerInRange) fActiveTimeRemaining = TimeToRemainActiveOnceTriggered;
    const GameManager* gm = GameManager::Instance.Get();
    cam = gm ? gm->GameCam : nullptr;
    // The reset has already taken every enemy of the last play back, guards included.
    Guards.clear();
    if (HasGuards) {
        EnemyManager* enemies = EnemyManager::Instance.Get();
        PlayableChar* leader = LocalLeader();
        // The upper bound is left out: the default range of 4 to 6 gives 4 or 5 guards.
        const int32_t count = engine::Random::Range(NumGuards.x, NumGuards.y);
        for (int32_t i = 0; i < count && enemies; ++i) {
            EnemyBaseClass* guard = enemies->SpawnEnemyAt(GuardHashName, SpriteCenter, leader, UniqueID::Get());
            if (!guard) continue;
            guard->PatrolDistFromStartPos = GuardDistFromSpawner;
            // GuardHit compares this link with the nest, so a guard without it would not react.
            guard->SetParentSpawner(this);
            Guards.push_back(guard);
        }
    }
    return !Enemies.empty();
}

void SpawnFactory::FrameUpdate(float inDt) {
    dt = inDt;
    if (!bCachedLocalPlayer) {
        // Set before the lookup, so the search runs once per reset even if it finds no leader;
        // without one the nest cannot wake.
        bCachedLocalPlayer = true;
        localPlayer = LocalLeader();
        const float radius = localPlayer ? localPlayer->ColliderRadius : 0.0f;
        fActivationRadiusWithPlayerSqr = fActivationRadiusSqr - radius * radius;
    }
    switch (curState) {
        case State::Inactive:
            StepInactive();
            break;
        case State::Active:
            StepActive();
            break;
        case State::Spawning:
            StepSpawning();
            break;
        case State::WaitingForOpenAnimToFinish:
            StepWaitingForOpenAnim();
            break;
        // Nothing is timed here: the nest stays in Opening or Closing until the animation's
        // trigger frame calls SpawnEnemiesTrigger or SpawnerClosed.
        case State::Opening:
        case State::Closing:
        case State::FullyDeactivated:
            break;
    }
}

// Compares squared lengths, which avoids a square root. A missing leader counts as out of range.
bool SpawnFactory::LeaderInRange() const {
    const PlayableChar* leader = localPlayer.Get();
    return leader && (leader->Pos - AreaCenter).sqrMagnitude() <= fActivationRadiusWithPlayerSqr;
}

void SpawnFactory::StepInactive() {
    // A nest with a sprite wakes only while it is seen.
    if (bHasSprite && !TheRenderer->isVisible()) return;
    if (!LeaderInRange()) return;
    curState = State::Active;
    // Waking restarts the countdown, so a nest left and entered again does not wait out the rest
    // of its old delay.
    fDelayUntilNextSpawn = kFirstSpawnDelay;
}

void SpawnFactory::StepActive() {
    // This time runs down in the Active state alone; frames spent opening, spawning or closing do
    // not use it up.
    if (!OnlyActiveWhenPlayerInRange) {
        fActiveTimeRemaining -= dt;
        // A batch due this same frame still starts and takes the state over.
        if (fActiveTimeRemaining <= 0.0f) curState = State::FullyDeactivated;
    }
    // Active map bounds freeze the countdown and the range check below, but not the active time
    // above. A countdown at 0 or less counts as stopped, which is why the first delay is a tiny
    // positive number and not 0.
    if (BarrierManager::MapBoundsActive || fDelayUntilNextSpawn <= 0.0f) return;
    fDelayUntilNextSpawn -= dt;
    if (fDelayUntilNextSpawn <= 0.0f) {
        iSpawnCountLeft = engine::Random::Range(NumEnemiesToSpawnEachTime.x, NumEnemiesToSpawnEachTime.y);
        if (Open) {
            PlayOnSprite(*Open);
            curState = State::Opening;
        } else {
            curState = State::Spawning;
        }
    } else if (OnlyActiveWhenPlayerInRange && !LeaderInRange()) {
        curState = State::Inactive;
    }
}

// Makes one attempt per frame, so a batch of 3 takes three frames, with the count going 3, 2, 1,
// 0.
void SpawnFactory::StepSpawning() {
    // The weights run parallel to Enemies, so the pick serves as an index into both; the range
    // check covers a pick that matches no entry.
    const int32_t picked = StaticUtils::GetWeighedChance(enemyWeights);
    if (picked >= 0 && static_cast<size_t>(picked) < Enemies.size()) {
        const EnemyData& entry = Enemies[static_cast<size_t>(picked)];
        const EnemyManager* enemies = EnemyManager::Instance.Get();
        const bool underLimit = entry.MaxOfThisTypeAlive < 1 ||
                                (enemies && enemies->EnemyCountForType(entry.HashName) < entry.MaxOfThisTypeAlive);
        if (underLimit) SpawnOne(entry);
    }
    // A pick over its limit, or a spawn that came back empty, still spends one of the batch.
    if (--iSpawnCountLeft > 0) return;
    fDelayUntilNextSpawn = DelayBetweenSpawns;
    // With either animation present the nest waits first, so the close animation does not start on
    // the sprite while the open one is still playing.
    curState = (Open || Close) ? State::WaitingForOpenAnimToFinish : State::Active;
}

void SpawnFactory::SpawnOne(const EnemyData& entry) {
    EnemyManager* enemies = EnemyManager::Instance.Get();
    if (!enemies) return;
    PlayableChar* leader = localPlayer.Get();
    switch (Type) {
        case SpawnType::InView: {
            const GameplayCam* view = cam.Get();
            const engine::Vector2 centre =
                view && view->CamTransform ? Flat(view->CamTransform->position()) : engine::Vector2::zero;
            // Without a camera the centre and both extents are zero, and the enemy lands on the
            // world origin.
            const float halfWidth = view ? view->LocalFrustumRight : 0.0f;
            const float halfHeight = view ? view->LocalFrustumTop : 0.0f;
            const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
            // The point falls inside an ellipse, denser towards its middle because the distance is
            // drawn evenly. With a half width of 10, a quarter-turn angle and r = 0.5, it lies 5
            // to the right of the centre; a negative r mirrors it to the other side.
            const float r = engine::Random::Range(-kInViewSpread, kInViewSpread);
            const engine::Vector2 at(centre.x + std::sin(angle) * r * halfWidth,
                                     centre.y + std::cos(angle) * r * halfHeight);
            enemies->SpawnEnemyAt(entry.HashName, at, leader, UniqueID::Get());
            break;
        }
        case SpawnType::ScreenEdges:
            // No position is passed, so the enemy manager decides where the enemy appears.
            enemies->SpawnEnemy(entry.HashName, UniqueID::Get());
            break;
        case SpawnType::Launched:
            if (EnemyBaseClass* enemy = enemies->SpawnEnemyAt(entry.HashName, SpriteCenter, leader, UniqueID::Get()))
                enemy->LaunchFromSpawner(LaunchSpeedRange, UpwardInertiaRange);
            break;
    }
}

void SpawnFactory::StepWaitingForOpenAnim() {
    if (Open && Open->IsPlaying) return;
    if (Close) {
        PlayOnSprite(*Close);
        curState = State::Closing;
    } else {
        curState = State::Active;
    }
}

void SpawnFactory::PlayOnSprite(AnimBase& animation) { animation.Play(TheRenderer, true); }

// StepActive drew the batch size before the animation began, so changing the state is enough to
// start the batch.
void SpawnFactory::SpawnEnemiesTrigger(int /*userData*/) { curState = State::Spawning; }

// StepSpawning has already set the delay, and it starts to run down only from here, so the closing
// animation's length adds to the gap between batches.
void SpawnFactory::SpawnerClosed(int /*userData*/) { curState = State::Active; }

void SpawnFactory::GuardHit() {
    // A guard that went back to its pool without dying is no longer this nest's.
    // By index: a guard's reaction may take a guard off the list.
    for (size_t i = 0; i < Guards.size(); ++i)
        if (Guards[i] && Guards[i]->ParentSpawner() == this) Guards[i]->SpawnerAttacked();
}

void SpawnFactory::GetEnemyNames(std::vector<std::string>& names) const {
    // Also checks names the caller already had, so one list can be passed through several nests
    // without duplicates.
    const auto addOnce = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const EnemyData& entry : Enemies) addOnce(entry.EnemyType);
    if (HasGuards) addOnce(GuardEnemy);
}
