/*
 * Drives UI animations through whole engine frames and checks what they write to a canvas group, a
 * rect or a transform after chosen amounts of time. Objects are built inactive, given their
 * settings, and then activated, which starts an animation unless it waits for a script. From there
 * Engine::Tick moves the clock, so each expected value is the curve at speed times elapsed time.
 * The finished callback is counted beside the values, because it must come exactly once whether an
 * animation ends by itself, is stopped by another one or is switched off midway.
 */
#include "game/presentation/UIAnimationBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/FadeGraphic.h"
#include "game/presentation/MoveObject.h"
#include "game/presentation/MoveRectTransform.h"
#include "game/presentation/RotateRectTransform.h"
#include "game/presentation/RotateTransform.h"
#include "game/presentation/ScaleObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using AnimType = UIAnimationBase::AnimationType;

class UIAnimationTest : public EngineFixture {
protected:
    // An inactive object with a canvas group and a linear fade; the caller activates it.
    FadeGraphic* Fade(engine::Object*& object) {
        object = engine::Object::Create("Element");
        object->SetActive(false);
        // The start alpha of 0.5 differs from the curve's first value 0, so a group that no
        // animation has touched can be told from one at the curve's start.
        object->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
        auto* fade = object->AddComponent<FadeGraphic>();
        fade->AnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        return fade;
    }
    static float Alpha(engine::Object* o) { return o->GetComponent<engine::CanvasGroup>()->alpha; }
};

// One row of the table: the settings copied to the animation and the alpha expected after each
// tick. The length of alphas also fixes the frame on which the callback is due.
struct RunCase {
    const char* name;
    AnimType type;
    float speed;
    int loopCount;
    float delayBeforeReturn;
    float delayBetweenLoops;
    std::vector<float> alphas;  // after each frame of 0.25 s (0.5 s for the Once case)
};

class UIAnimationRuns : public UIAnimationTest, public ::testing::WithParamInterface<RunCase> {};

// The group's alpha after each frame shows which frames applied the curve; the callback comes
// on the last frame only, and that frame applies nothing.
TEST_P(UIAnimationRuns, CurveFramesDelaysAndOneFinishedCallback) {
    const RunCase& c = GetParam();
    engine::Object* o = nullptr;
    FadeGraphic* fade = Fade(o);
    fade->AnimType = c.type;
    fade->Speed = c.speed;
    fade->LoopCount = c.loopCount;
    fade->DelayBeforeReturn = c.delayBeforeReturn;
    fade->DelayBetweenLoops = c.delayBetweenLoops;
    int finished = 0;
    fade->OnFinished = [&] { ++finished; };
    o->SetActive(true);

    // Once runs at speed 0.5 with 0.5 s frames and the others at speed 1 with 0.25 s frames, so a
    // moving frame advances the curve by 0.25 in all three rows.
    const float dt = c.type == AnimType::Once ? 0.5f : 0.25f;
    for (size_t i = 0; i < c.alphas.size(); ++i) {
        engine::Engine::Tick(dt);
        EXPECT_FLOAT_EQ(Alpha(o), c.alphas[i]) << "frame " << i + 1;
        // The counter must still be 0 on the frames before the last, so a callback that comes
        // early fails here with its frame number.
        EXPECT_EQ(finished, i + 1 == c.alphas.size() ? 1 : 0) << "frame " << i + 1;
    }
    EXPECT_FALSE(fade->IsAnimating());
    // Eight further frames would expose an animation that restarts or reports its end a second
    // time.
    for (int i = 0; i < 8; ++i) engine::Engine::Tick(dt);
    EXPECT_EQ(finished, 1);
    // The animation outlives this frame: its callback must not reach the counter after the test.
    fade->OnFinished = nullptr;
}

// In the PingPong row the first return reaches 0.0 and holds it for one pause frame, but the
// second return stays at 0.25, because the frame that would reach 0 is the finishing one. In the
// Loop row the fourth frame wraps to 0.0 without showing 1, and the fifth is the 0.25 s delay. The
// row names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UIAnimationRuns,
    ::testing::Values(
        // Speed 0.5: two seconds; the end value 1 is never applied.
        RunCase{"Once", AnimType::Once, 0.5f, -1, 0.0f, 0.0f, {0.25f, 0.5f, 0.75f, 0.75f}},
        // Two round trips: a 0.5 s pause at each far end, 0.25 s after each return.
        RunCase{"PingPong",
                AnimType::PingPong,
                1.0f,
                2,
                0.5f,
                0.25f,
                {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f,
                 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.25f}},
        RunCase{"Loop", AnimType::Loop, 1.0f, 2, 0.0f, 0.25f, {0.25f, 0.5f, 0.75f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 0.75f}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// The fade needs four frames of 0.25 s at speed 1. On the fourth it finishes and switches the
// object off, which also ends the looping move beside it.
TEST_F(UIAnimationTest, DisableAfterAnimStopsTheOthersAndDeactivatesWithEachCallbackOnce) {
    engine::Object* o = nullptr;
    FadeGraphic* fade = Fade(o);
    fade->AnimType = AnimType::Once;
    fade->Speed = 1.0f;
    fade->DisableAfterAnim = true;
    auto* move = o->AddComponent<MoveObject>();
    move->AnimType = AnimType::Loop;
    move->MoveDistance = {10.0f, 0.0f};
    std::vector<std::string> calls;
    // The active state is read when the callback runs, so the recorded text proves that the fade
    // reports its end before the object is deactivated.
    fade->OnFinished = [&] { calls.push_back(o->activeSelf() ? "fade, active" : "fade, inactive"); };
    move->OnFinished = [&] { calls.push_back("move"); };
    o->SetActive(true);

    for (int i = 0; i < 3; ++i) engine::Engine::Tick(0.25f);
    EXPECT_TRUE(o->activeSelf());
    engine::Engine::Tick(0.25f);

    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(move->IsAnimating());
    // The order matters: the fade's own callback first, then that of the move, which was cut short
    // by the deactivation.
    EXPECT_EQ(calls, (std::vector<std::string>{"fade, active", "move"}));
    // Once more on and off: the disable step is queued again, nothing is left to call.
    o->SetActive(true);
    o->SetActive(false);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UIAnimationTest, DisablingMidwayRunsTheCallbackOnceAndStartAnimatingReplacesIt) {
    engine::Object* o = nullptr;
    FadeGraphic* fade = Fade(o);
    // With FromScript, activation alone must not start the fade; the alpha is still the 0.5 from
    // Fade() after a frame.
    fade->WhenToStart = UIAnimationBase::StartType::FromScript;
    o->SetActive(true);
    engine::Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(Alpha(o), 0.5f);  // not started

    int first = 0, second = 0;
    fade->OnFinished = [&] { ++first; };
    // The callback passed here takes the place of the one stored in OnFinished, so first must stay
    // at 0.
    fade->StartAnimating([&] { ++second; });
    engine::Engine::Tick(0.25f);
    // Speed is left at its default. A linear curve that reads 0.125 after 0.25 s means that this
    // default is 0.5.
    EXPECT_NEAR(Alpha(o), 0.125f, 1e-6f);
    // The first deactivation ends the running fade and calls back. Switching on and off again must
    // add nothing, since the callback is used up and FromScript keeps the fade from restarting.
    o->SetActive(false);
    o->SetActive(true);
    o->SetActive(false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UIAnimationTest, MembersDriveTheirTargetsAndStopAndResetRestoresTheStart) {
    engine::Object* o = engine::Object::Create("Element");
    o->SetActive(false);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({5.0f, 7.0f});
    o->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::Object* target = engine::Object::Create("Target");
    const auto linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    auto* fade = o->AddComponent<FadeGraphic>();
    auto* move = o->AddComponent<MoveRectTransform>();
    move->MoveDistance = {100.0f, 0.0f};  // y is left to others
    auto* turn = o->AddComponent<RotateRectTransform>();
    turn->RotDistance = 90.0f;
    auto* scale = o->AddComponent<ScaleObject>();
    scale->ObjectToScale = target->transform();
    // This curve runs from 0.5 to 1.5, so the scale at three quarters is 0.5 + 0.75 = 1.25, and
    // its first value differs from the usual scale of 1.
    scale->AnimCurve = engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f);
    for (UIAnimationBase* a : std::vector<UIAnimationBase*>{fade, move, turn}) a->AnimCurve = linear;
    for (UIAnimationBase* a : std::vector<UIAnimationBase*>{fade, move, turn, scale}) a->Speed = 1.0f;
    o->SetActive(true);
    // Activation applies the curve's first value at once, before any tick.
    EXPECT_FLOAT_EQ(target->transform()->localScale.x, 0.5f);

    engine::Engine::Tick(0.5f);
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 40.0f});  // moved by someone else
    engine::Engine::Tick(0.25f);
    // After 0.75 s at speed 1 the members stand at three quarters: x is 5 + 100 * 0.75 = 80 and
    // the angle is 90 * 0.75 = 67.5. The y of 40 survives because the move has no distance on that
    // axis.
    EXPECT_FLOAT_EQ(o->GetComponent<engine::CanvasGroup>()->alpha, 0.75f);
    EXPECT_NEAR(rect->anchoredPosition().x, 80.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40.0f);
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 67.5f, 1e-3f);
    EXPECT_FLOAT_EQ(target->transform()->localScale.x, 1.25f);

    fade->StopAndReset();
    move->StopAndReset();
    turn->StopAndReset();
    scale->StopAndReset();
    // A frame is run after the resets to show that a stopped animation does not write its value
    // again.
    engine::Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(o->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition().x, 5.0f, 1e-4f);
    // The reset puts back the whole start position, so even the y changed by someone else returns
    // to 7. The scale goes back to 0.5, the value at the curve's start.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 7.0f);
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(target->transform()->localScale.x, 0.5f);
}

TEST_F(UIAnimationTest, SpinnerWrapsItsAngle) {
    engine::Object* o = engine::Object::Create("Spinner");
    auto* spin = o->AddComponent<RotateTransform>();
    spin->RotationSpeed = 180.0f;
    // Five half-second frames at 180 degrees per second make 450 degrees, which must be kept as
    // 450 - 360 = 90.
    for (int i = 0; i < 5; ++i) engine::Engine::Tick(0.5f);
    EXPECT_FLOAT_EQ(spin->fAngle, 90.0f);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 90.0f, 1e-3f);
}

}  // namespace
