#pragma once

#include <string>

#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"
#include "game/mission/MissionEventBase.h"

// One destructible obstacle just above the view, at a random x within a range, kept inside the map.
class DestructibleObjSpawnEvent : public MissionEventKind<DestructibleObjSpawnEvent> {
public:
    DestructibleObjSpawnEvent() { IsCheckpointEvent = true; }

    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;

    std::string Type;
    engine::Vector2 RangePosX{0.0f, 0.0f};  // min and max x
    float HealthMultiplier = 1.0f;
    Hash32 ObjTypeHash;

    engine::Vector2 spawnPos;
};
