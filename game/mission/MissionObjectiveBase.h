#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "game/combat/DropData.h"
#include "game/mission/Hash32.h"
#include "game/mission/MissionEventList.h"

class MissionProgress;
class ObjectiveArrow;
class ObjectiveText;
class PlayableChar;

// One step of an objective-driven mission (designer asset): kill enemies of a type, or reach a
// destination and then play what it starts. The objective mission kinds step one current
// objective at a time; each objective may carry its own timeline and a list of pickups dropped
// as its reward.
class MissionObjectiveBase {
public:
    // The one resume record of every objective kind; the mission kinds copy it into their snapshot.
    struct StandardSaveData {
        bool bActivated = false;
        bool bEventsActive = false;
        int32_t iEventIdx = 0;        // the objective timeline's last checkpoint
        float fEventTime = 0.0f;      // list time at that checkpoint
        int32_t iNodeIdx = 0;         // destination kinds
        int32_t iNumEnemiesLeft = 0;  // kill kind
    };

    // The angle between two neighbouring rewards of the fan (25 degrees), in radians, and the
    // speed the rewards fly out at.
    static constexpr float RewardFanStep = 0.43633232f;
    static constexpr float RewardSpeed = 0.6f;

    virtual ~MissionObjectiveBase() = default;

    // Once per mission: remembers the local leader, sets the timeline up on its own clock and
    // hashes the rewards.
    virtual void Init();
    // The objective becomes current.
    virtual void ResetObj();
    // True once the objective is complete.
    virtual bool FrameUpdate(float inDt);
    virtual void EnemyKilled(Hash32 type);
    virtual void GetSaveData(StandardSaveData& data) const;
    virtual void Resume(const StandardSaveData& data);

    // Forwarded to the timeline only while it runs.
    void ClearAllActiveEvents();
    void PauseAllEventsExceptThisOne(const MissionEventBase* event);
    void UnpauseAllEvents();
    bool CheckForEventsThatStopClock() const;
    float GetTotalEventsTimeLeft() const;
    void SetCheckpoint();
    // Drops every reward at `position` in a fan: along the leader's facing with
    // `bInUsePlayerDir`, else along the line from the leader to the position.
    void SpawnRewards(engine::Vector2 position, bool bInUsePlayerDir) const;

    // Designer data.
    std::string ObjectiveDescription;
    MissionEventList Events;
    std::vector<DropData::PickupDropData> Rewards;
    std::string ObjectiveCompleteMessage;  // empty: no message modal
    float DelayAfterCompletion = 5.0f;
    bool bPreventIncrementalTimeCheckpoints = false;

    float dt = 0.0f;
    engine::ObjRef<PlayableChar> localPlayer;
    bool bEventsActive = false;
    bool bActivated = false;

protected:
    // The completion message in an objective message modal, when there is one.
    void ShowCompleteMessage() const;
    // The mission HUD's banner, progress widget and arrow; none without a HUD.
    static ObjectiveText* Banner();
    static MissionProgress* Progress();
    static ObjectiveArrow* Arrow();
};
