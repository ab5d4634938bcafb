#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/combat/ObjBase.h"
#include "game/mission/Hash32.h"

namespace engine {
class SpriteRenderer;
}
class GameplayCam;
class PickupManager;
class PlayableChar;

// Base of the mission's pickups: pooled objects lying on the battlefield that give something to
// the squad member who touches them. A touched pickup is kicked a short way off the member, then
// flies back to it along the manager's curves and gives its effect on arrival. The offsets are
// relative to the collector, so the pickup follows a moving member.
class PickupBase : public engine::Cloneable<PickupBase, ObjBase> {
public:
    enum class State : int32_t { Dormant = 0, Kicked = 1, TrackingPlayer = 2 };

    // Designer data.
    bool AffectedByMagnet = true;
    // The reward entry is recorded at spawn, and a pickup still lying uncollected when the mission
    // scene is torn down is awarded.
    bool PickupIfMissionEnds = false;
    std::string PickupSFX;  // played when the collection starts; empty for none
    engine::SpriteRenderer* BackGroundFrame = nullptr;

    bool InFlight = false;  // collection has started (kick or flight)
    bool QueuedForReturnToPool = false;
    bool Dropped = false;  // spawned and not yet collected
    bool ShowsInRewardScreen = true;
    State curState = State::Dormant;
    engine::ObjRef<PlayableChar> collector;

    // Spawn at `position`: thrown upwards at `upwardSpeed` (0: lies still) along `direction` at
    // `groundSpeed`. In the defense mode `character` collects it at once.
    virtual void Init(engine::Vector2 position, uint32_t uniqueId, float upwardSpeed, engine::Vector2 direction,
                      float groundSpeed, PlayableChar* character);
    // `character` touched the pickup: the kick starts; nothing while already in flight.
    virtual void CollectedByPlayer(PlayableChar* character);
    // The pickup's effect, given when it reaches its collector.
    virtual void AwardPickupToPlayer() {}
    // Records the pickup's entry in the mission's extra rewards; the base has none to show.
    virtual void AddToMissionRewards();
    void CollectImmediately() { AwardPickupToPlayer(); }

    void PoolCreationInit() override;
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;

    // Run-time state of the throw and the flight.
    float fCurvePos = 0.0f;
    float fKickCurveTimestep = 0.0f;
    float fTrackCurveTimestep = 0.0f;
    float fLateralCurvePos = 0.0f;
    float fLateralCurveTimestep = 0.0f;
    float fLateralSize = 0.0f;
    engine::Vector2 startPos;   // offsets from the collector
    engine::Vector2 targetPos;
    engine::Vector2 finalOffs{0.0f, 0.025f};
    engine::Vector2 latVec;
    float fVelY = 0.0f;
    bool bMoving = false;
    bool bHasSFX = false;
    Hash32 pickupSFXHash;
    engine::ObjRef<GameplayCam> theCam;

protected:
    // A pickup left lying at teardown with PickupIfMissionEnds is awarded.
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;
    // The collector an award goes to; none is logged and the award skipped (a pickup awarded at
    // teardown was never touched).
    PlayableChar* CollectorForAward() const;

private:
    // The sideways wobble after advancing it by one step.
    float StepLateral(const PickupManager& tuning);
    bool StepDormant(bool& posUpdated, bool& shadowUpdated);
    void StepKicked(const PickupManager& tuning, const PlayableChar& to, bool& posUpdated);
    bool StepTracking(PickupManager& tuning, const PlayableChar& to, bool& posUpdated);
};
