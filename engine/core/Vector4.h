/*
 * Groups four floats with component-wise arithmetic, usable in constant expressions. Conversions
 * from Vector3 and Color are explicit, so neither becomes a Vector4 unasked.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

// Four floats, as shaders take them (positions with a fourth component, packed light data).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z = 0.0f, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
    // w stays 0 unless given, and a 4x4 matrix then adds no translation; pass 1 for a position.
    constexpr explicit Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
    constexpr explicit Vector4(const Color& c) : x(c.r), y(c.g), z(c.b), w(c.a) {}

    static const Vector4 zero;
    static const Vector4 one;

    constexpr Color ToColor() const { return {x, y, z, w}; }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    // Exact comparison without tolerance: a NaN component makes a vector unequal even to itself.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

// Defined after the class because Vector4 is still incomplete inside its own body.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
