#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Single-precision helpers shared by the vector types and game maths.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // A vector whose length is at or below this normalises to zero.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    static float Abs(float v) { return std::fabs(v); }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Interpolates with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Equal within a tolerance that scales with the operands.
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    }
    // An angle in degrees brought into [0, 360).
    static float Repeat360(float degrees) {
        float r = std::fmod(degrees, 360.0f);
        if (r < 0.0f) r += 360.0f;
        return r >= 360.0f ? 0.0f : r;
    }
};

}  // namespace engine
