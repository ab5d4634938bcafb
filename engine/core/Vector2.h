/*
 * Small 2D value type with the arithmetic, length, interpolation and angle helpers built on it.
 * The static helpers return new values; Normalize and the compound operators change the vector in
 * place. Vector3 is named ahead of the struct and its header included after it, since Vector3
 * takes a Vector2 by value and needs it complete. With that order either header can be included
 * first.
 */
#pragma once

#include "engine/core/Mathf.h"

namespace engine {

struct Vector3;

// 2D vector in single precision.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z.
    constexpr explicit Vector2(const Vector3& v);

    // Declared const, not constexpr, because the struct is still incomplete here; the constexpr
    // definitions follow it.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when the length is 1e-5 or less.
    Vector2 normalized() const {
        float m = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison, so it also
        // ends as zero.
        return m > Mathf::kNormalizeEpsilon ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // No clamp, so t = 1.5 goes half the distance past b and a negative t goes back behind a.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Taken per axis, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // The vector turned a quarter counter-clockwise.
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // The normal must have unit length, though its sign doesn't matter: (1, -1) against (0, 1) has
    // dot -1 and gives (1, 1).
    static Vector2 Reflect(Vector2 direction, Vector2 normal) { return direction - normal * (2.0f * Dot(direction, normal)); }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // Comparing squares spares short vectors the root, and whatever passes this line has a
        // nonzero length to divide by.
        if (sq <= maxLength * maxLength) return v;
        const float m = Mathf::Sqrt(sq);
        return {v.x / m * maxLength, v.y / m * maxLength};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        const Vector2 d(target.x - current.x, target.y - current.y);
        const float m = d.magnitude();
        // Returning the target itself lets callers compare for arrival with ==, free of rounding.
        // The zero test guards the division when maxDelta is negative.
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
    }
    // Unsigned angle in degrees between two directions; 0 when either is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the quotient just past 1 for parallel vectors, where acos would give
        // NaN; hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees from one direction to another, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        const float a = Angle(from, to);
        // The sign is that of the 2D cross product: (1, 0) to (0, -1) gives -1, so -90. Opposite
        // directions along an axis give zero there and stay +180.
        return from.x * to.y - from.y * to.x < 0.0f ? -a : a;
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Component-wise product and quotient.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    // Exact comparison without tolerance: -0 equals 0, and a NaN coordinate makes a vector unequal
    // even to itself.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace engine

// Vector3 defines the conversion from it.
#include "engine/core/Vector3.h"
