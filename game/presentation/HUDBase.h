#pragma once

#include <cstdint>

#include "engine/core/Object.h"

// The running mode's HUD.
class HUDBase : public engine::Cloneable<HUDBase> {
public:
    virtual void Init() {}
    virtual void PostSceneInit() {}
    virtual void IncreaseCoinCount(int32_t coins) { (void)coins; }
    // Runs when the last modal has closed.
    virtual void UpdateAfterModal() {}
};
