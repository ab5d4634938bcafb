#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/combat/EnemyTemplateInfo.h"
#include "game/mission/Hash32.h"

class MapBase;
class MissionEventBase;

// A playable mission definition (designer asset): its kind of play, its map, the global enemy
// multipliers and the random crate drops. It runs what every mission kind shares: the mission
// clock, the mission-timer analytics and the crate rolls. The asset is shared between plays, so
// `ResetObj` and `Init` set up again everything a play depends on.
class GameMissionBase {
public:
    enum class GameplayType : int32_t { Survivor = 0, Arena = 1, Runner = 2, Defense = 3 };
    // The night look of a mission: the flashlight's shader pass, or Off for a day mission.
    enum class FlashlightType : int32_t {
        SmoothCircle = 0,
        IntenseSpotFlashlight = 1,
        SofterFalloffFlashlight = 2,
        NightVisionGoggles = 3,
        Off = 4,
    };

    // One crate type the mission may drop, with its weight among the others.
    struct CrateSpawnData {
        std::string CrateInternalIdentifier;  // designer name of a crate enemy type
        float WeightedChanceOfSpawning = 1.0f;
        Hash32 HashName;  // filled at Init
    };

    // Seconds of mission time per mission-timer analytics step.
    static constexpr int32_t AnalyticChunk = 30;
    // The leader counts as moving above this speed; crates roll only then.
    static constexpr float MovingSpeed = 0.05f;

    virtual ~GameMissionBase() = default;

    virtual void Init();
    virtual void ResetObj() { CurMissionTime = 0.0f; }
    // Steps the mission clock; true when the mission has ended, with `victory` and
    // `lossWasTimer` telling how.
    virtual bool FrameUpdate(float inDt, bool& victory, bool& lossWasTimer);
    virtual void SendTutorialTrigger() {}
    virtual void EndMissionSignal() {}
    // What the mission kinds decide; a mission without a kind never ends and keeps no events.
    virtual void EnemyKilled(Hash32 type) { (void)type; }
    virtual void ClearAllActiveEvents() {}
    virtual void ClearAllSpawningEvents() {}
    virtual void PauseAllEventsExceptThisOne(const MissionEventBase* event) { (void)event; }
    virtual void UnpauseAllEvents() {}
    virtual bool HasMissionEnded(bool& victory, bool& lossWasTimer) {
        (void)victory;
        (void)lossWasTimer;
        return false;
    }
    virtual void PauseObjectivesForBoss(bool paused) { (void)paused; }
    virtual void CheckForEventsThatStopClock() {}
    // The kind's resume snapshot text; a kind without one gives empty text.
    virtual std::string GetSaveData() const { return {}; }
    virtual void ResumeMission(const std::string& json) { (void)json; }
    virtual void SetCheckpoint() {}
    // Seconds left to survive, never negative; read by the objective banner's live timer.
    virtual float GetSurviveTimeLeft() const { return 0.0f; }
    // True makes the regular scene manager show the timed-mission alert once the mission starts.
    virtual bool ShowTimedMissionAlert() const { return false; }

    // Designer values.
    std::string Name;  // the asset's name, for messages
    GameplayType MissionType = GameplayType::Survivor;
    float GlobalEnemyDamageMultiplier = 1.0f;
    float GlobalEnemyHealthMultiplier = 1.0f;
    bool CantDie = false;
    MapBase* Map = nullptr;  // the map template (not owned)
    // Every enemy type the mission may spawn, crates included.
    std::vector<EnemyTemplateInfo> EnemyTemplates;
    int32_t MaxSimultaneousCrates = 5;
    float RollForSpawnEverySecs = 10.0f;
    float PercentChanceOfCrateSpawning = 0.1f;
    std::vector<CrateSpawnData> CrateData;
    FlashlightType Flashlight = FlashlightType::Off;

    float TotalMissionDuration = 0.0f;
    float CurMissionTime = 0.0f;
    bool ClockStopped = false;
    float dt = 0.0f;
    float fTimeLeftUntilCrateRoll = 0.0f;
    bool bRollForCrateWhenPlayerMoving = false;
    std::vector<Hash32> AllCrateHashes;
    std::vector<float> CrateWeightedChances;
    int32_t analyticChunkCounter = 1;

private:
    void SendMissionTimerEvents();
    void StepCrates();
};
