#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/Hash32.h"

class MissionEventBase;
class RewardData;

// The mission identity kept in the resume save: the campaign's hash and the mission's index.
struct CurMissionData {
    uint32_t campHash = 0;
    int32_t iMissionIdx = 0;
};

// Owns the running mission of a mission scene: picks the definition the meta-game chose, starts
// it when the scene manager resets the scene, steps it every mission frame and turns its end into
// a win or a loss of the scene root. Other code reaches the current mission through it. After
// the mission it reports the result: the local mission record, the rewards and the completion
// request to the game server.
class MissionManager : public engine::Cloneable<MissionManager> {
public:
    static engine::ObjRef<MissionManager> Instance;
    // The mission being played: the shared designer asset itself, kept across scenes (not owned).
    static inline GameMissionBase* CurMission = nullptr;
    // The current mission is a runner level.
    static inline bool IsRunnerMode = false;

    // Designer values: taps that reveal the defense gameplay hint, the first time and after.
    int32_t TapsToRevealGameplayHint = 3;
    int32_t TapsToRevealGameplayHintAgain = 10;

    float dt = 0.0f;
    // The mission is being stepped; false until StartMission.
    bool bActive = false;
    // This manager has shown the virtual-controller tutorial.
    bool bShownController = false;
    // Where the defense hint's speech bubble is placed.
    engine::Vector3 speechBubblePos{0.1f, -1.35f, 1.0f};
    // Taps counted towards the next gameplay hint.
    int32_t tapCount = 0;

    // The scene manager's set-up, before the first reset: cheats and the first-controls tutorial.
    virtual void Init();
    virtual void ResetObj() {
        if (CurMission) CurMission->ResetObj();
    }
    // Initialises the mission (continuing a stored one when resuming) and starts stepping it.
    virtual void StartMission();
    // One mission frame: the defense hint taps, then the mission; its end is reported to the
    // scene root as a win or a loss.
    virtual void FrameUpdate(float inDt);

    virtual void EnemyKilled(Hash32 type) {
        if (CurMission) CurMission->EnemyKilled(type);
    }
    virtual float GetGlobalEnemyDamageMultiplier() const { return CurMission ? CurMission->GlobalEnemyDamageMultiplier : 1.0f; }
    float GetGlobalEnemyHealthMultiplier() const { return CurMission ? CurMission->GlobalEnemyHealthMultiplier : 1.0f; }
    void SendTutorialTrigger() {
        if (CurMission) CurMission->SendTutorialTrigger();
    }
    void ClearAllActiveEvents() {
        if (CurMission) CurMission->ClearAllActiveEvents();
    }
    void PauseAllEventsExceptThisOne(const MissionEventBase* event) {
        if (CurMission) CurMission->PauseAllEventsExceptThisOne(event);
    }
    void UnpauseAllEvents() {
        if (CurMission) CurMission->UnpauseAllEvents();
    }

    // Every shown modal starts the hint's tap count afresh.
    void ResetTapCount() { tapCount = 0; }
    // Shows the defense mission's gameplay hint bubble.
    void ShowMissionHint();

    // Debug-menu cheats: open the victory or the defeat modal.
    void AutoWinCheat();
    void AutoLoseCheat();

    // The current campaign and mission, for the resume save.
    CurMissionData GetMissionInfo() const;
    // The mission kind's resume snapshot text.
    std::string GetMissionSaveData() const;

    // Restores the current campaign and mission from a stored mission-info text; false when
    // the text names no known campaign and mission.
    static bool SetMissionForResume(const std::string& json);

    // The selected mission's attempt count, after adding one with `increment`; 1 without a
    // selection. A mission without a server record gets an empty one first.
    static int32_t GetAttempts(bool increment);

    // The result report, once per played mission: updates the local mission record, grants the
    // rewards and sends the completion request (none for the tutorial campaign). Returns the
    // granted rewards; an empty list, with nothing granted or sent, before the server's campaign
    // records have been merged.
    static std::vector<std::shared_ptr<RewardData>> UpdateServerWithMissionResults(int32_t totalSeconds,
                                                                                    int32_t numKills, bool success,
                                                                                    int32_t starCount);

    // A report the game server did not take (the gateway was down, or the request failed) is
    // kept on disk beside the resume save and sent once the gateway is ready again; the file goes
    // once the server has answered it. Nothing is sent while a kept report is already out.
    static void SendKeptReport();
    // The kept report's file: the resume-save folder + "report".
    static std::string KeptReportFileName();

    // Mission-info text as the resume save stores it, and back.
    static std::string ToJson(const CurMissionData& data);
    static bool FromJson(const std::string& json, CurMissionData& data);

    static void ResetForTests() {
        Instance = nullptr;
        CurMission = nullptr;
        IsRunnerMode = false;
        keptReportOut = false;
    }

protected:
    void Awake() override;

private:
    // Sends the report; a failure keeps it for the next login.
    static void SendReport(const std::string& bytes);
    static void KeepReport(const std::string& bytes);

    static inline bool keptReportOut = false;

    void ResumeMission();
    void CountHintTaps();
};
