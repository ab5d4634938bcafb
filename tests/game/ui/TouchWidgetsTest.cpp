/*
 * Drives touch widgets on a test canvas through engine ticks and checks what a player would see or
 * trigger. One test presses a button and reads the tints of its child graphics after the fade; the
 * other taps an area that has no image and looks at an object that hides itself. In both, a
 * zero-length tick comes after the objects are built and before the input.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonRaycaster.h"
#include "game/ui/ButtonWithMultipleGraphics.h"
#include "game/ui/InitiallyDisabled.h"
#include "tests/support/UITestScene.h"

namespace {

using engine::Color;
using engine::Object;

class TouchWidgetsTest : public UITestScene {};

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(TouchWidgetsTest, AMultiGraphicButtonTintsItsChildrenByTheirOwnRules) {
    Object* o = Element("Buy", canvas->gameObject(), {500, 500});
    Object* icon = Object::Create("Icon", o->transform());
    icon->AddComponent<engine::Image>();
    auto* follows = icon->AddComponent<ButtonGraphic>();
    Object* badge = Object::Create("Badge", o->transform());
    badge->AddComponent<engine::Image>();
    auto* own = badge->AddComponent<ButtonGraphic>();
    own->UseParentColor = false;
    // With the parent colour off, the pressed tint is PressedColor times ColorMultiplier, alpha
    // included and with no cap at 1: (0.2, 0.4, 0.6, 1) x 2 gives (0.4, 0.8, 1.2, 2).
    own->PressedColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    own->ColorMultiplier = 2.0f;
    Object* hidden = Object::Create("Hidden", o->transform());
    hidden->SetActive(false);
    hidden->AddComponent<ButtonGraphic>();  // no graphic: skipped
    auto* button = o->AddComponent<ButtonWithMultipleGraphics>();
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    engine::Engine::Tick(0.0f);

    eventSystem->PointerDown(o);
    // One tick as long as the fade lands on its end, so the full pressed colours are expected and
    // not a blend.
    engine::Engine::Tick(button->colors.fadeDuration);
    ExpectColor(follows->Graphic->tintColor, Color(0.5f, 0.5f, 0.5f, 1.0f));
    ExpectColor(own->Graphic->tintColor, Color(0.4f, 0.8f, 1.2f, 2.0f));
    ExpectColor(button->GetComponent<engine::Image>()->tintColor, Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(own->GetColor(99), own->NormalColor);  // an unknown state counts as normal
}

TEST_F(TouchWidgetsTest, AnInvisibleAreaTakesTheTapAndAMarkedObjectHidesAtStart) {
    Object* area = Object::Create("Area", canvas->gameObject()->transform());
    area->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
    area->AddComponent<ButtonRaycaster>();
    int clicks = 0;
    area->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Object* banner = Object::Create("Banner");
    banner->AddComponent<InitiallyDisabled>();
    engine::Engine::Tick(0.0f);
    eventSystem->Tap(ScreenCentre(area));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
