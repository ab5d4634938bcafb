#include "game/ui/UIProgressBar.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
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
    engine::Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(Fill(), 0.125f);
    engine::Engine::Tick(0.75f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_FALSE(bar->IsFilling());
    bar->UpdateProgress(50.0f);  // unchanged: nothing starts
    EXPECT_FALSE(bar->IsFilling());
    bar->SetProgressTo(-20.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

TEST_F(UIProgressBarTest, FullBarRunsItsCallbackOnce) {
    int full = 0;
    bar->Init(10.0f, [&] { ++full; }, 0.0f, 20.0f, true);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);  // begins at zero and fills up to the amount
    for (int i = 0; i < 10; ++i) engine::Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(full, 1);
}

}  // namespace
