#pragma once

#include <cstdint>

#include "engine/core/Object.h"

// Pools and steps the mission's enemies.
class EnemyManager : public engine::Cloneable<EnemyManager> {
public:
    static inline engine::ObjRef<EnemyManager> Instance;

    int32_t GetBossesDefeatedInLevel() const { return iBossesDefeatedInLevel; }
    int32_t GetMonstersDefeatedInLevel() const { return iMonstersDefeatedInLevel; }

    // Counters for the end-of-mission task updates.
    int32_t iMonstersDefeatedInLevel = 0;
    int32_t iBossesDefeatedInLevel = 0;

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
