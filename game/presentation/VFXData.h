#pragma once

#include <string>

#include "engine/core/Vector2.h"
#include "game/mission/Hash32.h"

// The reference to a visual effect that gameplay objects hold: the effect's name, its hash, and
// the scale and offset to play it with. Owners call Init when they are created and play only
// valid data.
struct VFXData {
    std::string Name;
    Hash32 Hash;
    float Scale = 1.0f;
    engine::Vector2 Offset;
    bool Valid = false;

    void Init() {
        Valid = !Name.empty();
        if (Valid) Hash = Hash32::Compute(Name);
    }
};
