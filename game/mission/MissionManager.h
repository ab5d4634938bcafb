#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/mission/GameMissionBase.h"

// The mission identity kept in the resume save: the campaign's hash and the mission's index.
struct CurMissionData {
    uint32_t campHash = 0;
    int32_t iMissionIdx = 0;
};

// Runs the current mission of the mission scene.
class MissionManager : public engine::Cloneable<MissionManager> {
public:
    static engine::ObjRef<MissionManager> Instance;

    // The mission being played (a designer asset, not owned).
    GameMissionBase* CurMission = nullptr;
    // Taps counted towards the next gameplay hint.
    int32_t tapCount = 0;

    // Every shown modal starts the hint's tap count afresh.
    void ResetTapCount() { tapCount = 0; }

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

    // Mission-info text as the resume save stores it, and back.
    static std::string ToJson(const CurMissionData& data);
    static bool FromJson(const std::string& json, CurMissionData& data);

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
};
