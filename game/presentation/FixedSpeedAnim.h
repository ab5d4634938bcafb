/*
 * Gives an animation one constant frame time, which GetNextFrameTime returns whatever the frame.
 */
#pragma once

#include "game/presentation/AnimBase.h"

// Every frame stays `TimePerFrame` seconds.
class FixedSpeedAnim : public AnimBase {
public:
    std::shared_ptr<AnimBase> Instantiate() const override { return std::make_shared<FixedSpeedAnim>(*this); }

    // About 30 frames per second; the copy made by Instantiate keeps its own value.
    float TimePerFrame = 0.0333333f;

    using AnimBase::Play;
    void Play(engine::SpriteRenderer* target, bool controlledByManager) override {
        PlayTimed(target, controlledByManager);
    }
    bool IsFixedFrameSpeed() const override { return true; }
    float GetNextFrameTime() override { return TimePerFrame; }
};
