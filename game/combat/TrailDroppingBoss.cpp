/*
 * Measures the boss's path frame by frame and checks for a drop each time the drawn stretch is
 * used up. Pool creation prepares the hash that the drops use.
 */
#include "game/combat/TrailDroppingBoss.h"

#include "engine/random/Random.h"
#include "game/combat/OrdnanceManager.h"
#include "game/mission/UniqueID.h"

void TrailDroppingBoss::PoolCreationInit() {
    GenericBoss::PoolCreationInit();
    trailOrdnanceHash = Hash32::Compute(TrailOrdnanceToDrop);
    if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
        ordnance->RequestOrdnance(trailOrdnanceHash, TrailOrdnanceToDrop, 1, true);
}

void TrailDroppingBoss::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    GenericBoss::Init(position, target, uniqueId);
    SetNextDropDist();
}

void TrailDroppingBoss::SetNextDropDist() {
    fDistToNextDrop = engine::Random::Range(DistanceRangeBetweenDrops.x, DistanceRangeBetweenDrops.y);
}

bool TrailDroppingBoss::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    const bool done = GenericBoss::FrameUpdate(inDt, posUpdated, visualUpdated, shadowUpdated);
    // Counted after the base step, so that this frame's move is included.
    fDistToNextDrop -= (Pos - PosLastFrame).magnitude();
    if (fDistToNextDrop > 0.0f) return done;
    if (engine::Random::value() < PercentChanceOfDrop)
        if (OrdnanceManager* ordnance = OrdnanceManager::Instance.Get())
            ordnance->Spawn(Pos, DirVec, trailOrdnanceHash, UniqueID::GetNextValue(), this, nullptr);
    // Drawn anew whether or not anything dropped, and any overshoot is lost. With stretches of 1
    // to 2 and a chance of 0.7, a drop comes about every 2.1 units.
    SetNextDropDist();
    return done;
}
