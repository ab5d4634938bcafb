#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class AnimBase;
class EnemyBaseClass;
class GameplayCam;
class PlayableChar;

// An enemy nest placed in the map. It wakes when the squad leader comes near its activation
// circle, then spawns batches of enemies picked by weight, optionally between an opening and a
// closing animation, and may be watched by guards it spawns at each scene reset. The factory
// manager steps it every frame of a Game-mode mission.
class SpawnFactory : public engine::Cloneable<SpawnFactory> {
public:
    enum class SpawnType : int32_t { Launched = 0, ScreenEdges = 1, InView = 2 };

    enum class State : int32_t {
        Inactive = 0,
        Active = 1,
        Opening = 2,
        Spawning = 3,
        WaitingForOpenAnimToFinish = 4,
        Closing = 5,
        FullyDeactivated = 6,
    };

    // A designer range of two ints, drawn upper-exclusive.
    struct IntRange {
        int32_t x = 0;
        int32_t y = 0;
    };

    // One kind of enemy the nest spawns.
    struct EnemyData {
        std::string EnemyType;
        Hash32 HashName;
        float WeightedChanceOfSpawn = 1.0f;
        int32_t MaxOfThisTypeAlive = -1;  // below 1: no limit
    };

    // Designer data.
    bool OnlyActiveWhenPlayerInRange = true;
    float TimeToRemainActiveOnceTriggered = 10.0f;
    float DelayBetweenSpawns = 1.0f;
    IntRange NumEnemiesToSpawnEachTime{1, 1};
    SpawnType Type = SpawnType::Launched;
    engine::Vector2 LaunchSpeedRange{1.0f, 2.5f};
    engine::Vector2 UpwardInertiaRange{2.0f, 3.5f};
    std::vector<EnemyData> Enemies;
    bool HasGuards = false;
    IntRange NumGuards{4, 6};
    engine::Vector2 GuardDistFromSpawner{0.25f, 0.5f};
    std::string GuardEnemy;
    // Optional trigger animations; the factory plays its own copies. The open animation's trigger
    // frame starts the batch, the close animation's ends the cycle.
    std::shared_ptr<AnimBase> Open;
    std::shared_ptr<AnimBase> Close;
    engine::SpriteRenderer* TheRenderer = nullptr;
    engine::Collider2D* TheCollider = nullptr;
    // Marks the wake-up area only; its object is switched off at creation.
    engine::CircleCollider2D* ActivationArea = nullptr;

    // The guards spawned round the nest that are still alive.
    std::vector<EnemyBaseClass*> Guards;
    float dt = 0.0f;
    State curState = State::Inactive;
    bool bCachedLocalPlayer = false;
    engine::ObjRef<PlayableChar> localPlayer;
    engine::ObjRef<GameplayCam> cam;
    float fDelayUntilNextSpawn = 0.0f;
    int32_t iSpawnCountLeft = 0;
    float fActivationRadiusSqr = 0.0f;
    float fActivationRadiusWithPlayerSqr = 0.0f;
    engine::Vector2 AreaCenter;
    engine::Vector2 SpriteCenter;
    std::vector<float> enemyWeights;  // parallel to `Enemies`
    Hash32 GuardHashName;
    float fActiveTimeRemaining = 0.0f;
    bool bHasSprite = false;

    // A scene reset: spawns the guards; true when the nest has enemies to spawn.
    virtual bool ResetObj();
    virtual void FrameUpdate(float inDt);

    // A guard was hit: every guard reacts together.
    void GuardHit();
    void RemoveFromGuardList(EnemyBaseClass* enemy) { std::erase(Guards, enemy); }
    // Appends each enemy type name the nest uses that `names` does not hold yet.
    void GetEnemyNames(std::vector<std::string>& names) const;

    // The open animation's trigger frame: the batch starts.
    void SpawnEnemiesTrigger(int userData);
    // The close animation's trigger frame: back to waiting for the next batch.
    void SpawnerClosed(int userData);

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StepInactive();
    void StepActive();
    void StepSpawning();
    void StepWaitingForOpenAnim();
    // One enemy of the picked entry, placed by the nest's spawn type.
    void SpawnOne(const EnemyData& entry);
    bool LeaderInRange() const;
    // Plays the animation on the nest's sprite under the animation manager.
    void PlayOnSprite(AnimBase& animation);
};
