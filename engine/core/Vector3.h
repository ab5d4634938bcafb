/*
 * 3D counterpart of Vector2, with the same conventions for clamping, short vectors and exact
 * equality, plus the cross product and projection. Lengths, distances and angles count z like the
 * other axes, so two points that differ just in depth are still apart; convert to Vector2 first to
 * measure in the plane. It also holds the body of that conversion, which needs both types
 * complete.
 */
#pragma once

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace engine {

// 3D vector in single precision; z orders depth in the 2D world.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // Two arguments are enough and leave z at 0, so {x, y} also makes a Vector3 at depth zero.
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    // Explicit, so a Vector2 never turns into a Vector3 unnoticed with its depth set to 0.
    constexpr explicit Vector3(Vector2 v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when the length is 1e-5 or less.
    Vector3 normalized() const {
        float m = magnitude();
        // Tests the length before dividing, so a zero vector gives zero instead of NaN.
        return m > Mathf::kNormalizeEpsilon ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Order matters, as swapping a and b flips the sign: right cross up gives (0, 0, 1), which
        // is forward. Parallel vectors give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Holds the result between a and b; LerpUnclamped is the one that can overshoot.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        // Axis by axis, so folding Min and Max over a set of points gives the two corners of its
        // bounding box.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sq = v.sqrMagnitude();
        if (sq <= maxLength * maxLength) return v;
        const float m = Mathf::Sqrt(sq);
        // Scales all three axes alike, which keeps the direction: (0, 3, 4) with maxLength 2 has
        // length 5 and becomes (0, 1.2, 1.6).
        return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        const Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
        const float m = d.magnitude();
        // A step that reaches or would pass the target lands exactly on it. From the origin
        // towards (0, 0, 10), maxDelta 4 gives (0, 0, 4), while 10 or more gives the target.
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta, current.z + d.z / m * maxDelta};
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sq = Dot(onNormal, onNormal);
        // This is a squared length, so the cut-off lies at a length of about 3e-8; below it the
        // projection is zero rather than a division by almost nothing.
        if (sq < 1e-15f) return {};
        // Dividing by the squared length means onNormal needn't be normalized: (2, 3, 0) onto (0,
        // 2, 0) gives s = 6 / 4 = 1.5 and the result (0, 3, 0).
        const float s = Dot(v, onNormal) / sq;
        return {onNormal.x * s, onNormal.y * s, onNormal.z * s};
    }
    // Unsigned angle in degrees between two directions; 0 when either is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        const float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // (1, 0, 0) and (1, 1, 0) give 1 / 1.414, about 0.707, so 45 degrees. The clamp keeps
        // rounding from taking acos out of its domain.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Component-wise product.
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
    // Dividing by zero isn't checked and gives infinities or NaN under the usual float rules.
    friend constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

// Defined after the struct, once the type is complete; inline lets every source file that includes
// the header share one object.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

// A constexpr function is implicitly inline, so this body can sit in a header that many source
// files include.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

}  // namespace engine
