#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "game/combat/EnemyBaseClass.h"

// The ordinary zombie: it walks straight at its target member. The same kind serves as a spawner
// guard that patrols until a member comes near or its nest is attacked, as an enemy thrown out of
// a nest or dropped by an air strike on a short ballistic arc, as a static tutorial enemy that
// stands until converted, and as a regular enemy that fades in at a free spot after spawning or
// being recycled.
class GenericEnemy : public engine::Cloneable<GenericEnemy, EnemyBaseClass> {
public:
    enum class State : int32_t {
        TrackingTarget = 0,
        JustSpawned = 1,
        WaitingForFreeSpace = 2,
        MakeVisibleAfterDelay = 3,
        StaticForTutorial = 4,
        WaitingToLaunchProj = 5,
        LaunchedFromSpawner = 6,
        WaitingToBeTriggered = 7,
    };

    // Seconds a regular enemy waits for a free spot before it goes back to its pool.
    static constexpr float MaxSpawnWait = 1.0f;
    // Seconds between finding a free spot and appearing there.
    static constexpr float AppearDelay = 0.035f;
    // Fall of a launched enemy: its downward acceleration and its fastest fall.
    static constexpr float LaunchGravity = 8.0f;
    static constexpr float MaxFallSpeed = -4.0f;

    // Designer data.
    bool IsStaticTutorialEnemy = false;
    engine::Vector2 RageTimeRange{3.0f, 4.0f};

    State curState = State::JustSpawned;
    float fSpawnTimeout = 0.0f;
    float fTimeUntilVisible = 0.0f;
    float fSpawnScale = 1.0f;
    float fSpawnAlpha = 1.0f;
    float UpwardInertia = 0.0f;
    float fRageTimeLeft = 0.0f;
    engine::Vector2 PatrolThinkingTime{0.25f, 1.0f};
    engine::Vector2 patrolToPos;
    float fPatrolPauseTime = 0.0f;

    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void ProcessMovementAnims() override;
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override;
    void Relocate(engine::Vector2 position) override;
    void EligibleForRespawn() override;
    void FireProjectile(engine::Vector2, engine::Vector2, Hash32) override {}
    bool CanFireImmediately(const std::function<void()>& onComplete) override;
    void LaunchFromSpawner(engine::Vector2 speedRange, engine::Vector2 upwardSpeedRange) override;
    void LaunchFromAirStrike(engine::Vector2 direction, float speed) override;
    void SpawnerAttacked() override;
    void OnFireAnimTrigger(int trigger) override;

    // The tutorial lets the enemy go for its target.
    virtual void ConvertToNonTutorial();

    // The steps of a frame, each callable alone.
    void ProcessMovement(bool& visualUpdated);
    // True when the crowd circle is free; gives the enemy back to its pool after waiting too long.
    bool CheckForFreeSpace(bool& returned);
    void ProcessSpawning(bool& posUpdated, bool& visualUpdated, bool& shadowUpdated);
    void SetPatrolToPos();

private:
    void Trigger();
    void Patrol(bool& visualUpdated);
    void Land(bool& visualUpdated);
    // Aims at the target and keeps the distance as the manager's sort key; normalised on request.
    void MeasureTarget(bool normalise);
};
