#pragma once

#include "engine/core/Object.h"

// Hides its object when the scene starts.
class InitiallyDisabled : public engine::Cloneable<InitiallyDisabled> {
protected:
    void Start() override { gameObject()->SetActive(false); }
};
