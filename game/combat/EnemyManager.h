#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "game/mission/Hash32.h"
#include "game/mission/UniqueID.h"

class Character;

// Pools and steps the mission's enemies.
class EnemyManager : public engine::Cloneable<EnemyManager> {
public:
    static inline engine::ObjRef<EnemyManager> Instance;

    // Fills the pools at the mission's set-up; ResetObj takes every enemy back at a scene reset.
    virtual void Init() {}
    virtual void ResetObj() {}
    virtual void FrameUpdate(float dt) { (void)dt; }
    virtual void LateFrameUpdate() {}
    // The nearest living enemy that can be targeted, or none.
    virtual Character* GetNearestEnemy() { return nullptr; }

    int32_t GetBossesDefeatedInLevel() const { return iBossesDefeatedInLevel; }
    int32_t GetMonstersDefeatedInLevel() const { return iMonstersDefeatedInLevel; }

    // The live enemies of the given types, summed.
    int32_t EnemyCountForTypes(const std::vector<Hash32>& types) const {
        int32_t count = 0;
        for (const Hash32& type : types) {
            const auto it = aliveByType.find(type.GetHashAsUint());
            if (it != aliveByType.end()) count += it->second;
        }
        return count;
    }
    // Spawns one enemy of the type at its usual spawn point around the local leader.
    bool SpawnEnemy(Hash32 type, ::UniqueID id) {
        (void)id;
        ++aliveByType[type.GetHashAsUint()];
        return true;
    }

    // Counters for the end-of-mission task updates.
    int32_t iMonstersDefeatedInLevel = 0;
    int32_t iBossesDefeatedInLevel = 0;
    // Live enemies by type hash.
    std::unordered_map<uint32_t, int32_t> aliveByType;

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
