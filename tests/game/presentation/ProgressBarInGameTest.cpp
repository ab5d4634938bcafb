/*
 * Drives an in-game bar through its fill values and its pulse, reading the results from the
 * sprite's property block and the transform. The fixture wires the bar under an inactive holder
 * and then wakes it. The bar's enabled flag doubles as the sign that a pulse is still settling,
 * and SettleTime steps the engine until that flag drops.
 */
#include "game/presentation/ProgressBarInGame.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float kFrame = 0.005f;

class ProgressBarInGameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Object* holder = engine::Object::Create("Holder");
        holder->SetActive(false);  // the designer data is in place before the bar wakes
        engine::Object* object = engine::Object::Create("Bar", holder->transform());
        // A scale that differs per axis shows that the pulse multiplies the designer's scale and
        // later restores it, where a reset to 1 would fail.
        object->transform()->localScale = engine::Vector3(2.0f, 0.5f, 1.0f);
        renderer = object->AddComponent<engine::SpriteRenderer>();
        bar = object->AddComponent<ProgressBarInGame>();
        bar->BarRenderer = renderer;
        holder->SetActive(true);
    }

    float Fill() const { return renderer->propertyBlock().GetFloat("_FillAmount"); }

    // Frames until the pulse has settled back to a scale of 1.
    float SettleTime() {
        // The one-second cap ends the loop if the bar never disables itself; the caller's
        // comparison then fails instead of hanging.
        float elapsed = 0.0f;
        while (bar->enabled() && elapsed < 1.0f) {
            engine::Engine::Tick(kFrame);
            elapsed += kFrame;
        }
        return elapsed;
    }

    engine::SpriteRenderer* renderer = nullptr;
    ProgressBarInGame* bar = nullptr;
};

TEST_F(ProgressBarInGameTest, HiddenUntilInitAndFilledByItsShaderProperty) {
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    // 150 of 100 is clamped to a full bar. Below, 25 of 100 gives 0.25 and -10 is clamped to 0.
    bar->Init(150.0f, 100.0f);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    bar->SetVal(25.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    bar->SetVal(-10.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    bar->ShowHide(false);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(ProgressBarInGameTest, PulseSettlesBackToTheDesignerScale) {
    bar->Init(50.0f, 100.0f);
    EXPECT_FALSE(bar->enabled());  // no step while nothing settles
    bar->Pulse(true);
    EXPECT_FLOAT_EQ(bar->PulseScale(), 0.35f);
    // The scale moves toward 1 at 2 per second: from 0.35 it has 0.65 to go, which takes 0.325 s.
    // Two frames of tolerance absorb the stepping.
    EXPECT_NEAR(SettleTime(), 0.325f, 2 * kFrame);
    EXPECT_EQ(bar->transform()->localScale, engine::Vector3(2.0f, 0.5f, 1.0f));

    bar->Pulse(false);
    EXPECT_FLOAT_EQ(bar->PulseScale(), 1.75f);
    // From 1.75, a step of 0.125 s takes off 0.25 and leaves 1.5, so x is 2 * 1.5 = 3. The
    // remaining 0.5 takes another 0.25 s.
    engine::Engine::Tick(0.125f);
    EXPECT_FLOAT_EQ(bar->transform()->localScale.x, 2.0f * 1.5f);
    EXPECT_NEAR(SettleTime(), 0.25f, 2 * kFrame);
    EXPECT_EQ(bar->transform()->localScale, engine::Vector3(2.0f, 0.5f, 1.0f));
}

}  // namespace
