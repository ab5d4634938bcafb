#include "game/mission/MissionEventBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"

bool MissionEventBase::ResetObj(float timeAfterStart) {
    fCurEventTime = timeAfterStart;
    if (!RepeatingEvent) return false;
    ResetRepeats(timeAfterStart);
    return true;
}

void MissionEventBase::ResetRepeats(float timeAfterStart) {
    fRepeatCooldown = Cooldown;
    // A cooldown of 0 (or less) cannot say how many repeats a late start has missed, and the
    // quotient would be no number at all; every repeat is then still due.
    if (!(Cooldown > 0.0f) || !std::isfinite(timeAfterStart)) {
        engine::Log::Error("Repeating event with cooldown {0} started {1} s late: all {2} repeats kept", Cooldown,
                           timeAfterStart, NumberOfTimesToRepeat);
        iRepeatCount = std::max(NumberOfTimesToRepeat, 0);
        return;
    }
    // Any count below 1 means one last repeat, so the count is held at 0 and above, where the
    // decrement of each repeat cannot overflow.
    const double left = static_cast<double>(NumberOfTimesToRepeat) - static_cast<double>(timeAfterStart) / Cooldown;
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    iRepeatCount = static_cast<int32_t>(std::trunc(std::fmin(std::fmax(left, 0.0), kMax)));
}

float MissionEventBase::StoreDt(float inDt) {
    dt = inDt == -1.0f ? engine::Time::deltaTime : inDt;
    return dt;
}

GameplayCam* MissionEventBase::MissionCamera() {
    return GameManager::Instance ? GameManager::Instance->GameCam.Get() : nullptr;
}

MissionEventBase::CameraView MissionEventBase::ViewOf(const GameplayCam* cam) {
    CameraView view;
    if (!cam) return view;
    if (cam->CamTransform) {
        const engine::Vector3 centre = cam->CamTransform->position();
        view.cx = centre.x;
        view.cy = centre.y;
    }
    view.R = cam->LocalFrustumRight;
    view.T = cam->LocalFrustumTop;
    return view;
}

PlayableChar* MissionEventBase::LocalLeader() {
    return SquadsManager::Instance ? SquadsManager::Instance->LocalPlayer.Get() : nullptr;
}

bool MissionEventBase::FrameUpdate(float inDt) {
    StoreDt(inDt);
    if (RepeatingEvent) {
        fRepeatCooldown -= dt;
        if (fRepeatCooldown > 0.0f) return false;
        RepeatEvent();
        --iRepeatCount;
        if (iRepeatCount < 1) return true;
        fRepeatCooldown = Cooldown;
        return false;
    }
    if (StopMissionClock) return false;
    fCurEventTime += dt;
    return fCurEventTime > eventDuration;
}

float MissionEventBase::GetEventDuration() const {
    return StopMissionClock || RepeatingEvent ? 0.0f : eventDuration;
}
