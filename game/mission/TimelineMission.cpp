/*
 * Runs a mission on its event timeline and wins it when the events run out or the clock passes
 * their total length. The base step goes first and may end the mission before the timeline moves.
 */
#include "game/mission/TimelineMission.h"

#include <algorithm>

void TimelineMission::ResetObj() {
    GameMissionBase::ResetObj();
    EventList.ResetObj(0.0f, 0);
}

void TimelineMission::Init() {
    EventList.Init(this, true);
    GameMissionBase::Init();
    TotalMissionDuration = EventList.TotalDuration;
}

bool TimelineMission::FrameUpdate(float inDt, bool& victory, bool& lossWasTimer) {
    if (GameMissionBase::FrameUpdate(inDt, victory, lossWasTimer)) return true;
    if (!EventList.FrameUpdate(dt, false)) return false;
    victory = true;
    return true;
}

bool TimelineMission::HasMissionEnded(bool& victory, bool& lossWasTimer) {
    (void)lossWasTimer;
    // Strictly greater: a clock exactly at the length does not win yet.
    if (!(CurMissionTime > TotalMissionDuration)) return false;
    victory = true;
    return true;
}

// The clock can pass the length, so the result is held at zero.
float TimelineMission::GetSurviveTimeLeft() const { return std::max(0.0f, TotalMissionDuration - CurMissionTime); }
