#pragma once

#include "game/mission/MissionEventBase.h"

// Holds a tutorial mission's timeline until the tutorial's next step has happened: active from
// its start until a trigger arrives, ended at the next timeline step. A trigger sent while it is
// not active is lost.
class WaitForTutorialTrigger : public MissionEventKind<WaitForTutorialTrigger> {
public:
    void Init(float duration) override { (void)duration; }
    bool ResetObj(float timeAfterStart) override {
        (void)timeAfterStart;
        bTriggered = false;
        return true;
    }
    bool FrameUpdate(float inDt) override {
        (void)inDt;
        return bTriggered;
    }
    void TriggeredByTutorial() { bTriggered = true; }

    bool bTriggered = false;
};
