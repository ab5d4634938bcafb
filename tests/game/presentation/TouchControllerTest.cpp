/*
 * Feeds scripted touches and key presses through InputFeed into a live TouchController and checks
 * what its listeners hear. Input is fed first and a Frame() then lets the controller act on it, so
 * the number of frames between input and check is part of each expectation. The fixture records
 * the 3D stream in heard, while single tests subscribe to the pinch, priority, 2D and back events.
 * The listeners and tooltip hooks are shared state that outlives a test, so the teardown clears
 * them.
 */
#include "game/presentation/TouchController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "game/mission/App.h"
#include "game/presentation/UIRaycastCatcher.h"
#include "tests/support/UITestScene.h"

namespace {

using State = TouchController::TouchState;

// One event of the 3D stream without its z; the defaulted equality lets a test compare the whole
// recorded sequence, order included.
struct Heard {
    State state;
    float x;
    float y;
    friend bool operator==(const Heard&, const Heard&) = default;
};

// Lets a failed comparison print readable events; the state appears as its integer value.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << static_cast<int>(h.state) << "@(" << h.x << ", " << h.y << ")";
}

// The scene's UI: the full-screen catcher and a button above it, then the touch controller.
class TouchControllerTest : public UITestScene {
protected:
    // The reset comes before the controller is created, so that a controller registered by an
    // earlier test cannot make this one the surplus second instance.
    void SetUp() override {
        UITestScene::SetUp();
        TouchController::ResetForTests();
        engine::Object* catcher = Element("Catcher", canvas->gameObject(), {500, 1000}, {1000, 2000});
        catcher->AddComponent<UIRaycastCatcher>();
        Element("Button", canvas->gameObject(), {500, 200}, {200, 100})->AddComponent<engine::Button>();
        controller = engine::Object::Create("TouchController")->AddComponent<TouchController>();
        // One frame passes before the subscription, so heard starts empty and holds events from
        // the test's own input.
        engine::Engine::Tick(kDt);
        listening = TouchController::TouchListener.Subscribe(
            [this](engine::Vector3 p, State s) { heard.push_back({s, p.x, p.y}); });
    }
    // The listener captures this fixture and RemoveTooltip may capture a test's local by
    // reference, so both must go before those objects die.
    void TearDown() override {
        listening.Unsubscribe();
        TouchController::ResetForTests();
        App::InfoTooltipVisible = false;
        App::RemoveTooltip = nullptr;
        UITestScene::TearDown();
    }

    static void Frame() { engine::Engine::Tick(kDt); }

    static constexpr float kDt = 0.02f;
    TouchController* controller = nullptr;
    engine::Subscription listening;
    std::vector<Heard> heard;
};

TEST_F(TouchControllerTest, FingerOnEmptyScreenGivesDownHoldsAndUpAtItsLastPosition) {
    engine::InputFeed::TouchDown(0, {100, 1500});
    Frame();
    engine::InputFeed::TouchMove(0, {120, 1480});
    Frame();
    Frame();
    engine::InputFeed::TouchUp(0);
    Frame();  // the lift frame: nothing yet
    Frame();

    EXPECT_EQ(heard, (std::vector<Heard>{{State::Down, 100, 1500},
                                         {State::Hold, 120, 1480},
                                         {State::Hold, 120, 1480},
                                         {State::Up, 120, 1480}}));
    EXPECT_EQ(controller->startTouchLocation, engine::Vector3(100, 1500, 0));
    // The down frame starts the count at zero and the two hold frames add 0.02 s each, giving 0.04
    // s.
    EXPECT_FLOAT_EQ(controller->fCurrentTouchDuration, 2 * kDt);
    EXPECT_FALSE(controller->bTouchIsValid);
}

TEST_F(TouchControllerTest, FingerDownOnAButtonNeverReachesGameplayEvenWhenItSlidesOff) {
    engine::InputFeed::TouchDown(0, {500, 200});
    Frame();
    // The finger is now far above the button, yet the touch stays blocked: where it went down
    // decides for its whole life.
    engine::InputFeed::TouchMove(0, {500, 1200});
    Frame();
    Frame();
    engine::InputFeed::TouchUp(0);
    Frame();
    Frame();

    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchControllerTest, SecondFingerPausesTheHoldStreamAndDrivesThePinch) {
    struct Pinch { float change; engine::Vector3 centre; engine::Vector3 moved; };
    std::vector<Pinch> pinches;
    auto pinching = TouchController::PinchZoomListener.Subscribe(
        [&](float change, engine::Vector3 centre, engine::Vector3 moved) { pinches.push_back({change, centre, moved}); });

    engine::InputFeed::TouchDown(0, {400, 1000});
    Frame();
    engine::InputFeed::TouchDown(1, {600, 1000});
    Frame();  // two fingers: the pinch starts, nothing is raised
    engine::InputFeed::TouchMove(1, {700, 1100});
    Frame();
    engine::InputFeed::TouchUp(1);
    Frame();  // the second finger's lift frame still counts two touches
    Frame();  // one finger again: the hold stream resumes

    // Of the five frames, the first gives Down and the last gives Hold; the three that count two
    // touches add nothing to this stream.
    EXPECT_EQ(heard, (std::vector<Heard>{{State::Down, 400, 1000}, {State::Hold, 400, 1000}}));
    ASSERT_EQ(pinches.size(), 2u);
    // Spread from 200 px apart to sqrt(300^2 + 100^2).
    EXPECT_NEAR(pinches[0].change, 316.2278f - 200.0f, 1e-3f);
    // The centre is the midpoint of the fingers: (400 + 700) / 2 = 550 and (1000 + 1100) / 2 =
    // 1050.
    EXPECT_EQ(pinches[0].centre, engine::Vector3(550, 1050, 0));
    // The movement is the old centre minus the new one: (500, 1000) - (550, 1050) = (-50, -50).
    EXPECT_EQ(pinches[0].moved, engine::Vector3(-50, -50, 0));
    // The second pinch comes from the lift frame, where neither finger has moved.
    EXPECT_FLOAT_EQ(pinches[1].change, 0.0f);
}

TEST_F(TouchControllerTest, PriorityListenerAloneHearsTheStream) {
    int priority = 0;
    int flat = 0;
    auto first = TouchController::PriorityTouchListener.Subscribe([&](engine::Vector3, State) { ++priority; });
    auto second = TouchController::TouchListener2D.Subscribe([&](engine::Vector2, State) { ++flat; });

    engine::InputFeed::TouchDown(0, {100, 1500});
    Frame();
    Frame();

    EXPECT_EQ(priority, 2);
    EXPECT_EQ(flat, 0);
    EXPECT_TRUE(heard.empty());

    // Resetting drops the priority and 3D listeners but keeps the 2D ones.
    TouchController::ResetController();
    // The finger is still down, so this frame has an event to give, and it now reaches the 2D
    // listener.
    Frame();
    EXPECT_EQ(priority, 2);
    EXPECT_EQ(flat, 1);
}

// The finger never lifts: cancelling makes the next frame treat it as a new touch, with a second
// Down, no Up between, and the duration back at zero.
TEST_F(TouchControllerTest, CancelledTouchStartsAgainWithDown) {
    engine::InputFeed::TouchDown(0, {100, 1500});
    Frame();
    controller->CancelAllTouches();
    Frame();

    EXPECT_EQ(heard, (std::vector<Heard>{{State::Down, 100, 1500}, {State::Down, 100, 1500}}));
    EXPECT_FLOAT_EQ(controller->fCurrentTouchDuration, 0.0f);
}

TEST_F(TouchControllerTest, EscapeReleaseRaisesBackPressedOnce) {
    int back = 0;
    auto backing = TouchController::BackPressed.Subscribe([&] { ++back; });
    // A single KeyPress covers both the press and the release, spread over the next two frames.
    engine::InputFeed::KeyPress(engine::KeyCode::Escape);
    Frame();  // down
    EXPECT_EQ(back, 0);
    Frame();  // up
    Frame();
    EXPECT_EQ(back, 1);
}

TEST_F(TouchControllerTest, LiftedTapRemovesAVisibleTooltip) {
    int removed = 0;
    App::RemoveTooltip = [&] { ++removed; };
    engine::InputFeed::TouchDown(0, {500, 200});  // even on a button
    Frame();
    engine::InputFeed::TouchUp(0);
    Frame();
    EXPECT_EQ(removed, 0);  // no tooltip shown

    App::InfoTooltipVisible = true;
    engine::InputFeed::TouchDown(0, {500, 200});
    Frame();
    engine::InputFeed::TouchUp(0);
    Frame();
    Frame();
    // The count must be exactly one, so the extra frame after the lift may not remove the tooltip
    // again.
    EXPECT_EQ(removed, 1);
}

TEST_F(TouchControllerTest, SecondControllerRemovesItselfAndTheFirstKeepsBroadcasting) {
    engine::Object* second = engine::Object::Create("TouchController2");
    second->AddComponent<TouchController>();
    Frame();
    Frame();  // its destruction has gone through
    EXPECT_EQ(TouchController::Instance.Get(), controller);
    EXPECT_EQ(engine::Object::Find("TouchController2"), nullptr);

    engine::InputFeed::TouchDown(0, {100, 1500});
    Frame();
    // A surviving second controller would broadcast the same touch too and leave two Down entries
    // here.
    EXPECT_EQ(heard, (std::vector<Heard>{{State::Down, 100, 1500}}));
}

}  // namespace
