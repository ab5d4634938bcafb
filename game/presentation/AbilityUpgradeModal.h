#pragma once

#include <cstdint>

#include "engine/core/Object.h"

// The ability draft offered at each level-up; `Instance` is set while it is open.
class AbilityUpgradeModal : public engine::Cloneable<AbilityUpgradeModal> {
public:
    static inline engine::ObjRef<AbilityUpgradeModal> Instance;

    // A pick was taken for the current draw; further picks are ignored until the next draw.
    bool bSelectionMade = false;
    // The player touched a card during the autoplay countdown.
    bool bAutoPlayOverridden = false;

    // Marks the draw's pick of card slot `inIndex` as taken; a second pick is ignored.
    void SelectItem(int32_t inIndex);
    // Stops the autoplay countdown for this draw.
    void OverrideAutoPlay() { bAutoPlayOverridden = true; }

protected:
    void Awake() override { Instance = this; }
};
