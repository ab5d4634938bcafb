#pragma once

#include <cstdint>

#include "engine/core/Object.h"

// The base of the mission HUDs.
class HUDBase : public engine::Cloneable<HUDBase> {
public:
    // The mission's set-up calls these two in this order.
    virtual void Init() {}
    virtual void PostSceneInit() {}
    virtual void IncreaseCoinCount(int32_t coins) { (void)coins; }
    // Runs when the last modal has closed.
    virtual void UpdateAfterModal() {}
};
