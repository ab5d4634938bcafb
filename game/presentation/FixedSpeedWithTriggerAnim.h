#pragma once

#include <vector>

#include "game/presentation/AnimBase.h"

// Every frame stays `TimePerFrame` seconds; arriving at a frame with a trigger calls
// `TriggerCallback` with the trigger's user data. The first frame shown by `Play` fires nothing.
class FixedSpeedWithTriggerAnim : public AnimBase {
public:
    struct AnimTriggerData {
        bool HasTrigger = false;
        int UserData = 0;
    };

    std::shared_ptr<AnimBase> Instantiate() const override {
        return std::make_shared<FixedSpeedWithTriggerAnim>(*this);
    }

    std::vector<AnimTriggerData> TriggerForFrames;
    float TimePerFrame = 0.0333333f;
    AnimBase::TriggerCallback TriggerCallback;

    void Init(AnimBase::TriggerCallback trigger = {}) override {
        AnimBase::Init(trigger);
        TriggerCallback = std::move(trigger);
    }
    using AnimBase::Play;
    void Play(engine::SpriteRenderer* target, bool controlledByManager) override {
        AnimBase::Play(target, controlledByManager);
        fFrameTimeLeft = TimePerFrame;
    }
    bool IsFixedFrameSpeed() const override { return true; }
    float GetNextFrameTime() override {
        const auto i = static_cast<size_t>(iFrameNum);
        if (i < TriggerForFrames.size() && TriggerForFrames[i].HasTrigger && TriggerCallback)
            TriggerCallback(TriggerForFrames[i].UserData);
        return TimePerFrame;
    }
};
