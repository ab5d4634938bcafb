/*
 * Checks the fill a progress bar shows: how an amount becomes a clamped fraction, how a change is
 * animated over engine ticks, and how the fraction is split when the bar has end caps. Tests set
 * the bar's parts and options first, then call Init, then UpdateProgress for an animated change or
 * SetProgressTo for an immediate one. The second fixture extends the first with parts of known
 * width.
 */
#include "game/ui/UIProgressBar.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

class UIProgressBarTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bar = engine::Object::Create("Bar")->AddComponent<UIProgressBar>();
        bar->FillChunk = engine::Object::Create("Fill", bar->transform())->AddComponent<engine::Image>();
        engine::Object* label = engine::Object::Create("Label", bar->transform());
        label->AddComponent<engine::Text>();
        bar->ProgressText = label->AddComponent<Orvane::Localization::LocalizedText>();
    }

    float Fill() const { return bar->FillChunk->fillAmount(); }

    UIProgressBar* bar = nullptr;
};

TEST_F(UIProgressBarTest, InitShowsTheClampedFractionAtOnceWithItsLabel) {
    // 150 / 100 = 1.5 is shown as a fill of 1, while the label keeps the raw amounts.
    bar->Init(150.0f, 100.0f, true);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(bar->ProgressText->Key(), "150 / 100");
    bar->Init(12.7f, 50.0f, false);
    EXPECT_FLOAT_EQ(Fill(), 12.7f / 50.0f);
    EXPECT_FALSE(bar->ProgressText->gameObject()->activeSelf());
    bar->Init(5.0f, 0.0f, false);  // an empty span counts as full, never as a division by zero
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

TEST_F(UIProgressBarTest, UpdateAnimatesFromTheShownFractionOverTheFillTime) {
    bar->Init(100.0f, nullptr, 0.0f, 0.0f, false);
    bar->UpdateProgress(50.0f);
    EXPECT_FLOAT_EQ(bar->CurrentAmount(), 50.0f);
    // The target is 50 / 100 = 0.5, and a quarter of a second shows a quarter of it, 0.125, so the
    // whole fill takes 1 s. CurrentAmount does not wait for this: it has already jumped to the new
    // amount.
    engine::Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(Fill(), 0.125f);
    engine::Engine::Tick(0.75f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_FALSE(bar->IsFilling());
    bar->UpdateProgress(50.0f);  // unchanged: nothing starts
    EXPECT_FALSE(bar->IsFilling());
    // No tick follows, so the amount must be applied at once; one below the base is held at 0.
    bar->SetProgressTo(-20.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

TEST_F(UIProgressBarTest, FullBarRunsItsCallbackOnce) {
    int full = 0;
    bar->Init(10.0f, [&] { ++full; }, 0.0f, 20.0f, true);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);  // begins at zero and fills up to the amount
    // 2.5 s runs well past the end of the fill, so a callback repeated on a full bar would show up
    // in the count.
    for (int i = 0; i < 10; ++i) engine::Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(full, 1);
}

TEST_F(UIProgressBarTest, TheFractionRunsFromTheBaseToTheGoal) {
    // The fraction is (current - base) / (goal - base), with base 10 and goal 20: 15 gives 0.5, 25
    // gives 1.5 held to 1, and 5 gives -0.5 held to 0.
    const struct {
        float current, expected;
    } cases[] = {{15.0f, 0.5f}, {25.0f, 1.0f}, {5.0f, 0.0f}};
    for (const auto& c : cases) {
        bar->Init(20.0f, nullptr, 10.0f, c.current, false);
        EXPECT_FLOAT_EQ(Fill(), c.expected) << c.current;
    }
}

TEST_F(UIProgressBarTest, ACurvedFillFollowsTheCurve) {
    bar->UseCurveToFill = true;
    bar->FillCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The extra key lifts the middle of the curve, so half the fill time shows 0.9 where an even
    // fill would show 0.5.
    bar->FillCurve.AddKey(0.5f, 0.9f);
    bar->FillCurve.SetTangentsLinear();
    bar->Init(100.0f, nullptr, 0.0f, 0.0f, false);
    bar->UpdateProgress(100.0f);
    engine::Engine::Tick(0.5f);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
}

TEST_F(UIProgressBarTest, AShaderDrawnFillSetsItsOwnMaterial) {
    auto shared = std::make_shared<engine::Material>("UI/Bar");
    bar->FillChunk->material = shared;
    bar->FillHasBg = true;
    bar->Init(40.0f, nullptr, 0.0f, 10.0f, false);
    const int fill = engine::Shader::PropertyToID("_FillAmount");
    // 10 / 40 = 0.25 goes to the shader property instead of the image's fill amount.
    EXPECT_FLOAT_EQ(bar->FillChunk->materialForRendering()->GetFloat(fill), 0.25f);
    EXPECT_NE(bar->FillChunk->materialForRendering(), shared);  // other bars keep theirs
    EXPECT_FLOAT_EQ(Fill(), 1.0f);                               // the image itself is untouched
}

// The chunk and its caps, each with its width, side by side.
class UIProgressBarCapsTest : public UIProgressBarTest {
protected:
    engine::Image* Part(const char* name, float width) {
        engine::Object* o = engine::Object::Create(name, bar->transform());
        o->AddComponent<engine::RectTransform>()->SetSizeDelta({width, 20.0f});
        return o->AddComponent<engine::Image>();
    }
    // A shown fill lies between 0 and 1, so -1 keeps a hidden part distinct from an empty one.
    static float Shown(const engine::Image* image) {
        return image->gameObject()->activeSelf() ? image->fillAmount() : -1.0f;  // -1: hidden
    }
};

TEST_F(UIProgressBarCapsTest, EachPartFillsItsShareOfTheBar) {
    bar->FillChunk = Part("Chunk", 80.0f);
    bar->FillEndCapL = Part("Left", 10.0f);
    bar->FillEndCapR = Part("Right", 10.0f);
    // With widths 10, 80 and 10 the left cap covers 0 to 0.1, the chunk 0.1 to 0.9 and the right
    // cap the rest. At 0.5 the chunk shows (0.5 - 0.1) / 0.8 = 0.5, and a part not yet reached is
    // hidden.
    const struct {
        float percent, left, chunk, right;
    } cases[] = {
        {0.05f, 0.5f, -1.0f, -1.0f},
        {0.5f, 1.0f, 0.5f, -1.0f},
        {0.95f, 1.0f, 1.0f, 0.5f},
        {1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        bar->Init(100.0f, nullptr, 0.0f, c.percent * 100.0f, false);
        EXPECT_NEAR(Shown(bar->FillEndCapL.Get()), c.left, 1e-4f) << c.percent;
        EXPECT_NEAR(Shown(bar->FillChunk.Get()), c.chunk, 1e-4f) << c.percent;
        EXPECT_NEAR(Shown(bar->FillEndCapR.Get()), c.right, 1e-4f) << c.percent;
    }
}

TEST_F(UIProgressBarCapsTest, OneCapTakesItsShareOfTheChunksWidth) {
    bar->FillChunk = Part("Chunk", 100.0f);
    bar->FillEndCapR = Part("Right", 20.0f);  // the cap starts at 80 %
    // A single cap lies inside the chunk's width instead of adding to it: 20 / 100 is the cap's,
    // 0.8 the chunk's. So 0.4 / 0.8 fills half the chunk, and at 90 the cap shows (0.9 - 0.8) /
    // 0.2 = 0.5.
    bar->Init(100.0f, nullptr, 0.0f, 40.0f, false);
    EXPECT_FLOAT_EQ(Shown(bar->FillChunk.Get()), 0.5f);
    EXPECT_FLOAT_EQ(Shown(bar->FillEndCapR.Get()), -1.0f);
    bar->SetProgressTo(90.0f);
    EXPECT_FLOAT_EQ(Shown(bar->FillChunk.Get()), 1.0f);
    EXPECT_NEAR(Shown(bar->FillEndCapR.Get()), 0.5f, 1e-5f);
}

}  // namespace
