#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"
#include "game/mission/MissionEventBase.h"

// A fixed formation of destructible obstacles above the view, each kept inside the map.
class MultiDestructibleObjSpawnEvent : public MissionEventKind<MultiDestructibleObjSpawnEvent> {
public:
    struct MultiObjData {
        std::string Type;
        engine::Vector2 Pos;  // x, and the height above the spawn line
        float HealthMultiplier = 1.0f;
    };

    MultiDestructibleObjSpawnEvent() { IsCheckpointEvent = true; }

    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;
    float GetEventDuration() const override { return 0.0f; }

    std::vector<MultiObjData> Objects;
    std::vector<Hash32> ObjTypeHashes;  // one per object, filled at Init

    engine::Vector2 spawnPos;
};
