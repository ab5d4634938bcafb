/*
 * Checks what a curve returns at its keys, between them and beyond both ends. Values at keys and
 * held values are compared exactly, while most points between keys allow for float rounding. The
 * last test switches one set of keys from stepped to linear, so the same keys must give different
 * values between them.
 */
#include "engine/curves/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, ExactAtKeysAndHeldOutside) {
    AnimationCurve c({{0.0f, 0.3f, 0.0f, 2.0f}, {0.7f, 1.9f, -1.0f, 0.5f}, {1.3f, -0.2f, 0.0f, 0.0f}});
    EXPECT_EQ(c.Evaluate(0.0f), 0.3f);
    EXPECT_EQ(c.Evaluate(0.7f), 1.9f);
    EXPECT_EQ(c.Evaluate(1.3f), -0.2f);
    EXPECT_EQ(c.Evaluate(-5.0f), 0.3f);
    EXPECT_EQ(c.Evaluate(9.0f), -0.2f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, DefaultEasesFromZeroToOne) {
    AnimationCurve c = AnimationCurve::Default();
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.15625f);  // smoothstep: 3t^2 - 2t^3
    EXPECT_LT(c.Evaluate(0.1f), 0.1f);             // slow start
}

TEST(AnimationCurve, LinearAndStepSegments) {
    AnimationCurve line = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 5.0f);

    AnimationCurve steps;
    steps.AddKey(1.0f, 10.0f);
    steps.AddKey(0.0f, 5.0f);  // keys stay in time order
    steps.AddKey(2.0f, 20.0f);
    steps.SetTangentsStep();
    EXPECT_EQ(steps.Evaluate(0.99f), 5.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(steps.Evaluate(1.5f), 10.0f);

    steps.SetTangentsLinear();
    EXPECT_FLOAT_EQ(steps.Evaluate(0.5f), 7.5f);
    // A quarter of the way from key (1, 10) to key (2, 20), so 10 + 0.25 * 10 = 12.5.
    EXPECT_FLOAT_EQ(steps.Evaluate(1.25f), 12.5f);
}

}  // namespace
