#pragma once

#include <array>
#include <cstdint>

#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "game/combat/EnemyBaseClass.h"

class MapDefense;

// The walker of the defense mode: it waits hidden until its spawn spot is free (hopping sideways
// round its spawn point meanwhile), then comes down toward the base, straight or on a slant that
// bounces off the map's sides. An unarmed one stops at the melee line and wears the base down
// every frame; an armed one stops at a random line between the two shooter markers and fires from
// there. Its sort key is its height above the base line.
class DefenseEnemy : public engine::Cloneable<DefenseEnemy, EnemyBaseClass> {
public:
    static constexpr int32_t fChangeDirAfterFrames = 20;
    static constexpr float SpawnRetryTimeLow = 0.049998f;
    static constexpr float SpawnRetryTimeHigh = 0.16666f;
    // The free-space query looks a little wider than the enemy.
    static constexpr float FreeSpaceRadiusScale = 1.05f;
    // A frame in which the enemy rose less than this counts as stuck.
    static constexpr float StuckRise = 0.001f;

    // The defense map, cached by the first defense enemy to spawn; the enemy manager's set-up
    // clears the flag for the next mission.
    static inline engine::ObjRef<MapDefense> TheMap;
    static inline bool MapRefValid = false;

    // Designer data.
    bool AllowHorizMovement = false;  // walk on a random slant instead of straight down

    float fStartingHealth = 0.0f;
    float fPlayerPosY = 0.0f;  // the base line
    float fStopTargetY = 0.0f;
    bool bReachedStopTarget = false;
    bool bWaitingForFreeSpace = false;
    std::array<float, 3> previousDirs{};  // the last three horizontal directions
    int32_t iNumFramesStuck = 0;
    engine::Vector2 spawnRetryCenter;
    float fSpawnRetryRadius = 0.0f;
    float fSpawnRetryTime = 0.0f;

    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void LateFrameUpdate() override;
    // Only when the last three horizontal directions agree, so a walker bouncing off a wall does
    // not flicker.
    void SetFacingDirection(bool& visualChanged) override;
    // The weapon runs only at the stop line.
    void ProcessWeapons() override;
    void ProcessMovementAnims() override;
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override;
    using EnemyBaseClass::TakeDamage;
    float TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool mayCrit) override;
    void OnFireAnimTrigger(int /*trigger*/) override { FireWeapon(); }

    // The walk of one frame, with the bounce off the map's sides and the stop line.
    void ProcessMovement(bool& visualUpdated);
    // True once the spawn spot is free and the enemy has shown itself; while it is occupied the
    // enemy hops to another spot round the retry centre now and then.
    bool CheckForFreeSpace(bool& posUpdated);
    // Where the spawn event wants other spots tried, and how far from there.
    void SetSpawnRetryParams(engine::Vector2 center, float radius) override;

private:
    bool SpawnSpotOccupied();
    bool StepKnockback();
    void StepStuck(bool& visualUpdated);
    void ReachStopLine();
    void DamageBase();
    // The map's side limits; false without a defense map.
    bool SideLimits(float& left, float& right) const;
};
