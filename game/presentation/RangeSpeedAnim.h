#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/random/Random.h"
#include "game/presentation/AnimBase.h"

// Each frame stays for its own time: drawn uniformly from its range, or fixed.
class RangeSpeedAnim : public AnimBase {
public:
    struct FrameTimeData {
        bool UseRange = false;
        engine::Vector2 TimeRange;  // minimum, maximum
        float FixedTime = 0.01666666f;
    };

    std::shared_ptr<AnimBase> Instantiate() const override { return std::make_shared<RangeSpeedAnim>(*this); }

    // One entry per frame; a frame past the table's end takes the base frame time.
    std::vector<FrameTimeData> FrameTime;

    using AnimBase::Play;
    void Play(engine::SpriteRenderer* target, bool controlledByManager) override {
        PlayTimed(target, controlledByManager);
    }
    bool IsFixedFrameSpeed() const override { return true; }
    float GetNextFrameTime() override {
        const auto i = static_cast<size_t>(iFrameNum);
        if (i >= FrameTime.size()) return AnimBase::GetNextFrameTime();
        const FrameTimeData& entry = FrameTime[i];
        return entry.UseRange ? engine::Random::Range(entry.TimeRange.x, entry.TimeRange.y) : entry.FixedTime;
    }
};
