#pragma once

#include "engine/core/Color.h"

// A designer's description of a short-lived light, embedded in whatever makes the light.
struct LightSetupData {
    float Radius = 0.1f;      // world units
    float Intensity = 0.5f;   // at the start
    float Lifetime = 0.05f;   // seconds
    bool FadesOut = true;     // falls at a constant rate to 0 over the lifetime
    float ScalePerSec = 0.0f; // radius growth per second, viewport units
    float Falloff = 0.1f;     // edge softness, for the shader
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};  // alpha unused
};
