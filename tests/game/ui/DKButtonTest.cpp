/*
 * Drives a button with simulated pointer input and frames of chosen length, and checks the events
 * it raises, its state, scale, tint and click sound. The fixture builds one button in a UI test
 * scene, and its callbacks append words to one shared list, so a test compares the order of events
 * as plain strings. Each test ticks the engine once before its first touch, then alternates input
 * through the event system with ticks that stop at a chosen point of an animation.
 */
#include "game/ui/DKButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "game/presentation/CommonAudio.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundBank.h"
#include "tests/support/UITestScene.h"

namespace {

using engine::Vector2;
using State = DKButton::ButtonState;

// A 200 x 100 button centred at (500, 500) whose events are written to `events`, with a sound
// bank that knows the click.
class DKButtonTest : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        // The bank, the audio slot below and Clicks() have to use the same name, or the count no
        // longer matches what the button plays.
        sound = MakeSoundBank({"Click"});
        CommonAudio::AudioHashes[13] = Hash32::Compute("Click");
        CommonAudio::AudioIsValid[13] = true;
        button = Make("Play", canvas->gameObject());
    }
    void TearDown() override {
        // The audio table is static, so the entries written by SetUp() would outlive the test
        // without this reset.
        CommonAudio::ResetForTests();
        UITestScene::TearDown();
    }

    DKButton* Make(const char* name, engine::Object* parent, Vector2 centre = {500, 500},
                   engine::Vector3 scale = {1, 1, 1}) {
        engine::Object* o = Element(name, parent, centre);
        // The scale is set before the component is added, so the button first meets the object at
        // its resting size. The mirrored button is expected to come back to exactly that size.
        o->transform()->localScale = scale;
        auto* b = o->AddComponent<DKButton>();
        b->OnTouchDownSubscribe([this] { events.push_back("down"); });
        b->OnTouchHeldSubscribe([this] { events.push_back("held"); });
        b->OnTouchUpSubscribe([this] { events.push_back("up"); });
        b->OnTouchCancelSubscribe([this] { events.push_back("cancel"); });
        b->OnTouchTouchUpWhileDisabledSubscribe([this] { events.push_back("up while disabled"); });
        return b;
    }

    int Clicks() const { return sound->PlayCount(Hash32::Compute("Click")); }
    float ScaleX() const { return button->transform()->localScale.x; }
    engine::Color Tint() const { return button->GetComponent<engine::Image>()->tintColor; }

    SFXManager* sound = nullptr;
    DKButton* button = nullptr;
    std::vector<std::string> events;
};

TEST_F(DKButtonTest, ATapRaisesDownAndUpWithTheClickSoundAndBouncesBack) {
    engine::Engine::Tick(0.0f);
    eventSystem->Tap({500, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(button->CurrentButtonState(), State::Normal);
    engine::Engine::PumpFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(DKButtonTest, AHoldFiresOnceAtHalfASecondAndThePercentageStopsAtAHundred) {
    std::vector<float> percents;
    button->OnTouchHeldEveryFrameWithPercentTillHeldEvent = [&](float p) { percents.push_back(p); };
    engine::Engine::Tick(0.0f);
    eventSystem->ScreenPointerDown({500, 500});
    // An eighth of a second is exact in binary, so the percentages can be compared for equality.
    // Each frame adds 0.125 / 0.5 = 25 percent. The fourth reaches the half second and raises
    // "held"; the last two stay at 100 while the held time runs on to 6 x 0.125 = 0.75.
    for (int i = 0; i < 6; ++i) engine::Engine::Tick(0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "held"}));
    EXPECT_EQ(percents, (std::vector<float>{25.0f, 50.0f, 75.0f, 100.0f, 100.0f, 100.0f}));
    EXPECT_EQ(button->CurrentButtonState(), State::Held);
    EXPECT_FLOAT_EQ(button->TimeHeld(), 0.75f);
    eventSystem->ScreenPointerUp({500, 500});
    EXPECT_EQ(events.back(), "up");
    EXPECT_FALSE(button->IsBeingHeld());

    // Set to let go once held: the button is back to normal and the hold stops counting.
    events.clear();
    button->ReturnToNormalStateOnHeldTriggered = true;
    eventSystem->ScreenPointerDown({500, 500});
    for (int i = 0; i < 6; ++i) engine::Engine::Tick(0.125f);
    // The finger is still down here, so the return to normal comes from the flag alone, and
    // neither "up" nor "cancel" is raised for it.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "held"}));
    EXPECT_EQ(button->CurrentButtonState(), State::Normal);
    EXPECT_FALSE(button->IsBeingHeld());
}

TEST_F(DKButtonTest, ASlideWithinTheToleranceStillTapsAndARealSlideCancels) {
    struct Case {
        const char* name;
        Vector2 press, lift;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The edge is at x = 600: the finger leaves the button by 3 pixels (9 squared).
        {"slid 3 px off", {598, 500}, {601, 500}, {"down", "up"}},
        {"slid 4 px off", {598, 500}, {602, 500}, {"down", "cancel"}},
        {"slid far off", {500, 500}, {900, 900}, {"down", "cancel"}},
    };
    engine::Engine::Tick(0.0f);
    // The cases share one button, so each must leave it in the normal state for the next. The
    // first two both lift outside the edge, at 601 and 602, so the distance travelled decides
    // between them: 3 x 3 = 9 still taps, 4 x 4 = 16 cancels.
    for (const Case& c : cases) {
        events.clear();
        eventSystem->ScreenPointerDown(c.press);
        eventSystem->ScreenPointerMove(c.lift);
        eventSystem->ScreenPointerUp(c.lift);
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_EQ(button->CurrentButtonState(), State::Normal) << c.name;
    }
}

TEST_F(DKButtonTest, ATapOnADisabledButtonRaisesOnlyTouchUpWhileDisabled) {
    // The flag is picked up by a tick: the first moves the button to Disabled, the second gives
    // the fade time to finish before the tint is read.
    button->Interactable = false;
    engine::Engine::Tick(0.05f);
    EXPECT_EQ(button->CurrentButtonState(), State::Disabled);
    engine::Engine::Tick(0.1f);
    EXPECT_EQ(Tint(), button->DisabledColor);
    eventSystem->Tap({500, 500});
    EXPECT_EQ(events, std::vector<std::string>{"up while disabled"});
    EXPECT_EQ(Clicks(), 0);

    button->Interactable = true;  // the next frame brings it back, fading to the normal colour
    engine::Engine::Tick(0.05f);
    EXPECT_EQ(button->CurrentButtonState(), State::Normal);
    engine::Engine::Tick(0.1f);
    EXPECT_EQ(Tint(), button->NormalColor);
}

TEST_F(DKButtonTest, AToggleKeepsItsPressedLookUntilTheSecondClick) {
    button->Toggle = true;
    engine::Engine::Tick(0.0f);
    eventSystem->Tap({500, 500});
    // Half a second of frames lets the bounce end, so 0.94 is the lasting pressed size and not a
    // moment in the animation.
    engine::Engine::PumpFrames(5, 0.1f);
    EXPECT_EQ(button->CurrentButtonState(), State::Pressed);
    EXPECT_FLOAT_EQ(ScaleX(), 0.94f);
    eventSystem->Tap({500, 500});
    engine::Engine::PumpFrames(5, 0.1f);
    EXPECT_EQ(button->CurrentButtonState(), State::Normal);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(DKButtonTest, AFakePressShrinksOvershootsAndSettlesThenCallsBackOnce) {
    // Mirrored: it stays mirrored throughout.
    DKButton* mirrored = Make("Mirrored", canvas->gameObject(), {500, 1500}, {-2.0f, 2.0f, 2.0f});
    engine::Engine::Tick(0.0f);

    int done = 0;
    button->FakePress([&] { ++done; });
    // A null callback is accepted; the animation plays the same with nothing to call at its end.
    mirrored->FakePress(nullptr);
    engine::Engine::Tick(DKButton::PressedSpeed);
    EXPECT_FLOAT_EQ(ScaleX(), 0.94f);
    // The press multiplies the resting scale on each axis, so the sign survives: -2 becomes -1.88
    // and 2 becomes 1.88.
    EXPECT_FLOAT_EQ(mirrored->transform()->localScale.x, -2.0f * 0.94f);
    EXPECT_FLOAT_EQ(mirrored->transform()->localScale.y, 2.0f * 0.94f);
    eventSystem->Tap({500, 500});  // ignored while the press plays
    EXPECT_TRUE(events.empty());
    engine::Engine::Tick(0.65f * DKButton::ReleasedSpeed);
    EXPECT_NEAR(ScaleX(), 1.05f, 1e-4f);
    EXPECT_EQ(done, 0);
    // Together with the 0.65 above this covers the whole release; the extra 1e-4 s carries the
    // clock past the end despite rounding, so the callback has run.
    engine::Engine::Tick(0.35f * DKButton::ReleasedSpeed + 1e-4f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(mirrored->transform()->localScale, (engine::Vector3{-2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(done, 1);
    engine::Engine::PumpFrames(5, 0.1f);
    EXPECT_EQ(done, 1);

    // Touches stay ignored until the button is enabled again.
    eventSystem->Tap({500, 500});
    EXPECT_TRUE(events.empty());
    button->SetEnabled(false);
    button->SetEnabled(true);
    EXPECT_FALSE(button->IsAutoPlayButton());
    eventSystem->Tap({500, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(DKButtonTest, ATintedButtonFadesBetweenItsStateColours) {
    button->Transition = DKButton::TransitionType::ColorTint;
    engine::Engine::Tick(0.0f);
    eventSystem->ScreenPointerDown({500, 500});
    engine::Engine::Tick(0.05f);
    // The fade takes 0.1 s, so after 0.05 s the tint is the plain average of the two colours.
    const engine::Color half = (button->NormalColor + button->PressedColor) * 0.5f;
    EXPECT_NEAR(Tint().r, half.r, 1e-5f);
    engine::Engine::Tick(0.05f);
    EXPECT_EQ(Tint(), button->PressedColor);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);  // no bounce without the scale transition
    eventSystem->ScreenPointerUp({500, 500});
    engine::Engine::Tick(0.1f);
    EXPECT_EQ(Tint(), button->NormalColor);
}

TEST_F(DKButtonTest, AButtonWithoutGraphicsSaysSoAndStillWorks) {
    // The capture has to start before the component is added, because the message is expected
    // before any tick.
    LogCapture log;
    auto* bare = engine::Object::Create("Bare")->AddComponent<DKButton>();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No graphics associated with this button (Bare)"});
    int ups = 0;
    bare->OnTouchUpSubscribe([&] { ++ups; });
    engine::Engine::Tick(0.0f);
    eventSystem->Click(bare->gameObject());
    EXPECT_EQ(ups, 1);
}

}  // namespace
