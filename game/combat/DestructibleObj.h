#pragma once

#include <functional>

#include "engine/core/Object.h"

// A runner obstacle that can carry a trapped character until it is destroyed.
class DestructibleObj : public engine::Cloneable<DestructibleObj> {
public:
    engine::Transform* AttachPoint = nullptr;  // where a trapped character is held
    float AttachHeight = 0.0f;                 // height of the held character
    std::function<void()> OnDestroyedCallback;
};
