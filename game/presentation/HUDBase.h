#pragma once

#include "engine/core/Object.h"

// The base of the mission HUDs.
class HUDBase : public engine::Cloneable<HUDBase> {
public:
    // Runs when the last modal has closed.
    virtual void UpdateAfterModal() {}
};
