/*
 * Drives the dummy login popup through a GUI that records its draw commands, and checks layout,
 * texts and callbacks. A test presents the controller, hands it callbacks, queues input and runs a
 * GUI pass, then reads the recorded commands or the values the callbacks left behind. Present()
 * comes before Setup(), and queued input shows its effect only after a further pass. The last test
 * works in a UI scene with an event system instead, to see whether taps get past the popup to a
 * button.
 */
#include "Runtime/Core/Account/Recovery/Providers/DummyProviderLoginViewController.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UITestScene.h"

namespace {

using namespace Orvane::Platform::Account::EngineBinding;
using engine::GUI;
using engine::GUICommand;

class DummyProviderLoginPopupTest : public EngineFixture {
protected:
    void Open() {
        controller.Present();
        // Both callbacks write to fixture members, so a test can read the result after the pass.
        // Token and address are joined by a bar: "T" and "x" would give "T|x".
        controller.Setup(
            "Dummy Email", [this](const std::string& token, const std::string& email) { confirmed = token + "|" + email; },
            [this] { ++cancels; });
    }
    DummyProviderLoginViewController controller;
    std::string confirmed;
    int cancels = 0;
};

// `area` is the expected rectangle in screen pixels, after scaling and after the bars are added.
struct ScreenCase { int width; int height; engine::Rect area; };

class PopupLetterbox : public DummyProviderLoginPopupTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PopupLetterbox, AreaIsCentredOnTheScaledCanvas) {
    const auto c = GetParam();
    engine::Screen::SetResolution(c.width, c.height);
    Open();
    GUI::RunPass();
    const GUICommand* area = GUI::Find(GUICommand::Kind::BeginArea);
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->rect.has_value());
    // In canvas units the dialog is 600 by 400 on 1024 by 768, hence (1024 - 600) / 2 = 212 and
    // (768 - 400) / 2 = 184. This holds for every screen size; only the transform to pixels
    // differs.
    EXPECT_EQ(*area->rect, engine::Rect(212.0f, 184.0f, 600.0f, 400.0f));
    const engine::Rect screen = area->ScreenRect();
    // The expected values hold rounded thirds such as 341.3333, so they are compared with a
    // tolerance.
    EXPECT_NEAR(screen.x, c.area.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.area.y, 1e-3f);
    EXPECT_NEAR(screen.width, c.area.width, 1e-3f);
    EXPECT_NEAR(screen.height, c.area.height, 1e-3f);
    // The transform is restored after the pass.
    EXPECT_EQ(GUI::matrix, engine::Matrix4x4::identity());
}

// 2:1 (2048x1024): scale 4/3, bars of 341.33 left and right. 3:4 (768x1024): scale 0.75, bars of
// 224 above and below. 4:3 exactly: no bars.
INSTANTIATE_TEST_SUITE_P(Screens, PopupLetterbox, ::testing::Values(
    ScreenCase{2048, 1024, {341.3333f + 212.0f * 4.0f / 3.0f, 184.0f * 4.0f / 3.0f, 800.0f, 533.3333f}},
    ScreenCase{768, 1024, {212.0f * 0.75f, 224.0f + 184.0f * 0.75f, 450.0f, 300.0f}},
    ScreenCase{1024, 768, {212.0f, 184.0f, 600.0f, 400.0f}}));

TEST_F(DummyProviderLoginPopupTest, DrawsTheDialogAndConfirmsWithTheTypedAddress) {
    Open();
    GUI::RunPass();
    const GUICommand* title = GUI::Find(GUICommand::Kind::Label, "Login into Dummy Email");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->style.fontSize, 36);
    EXPECT_EQ(title->style.fontStyle, engine::FontStyle::Bold);
    const GUICommand* label = GUI::Find(GUICommand::Kind::Label, "Email:");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->HasOption(engine::GUILayoutOption::Type::Width, 120.0f));
    ASSERT_NE(GUI::Find(GUICommand::Kind::Label,
                        "Add an email address to be associated with the current Player Account"),
              nullptr);
    const GUICommand* field = GUI::Find(GUICommand::Kind::TextField);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->style.fontSize, 32);
    EXPECT_NE(GUI::Find(GUICommand::Kind::Button, "Cancel"), nullptr);
    EXPECT_NE(GUI::Find(GUICommand::Kind::Button, "Log in"), nullptr);

    GUI::QueueTyping(0, "player@example.com");
    GUI::RunPass();
    // The address was typed in a pass of its own, so the field already holds it when the click is
    // handled.
    GUI::QueueClick("Log in");
    GUI::RunPass();
    EXPECT_EQ(confirmed, std::string(DummyProviderLoginPopup::PlaceholderToken) + "|player@example.com");
    EXPECT_EQ(cancels, 0);
}

TEST_F(DummyProviderLoginPopupTest, EmptyFieldConfirmsWithAnEmptyAddress) {
    Open();
    GUI::QueueClick("Log in");
    GUI::RunPass();
    // The string starts out empty, so the bar proves that the callback ran and was given an empty
    // address.
    EXPECT_EQ(confirmed, "DUMMY_TOKEN|");
}

TEST_F(DummyProviderLoginPopupTest, DimsAndBlocksWhileOpenAndGoesOnDismiss) {
    Open();
    auto* popup = controller.View();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->name, "DummyProviderLoginPopup");
    auto* canvas = popup->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 1);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    auto* raycaster = popup->gameObject()->GetComponent<engine::GraphicRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    EXPECT_EQ(raycaster->blockingObjects, engine::GraphicRaycaster::BlockingObjects::All);
    auto* dim = popup->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->color, engine::Color(0.0f, 0.0f, 0.0f, 0.3f));

    GUI::QueueClick("Cancel");
    GUI::RunPass();
    EXPECT_EQ(cancels, 1);
    controller.Dismiss();
    EXPECT_EQ(controller.View(), nullptr);
    // View() is null right after Dismiss(), but the object is looked up by name only once a frame
    // has run.
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(engine::Object::Find("DummyProviderLoginPopup"), nullptr);
}

class DummyProviderLoginPopupTouches : public UITestScene {};

TEST_F(DummyProviderLoginPopupTouches, TouchesDoNotReachTheGameWhileOpen) {
    int clicks = 0;
    auto* play = Element("Play", canvas->gameObject(), {500, 500});
    play->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    DummyProviderLoginViewController controller;
    controller.Present();
    // Null callbacks are enough here, since no popup button is pressed.
    controller.Setup("Dummy Email", nullptr, nullptr);
    eventSystem->Tap({500, 500});
    EXPECT_EQ(clicks, 0);
    controller.Dismiss();
    // No frame runs between Dismiss() and this tap, so the popup must stop blocking input at once,
    // not when its object is finally destroyed.
    eventSystem->Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
