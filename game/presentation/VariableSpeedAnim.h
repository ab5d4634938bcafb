#pragma once

#include <vector>

#include "game/presentation/AnimBase.h"

// Each frame stays for its own designer time.
class VariableSpeedAnim : public AnimBase {
public:
    std::shared_ptr<AnimBase> Instantiate() const override { return std::make_shared<VariableSpeedAnim>(*this); }

    // Seconds, one entry per frame; a frame past the table's end takes the base frame time.
    std::vector<float> FrameTime;

    using AnimBase::Play;
    void Play(engine::SpriteRenderer* target, bool controlledByManager) override {
        PlayTimed(target, controlledByManager);
    }
    bool IsFixedFrameSpeed() const override { return true; }
    float GetNextFrameTime() override {
        const auto i = static_cast<size_t>(iFrameNum);
        return i < FrameTime.size() ? FrameTime[i] : AnimBase::GetNextFrameTime();
    }
};
