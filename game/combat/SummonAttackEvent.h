#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/combat/BossAttackEventBase.h"
#include "game/mission/Hash32.h"

class EnemyBaseClass;

// Beside the chase, the boss calls minions of one enemy type for a while: one (or a burst on
// consecutive frames) every `TimeBetweenSpawns`, never more alive than allowed, resting after
// every so many. The rest and the count since the last rest carry over to the boss's next summon.
class SummonAttackEvent : public BossAttackEventBase {
public:
    std::shared_ptr<BossAttackEventBase> Instantiate() const override {
        return std::make_shared<SummonAttackEvent>(*this);
    }

    // Designer data.
    std::string EnemyType;
    float AttackEventTime = 10.0f;
    float TimeBetweenSpawns = 5.0f;
    int32_t NumEnemiesToSpawnEachTime = 1;
    int32_t TotalEnemiesToSpawnBeforeCooldown = 10;  // -1: no rest
    int32_t MaxAllowedAliveAtOnce = -1;              // -1: no limit
    float CooldownPeriodAfterMaxEnemiesReached = 10.0f;
    bool SpawnAroundPlayer = false;
    float MinRadiusAroundPlayer = 0.5f;
    float MaxRadiusAroundPlayer = 1.5f;

    void AwakeInit(GenericBoss* owner) override;
    bool Init() override;
    bool FrameUpdate(float inDt, bool& visualUpdated) override;

    float CooldownLeft() const { return fCooldownLeft; }
    int32_t SpawnedSinceCooldown() const { return iSpawnedSinceCooldown; }

private:
    void SpawnOne();

    Hash32 enemyHash;
    // The type's sample, for its radius; it stays valid while every minion is out.
    const EnemyBaseClass* enemyTemplate = nullptr;
    float fEventTimeLeft = 0.0f;
    float fTimeUntilSpawn = 0.0f;
    float fCooldownLeft = 0.0f;
    bool bSpawningBurst = false;
    int32_t iBurstLeft = 0;
    int32_t iSpawnedSinceCooldown = 0;
};
