#pragma once

#include "engine/core/Object.h"

// A survivor waiting to be freed on the tutorial map.
class TrappedChar : public engine::Cloneable<TrappedChar> {
public:
    // Where the tutorial speech bubble points.
    engine::Transform* SpeechBubblePos = nullptr;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(SpeechBubblePos); }
};
