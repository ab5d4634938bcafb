#pragma once

#include <cstdint>

#include "bench/support/MissionFixtures.h"
#include "game/combat/EnemyBaseClass.h"

// Walks straight at its target (the origin without one) until it is `HoldDistance` from it, notes
// where it came in when the road's log is set, and stays in the field: nothing draws it, so it is
// never seen and never recycles.
class RoadWalker : public engine::Cloneable<RoadWalker, EnemyBaseClass> {
public:
    static constexpr float kSpeed = 1.0f;
    float HoldDistance = 0.0f;

    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override;
    bool FrameUpdate(float inDt, bool& pos, bool&, bool&) override;
    void EligibleForRespawn() override {}
};
