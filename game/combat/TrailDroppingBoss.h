#pragma once

#include <string>

#include "engine/core/Vector2.h"
#include "game/combat/GenericBoss.h"
#include "game/mission/Hash32.h"

// A boss that leaves a trail of ordnance: after each random stretch of its path it drops one with
// a designer chance. Standing still, it drops nothing.
class TrailDroppingBoss : public engine::Cloneable<TrailDroppingBoss, GenericBoss> {
public:
    // Designer data.
    std::string TrailOrdnanceToDrop;
    engine::Vector2 DistanceRangeBetweenDrops{1.0f, 2.0f};
    float PercentChanceOfDrop = 0.7f;

    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void PoolCreationInit() override;
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override;

    // Draws the distance to the next drop check.
    void SetNextDropDist();
    float DistToNextDrop() const { return fDistToNextDrop; }

private:
    float fDistToNextDrop = 0.0f;
    Hash32 trailOrdnanceHash;
};
