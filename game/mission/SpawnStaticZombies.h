#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"
#include "game/mission/MissionEventBase.h"

// Tutorial step: places non-moving zombies at fixed points, each facing the way the designer
// chose, all targeting the squad leader.
class SpawnStaticZombies : public MissionEventKind<SpawnStaticZombies> {
public:
    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;

    // Designer data.
    std::string StaticZombieInternalIdentifier = "StaticTutorialZombie";
    std::vector<engine::Vector2> SpawnPositions;  // world positions
    std::vector<bool> FaceRight;                  // one per position

    Hash32 zombieHash;
};
