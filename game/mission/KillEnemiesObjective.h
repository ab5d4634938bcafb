#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"
#include "game/mission/MissionObjectiveBase.h"

// Kill a number of enemies of one type. Its timeline runs from the start, or, with
// `TriggerEventsAfterEnemiesGone`, only once the last of them is dead; the objective then ends
// when that timeline does.
class KillEnemiesObjective : public MissionObjectiveBase {
public:
    void Init() override;
    void ResetObj() override;
    bool FrameUpdate(float inDt) override;
    void EnemyKilled(Hash32 type) override;
    void GetSaveData(StandardSaveData& data) const override;
    void Resume(const StandardSaveData& data) override;

    // Designer data.
    std::string EnemyType;  // designer name of the enemy type
    engine::SpritePtr HUDImage;
    int32_t NumEnemies = 20;
    bool TriggerEventsAfterEnemiesGone = false;

    int32_t iNumEnemiesLeft = 0;
    Hash32 enemyHash;

private:
    void ShowCounter() const;
};
