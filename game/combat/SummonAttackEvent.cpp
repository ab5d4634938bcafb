/*
 * Runs a timed summon in which a frame stops at the first check that holds it back: the event's
 * end, the rest, the spawn interval, then the limit on living minions. A frame that passes them
 * all tries to spawn one minion, then updates the burst and the rest.
 */
#include "game/combat/SummonAttackEvent.h"

#include "engine/core/Vector3.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/GenericBoss.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/StaticUtils.h"
#include "game/mission/UniqueID.h"

void SummonAttackEvent::AwakeInit(GenericBoss* owner) {
    BossAttackEventBase::AwakeInit(owner);
    enemyHash = Hash32::Compute(EnemyType);
}

bool SummonAttackEvent::Init() {
    // The type's kept sample, not the head of its free list: that list is empty while every
    // minion is out.
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    enemyTemplate = enemies ? enemies->GetEnemyFromHash(enemyHash) : nullptr;
    fEventTimeLeft = AttackEventTime;
    fTimeUntilSpawn = TimeBetweenSpawns;
    return true;
}

bool SummonAttackEvent::FrameUpdate(float inDt, bool& /*visualUpdated*/) {
    dt = inDt;
    fEventTimeLeft -= dt;
    if (fEventTimeLeft <= 0.0f) return true;
    // The spawn interval stands still during the rest, but the event's time above runs on, so a
    // rest can outlast the summon.
    if (fCooldownLeft > 0.0f) {
        fCooldownLeft -= dt;
        return false;
    }
    fTimeUntilSpawn -= dt;
    if (fTimeUntilSpawn > 0.0f) return false;
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    // The interval stays used up while the limit holds, so the next minion comes on the first
    // frame with room for it.
    if (MaxAllowedAliveAtOnce != -1 && enemies && enemies->EnemyCountForType(enemyHash) >= MaxAllowedAliveAtOnce)
        return false;
    SpawnOne();
    // During a burst the interval stays at or below zero, so the following frames spawn too. With
    // 3 per burst, the first frame leaves 2, and the next two bring that to 0 and restart the
    // interval.
    if (bSpawningBurst) {
        if (--iBurstLeft <= 0) {
            bSpawningBurst = false;
            fTimeUntilSpawn = TimeBetweenSpawns;
        }
    } else if (NumEnemiesToSpawnEachTime < 2) {
        fTimeUntilSpawn = TimeBetweenSpawns;
    } else {
        bSpawningBurst = true;
        iBurstLeft = NumEnemiesToSpawnEachTime - 1;
    }
    if (TotalEnemiesToSpawnBeforeCooldown != -1 && iSpawnedSinceCooldown >= TotalEnemiesToSpawnBeforeCooldown) {
        iSpawnedSinceCooldown = 0;
        fCooldownLeft = CooldownPeriodAfterMaxEnemiesReached;
    }
    return false;
}

void SummonAttackEvent::SpawnOne() {
    const float r = enemyTemplate ? enemyTemplate->ColliderRadius : 0.0f;
    const engine::Vector2 tl = BarrierManager::MapTL;
    const engine::Vector2 br = BarrierManager::MapBR;
    engine::Vector2 at;
    if (SpawnAroundPlayer) {
        const float x = engine::Random::Range(-0.5f, 0.5f);
        const float y = engine::Random::Range(-0.5f, 0.5f);
        const engine::Vector2 dir = engine::Vector2(x, y).normalized();
        const float distance = engine::Random::Range(MinRadiusAroundPlayer, MaxRadiusAroundPlayer);
        const engine::Vector2 origin = boss->Target ? boss->Target->Pos : boss->Pos;
        const engine::Vector2 point = origin + dir * distance;
        engine::Vector3 inside;
        StaticUtils::CheckInsideAABox(engine::Vector3(point.x, point.y, 0.0f), r, tl, br, inside);
        at = engine::Vector2(inside.x, inside.y);
    } else {
        at.x = engine::Random::Range(tl.x + r, br.x - r);
        // The top has the larger y: with a top of 6, a bottom of -6 and a radius of 0.5, y lies
        // between 5.5 and -5.5.
        at.y = engine::Random::Range(tl.y - r, br.y + r);
    }
    EnemyManager* enemies = EnemyManager::Instance.Get();
    if (!enemies || !enemies->SpawnEnemyAt(enemyHash, at, boss->Target, UniqueID::Get()))
        engine::Log::Error("Enemy type {0} is not in mission list.", EnemyType);
    // Counted even when the spawn failed, so the rest still comes after the set number of tries.
    ++iSpawnedSinceCooldown;
}
