/*
 * Exercises vector and quaternion arithmetic against results small enough to work out by hand,
 * mostly for turns about z, where a positive angle is counter-clockwise. Vector normalization runs
 * from a table and puts one input through both the 2D and the 3D type. The quaternion tests judge
 * a rotation mainly by what it does to a vector, because different angle triples can describe the
 * same turn. Comparisons allow a small tolerance, except where a test asks for identical bits or
 * for an exactly representable result. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

struct NormalizeCase { Vector2 in; Vector2 out; };

class NormalizeRule : public ::testing::TestWithParam<NormalizeCase> {};

// The tolerance of 1e-6 is finer than the shortest non-zero inputs. If (1e-5, 0) came back
// unchanged instead of as zero, x would be off by 1e-5 and the case would fail.
TEST_P(NormalizeRule, ShortVectorsBecomeZero) {
    const auto c = GetParam();
    const Vector2 n = c.in.normalized();
    EXPECT_NEAR(n.x, c.out.x, 1e-6f);
    EXPECT_NEAR(n.y, c.out.y, 1e-6f);
    // The 3D type has to apply the same length limit as the 2D one, so the same expected x and y
    // serve for both.
    const Vector3 n3 = Vector3(c.in).normalized();
    EXPECT_NEAR(n3.x, c.out.x, 1e-6f);
    EXPECT_NEAR(n3.y, c.out.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, NormalizeRule, ::testing::Values(
    NormalizeCase{{3.0f, 4.0f}, {0.6f, 0.8f}},
    NormalizeCase{{1e-5f, 0.0f}, {0.0f, 0.0f}},          // exactly at the limit: zero
    NormalizeCase{{0.6e-5f, 0.8e-5f}, {0.0f, 0.0f}},     // length 1e-5 along a diagonal
    NormalizeCase{{2e-5f, 0.0f}, {1.0f, 0.0f}},          // just above: a unit vector
    NormalizeCase{{0.0f, 0.0f}, {0.0f, 0.0f}}));

// The tolerance is absolute and applies to each component separately, which suits the vectors of
// modest length used here. The checks don't stop at the first miss, so one failure reports all the
// components that are off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Quaternion, EulerRotatesCounterClockwiseAboutZ) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    ExpectNear(Quaternion::Euler(0, 0, -90) * Vector3::up, Vector3::right);
    // The inner turn by 30 degrees is applied first and its inverse second, so the vector must
    // come back. Its z of 3 also shows that a turn about z leaves that coordinate alone.
    ExpectNear(Quaternion::Inverse(Quaternion::Euler(0, 0, 30)) * (Quaternion::Euler(0, 0, 30) * Vector3(1, 2, 3)),
               Vector3(1, 2, 3));
}

TEST(Quaternion, ATurnAboutZAloneIsBitForBitTheFullProduct) {
    // x and y of -0 take the full product of the three turns, whose first two give the identity
    // exactly as +0 does; the short way for +0 must give the same bits.
    for (const float z : {0.0f, -0.0f, 1e-7f, 30.0f, -45.0f, 90.0f, 180.0f, 270.0f, 359.9f, 360.0f, 12345.6f}) {
        const Quaternion fast = Quaternion::Euler(0.0f, 0.0f, z);
        const Quaternion full = Quaternion::Euler(-0.0f, -0.0f, z);
        // Comparing as integers tells +0 from -0, which a float comparison treats as equal. The
        // angle is printed on failure, as the loop covers many.
        EXPECT_EQ(std::bit_cast<uint32_t>(fast.x), std::bit_cast<uint32_t>(full.x)) << z;
        EXPECT_EQ(std::bit_cast<uint32_t>(fast.y), std::bit_cast<uint32_t>(full.y)) << z;
        EXPECT_EQ(std::bit_cast<uint32_t>(fast.z), std::bit_cast<uint32_t>(full.z)) << z;
        EXPECT_EQ(std::bit_cast<uint32_t>(fast.w), std::bit_cast<uint32_t>(full.w)) << z;
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // The triples include turns about all three axes at once and angles beyond 180, where the
    // triple read back may differ from the one put in.
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 350}, {10, 20, 30}, {45, 300, 120}, {80, 10, 200}};
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        // The same rotation, whatever the angle triple.
        ExpectNear(Quaternion::Euler(back) * Vector3(1, 2, 3), Quaternion::Euler(e) * Vector3(1, 2, 3));
        EXPECT_GE(back.z, 0.0f);
        EXPECT_LT(back.z, 360.0f);
    }
    ExpectNear(Quaternion::Euler(0, 0, 350).eulerAngles(), {0, 0, 350});
    // An angle of -10 is read back as -10 + 360 = 350, inside the half-open range from 0 to 360
    // checked above.
    ExpectNear(Quaternion::Euler(0, 0, -10).eulerAngles(), {0, 0, 350});
}

TEST(Quaternion, LookRotationWithForwardZTurnsUpOntoTheAim) {
    // The aims lie in the xy plane, at right angles to forward, so up can land on them exactly
    // while forward stays put. They need not have unit length.
    const Vector3 aims[] = {{1, 0, 0}, {0, 1, 0}, {-1, -1, 0}, {0.3f, -2, 0}};
    for (const Vector3& aim : aims) {
        const Quaternion q = Quaternion::LookRotation(Vector3::forward, aim);
        // A rotation keeps lengths, so the unit vector up can only reach the unit form of the aim:
        // (-1, -1, 0) is met at about (-0.707, -0.707, 0).
        ExpectNear(q * Vector3::up, aim.normalized());
        ExpectNear(q * Vector3::forward, Vector3::forward);
    }
    // Aiming left is a quarter turn counter-clockwise.
    EXPECT_NEAR(Quaternion::LookRotation(Vector3::forward, Vector3::left).eulerAngles().z, 90.0f, 1e-3f);
    // A zero direction gives nothing to look along, and the result is the identity rather than
    // NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::right) * Vector3::up, Vector3::right);
    // Opposite vectors have a zero cross product, so it can't supply the axis of the half turn;
    // the result must still be a valid rotation.
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
}

TEST(Quaternion, SlerpTakesTheShortArcAndClamps) {
    const Quaternion a = Quaternion::Euler(0, 0, 10);
    const Quaternion b = Quaternion::Euler(0, 0, 350);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().z, 0.0f, 1e-3f);  // through 0, not 180
    EXPECT_NEAR(Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 0, 90), 0.25f).eulerAngles().z, 22.5f, 1e-3f);
    // A fraction of 2 is clamped to 1 and ends at 90 degrees instead of overshooting to 170. On
    // the next line -1 is clamped to 0 and stays at 10.
    EXPECT_NEAR(Quaternion::Slerp(a, Quaternion::Euler(0, 0, 90), 2.0f).eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Slerp(a, Quaternion::Euler(0, 0, 90), -1.0f).eulerAngles().z, 10.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 0, 90), 30.0f).eulerAngles().z,
                30.0f, 1e-3f);
}

TEST(Vector2, SignedAnglesGrowCounterClockwise) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::left), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    // A zero vector has no direction, and the angle is defined as 0 instead of coming out of a
    // division by zero length.
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    EXPECT_EQ(engine::Mathf::Round(2.5f), 2.0f);  // halves go to the even neighbour
    // The plain difference is 10 - 350 = -340; a full turn added gives 20, the shorter way round.
    EXPECT_EQ(engine::Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
}

}  // namespace
