#pragma once

#include "engine/core/Object.h"

// The ability draft offered at each level-up; `Instance` is set while it is open.
class AbilityUpgradeModal : public engine::Cloneable<AbilityUpgradeModal> {
public:
    static inline engine::ObjRef<AbilityUpgradeModal> Instance;

protected:
    void Awake() override { Instance = this; }
};
