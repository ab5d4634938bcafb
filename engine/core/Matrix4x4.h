/*
 * Builds and combines 4x4 transforms and applies them to points and directions. Translate, Rotate
 * and Scale each start from the identity and fill only their own cells, and TRS multiplies them
 * into one matrix.
 */
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A 4x4 transform, m[row][column], acting on column vectors: translation in the last column.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }

    static Matrix4x4 Translate(const Vector3& t) {
        Matrix4x4 r;
        r.m[0][3] = t.x;
        r.m[1][3] = t.y;
        r.m[2][3] = t.z;
        return r;
    }
    static Matrix4x4 Scale(const Vector3& s) {
        Matrix4x4 r;
        r.m[0][0] = s.x;
        r.m[1][1] = s.y;
        r.m[2][2] = s.z;
        return r;
    }
    // Expects a unit quaternion, since nothing here normalises it. A quarter turn about z, about
    // (0, 0, 0.707, 0.707), gives zz = 1 and wz = 1, so (1, 0, 0) turns into (0, 1, 0).
    static Matrix4x4 Rotate(const Quaternion& q) {
        const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
        const float xx = q.x * x, yy = q.y * y, zz = q.z * z, xy = q.x * y, xz = q.x * z, yz = q.y * z;
        const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
        Matrix4x4 r;
        r.m[0][0] = 1.0f - (yy + zz); r.m[0][1] = xy - wz;          r.m[0][2] = xz + wy;
        r.m[1][0] = xy + wz;          r.m[1][1] = 1.0f - (xx + zz); r.m[1][2] = yz - wx;
        r.m[2][0] = xz - wy;          r.m[2][1] = yz + wx;          r.m[2][2] = 1.0f - (xx + yy);
        return r;
    }
    // Translation, then rotation, then scale, as a transform composes them.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
        // The rightmost factor acts first. With scale 2, that quarter turn and translation (10, 0,
        // 0), the point (1, 0, 0) goes to (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
        return Translate(t) * Rotate(q) * Scale(s);
    }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
                r.m[i][j] = sum;
            }
        return r;
    }
    // Exact comparison without a tolerance: a matrix holding a NaN is not even equal to itself.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (a.m[i][j] != b.m[i][j]) return false;
        return true;
    }

    // An affine point transform (the projective row ignored).
    Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // Leaves out the last column, so directions and offsets turn and scale but do not move.
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

}  // namespace engine
