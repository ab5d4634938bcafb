/*
 * Feeds scripted key, touch and mouse events through InputFeed and checks what Input reports after
 * each engine tick. Events wait until the next tick, so every test follows the pattern of feed,
 * tick, then query. Down, up, scroll and touch phases describe a single frame, whereas held keys
 * and buttons last until their release arrives. Tests that need no change between frames simply
 * tick again.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Engine;
using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public EngineFixture {};

// Runs the same key test once for each key code listed in the instantiation below.
class KeyFrames : public InputTest, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(KeyFrames, DownAndUpHoldForExactlyOneFrame) {
    const KeyCode key = GetParam();
    InputFeed::KeyDown(key);
    EXPECT_FALSE(Input::GetKeyDown(key));  // not before the next frame
    Engine::Tick(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(key));
    EXPECT_TRUE(Input::GetKey(key));
    EXPECT_TRUE(Input::anyKeyDown());
    // Nothing was fed since the last tick, so the down edge must clear while the key still counts
    // as held.
    Engine::Tick(0.016f);
    EXPECT_FALSE(Input::GetKeyDown(key));
    EXPECT_TRUE(Input::GetKey(key));
    InputFeed::KeyUp(key);
    Engine::Tick(0.016f);
    EXPECT_TRUE(Input::GetKeyUp(key));
    EXPECT_FALSE(Input::GetKey(key));
    Engine::Tick(0.016f);
    EXPECT_FALSE(Input::GetKeyUp(key));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyFrames, ::testing::Values(KeyCode::BackQuote, KeyCode::Space, KeyCode::V, KeyCode::Escape));

TEST_F(InputTest, KeyCodesKeepTheEngineNumbers) {
    EXPECT_EQ(static_cast<int>(KeyCode::BackQuote), 96);
    EXPECT_EQ(static_cast<int>(KeyCode::Space), 32);
    EXPECT_EQ(static_cast<int>(KeyCode::V), 118);
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
}

// Records what a component sees in its per-frame hook.
class KeyWatcher final : public engine::Component {
public:
    void Update() override {
        // Stores the frame number rather than a count, so that a test can tell exactly when the
        // press arrived.
        if (Input::GetKeyDown(KeyCode::Space)) downFrames.push_back(engine::Time::frameCount);
        if (pressDuringUpdate) {
            // Cleared before the press is fed, so the watcher scripts only one press however many
            // frames follow.
            pressDuringUpdate = false;
            InputFeed::KeyPress(KeyCode::Space);
        }
    }
    bool pressDuringUpdate = false;
    std::vector<int> downFrames;
};

TEST_F(InputTest, InputScriptedDuringAFrameArrivesInTheNext) {
    auto* w = engine::Object::Create("w")->AddComponent<KeyWatcher>();
    Engine::Tick(0.016f);  // frame 1
    // Set after frame 1, so the press is fed from Update in frame 2. It shows as down in frame 3,
    // the only entry expected in downFrames.
    w->pressDuringUpdate = true;
    Engine::PumpFrames(4, 0.016f);  // frames 2-5
    EXPECT_EQ(w->downFrames, std::vector<int>{3});
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // KeyPress released it in frame 4
}

TEST_F(InputTest, DownAndUpInOneFrameAreBothSeen) {
    InputFeed::KeyDown(KeyCode::V);
    // Both events fall before the same tick. Each edge must still be reported, though the key ends
    // the frame released.
    InputFeed::KeyUp(KeyCode::V);
    Engine::Tick(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::V));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::V));
    EXPECT_FALSE(Input::GetKey(KeyCode::V));
}

TEST_F(InputTest, ATouchGoesBeganMovedStationaryEndedThenIsGone) {
    InputFeed::TouchDown(0, {100, 200});
    Engine::Tick(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));

    InputFeed::TouchMove(0, {110, 190});
    Engine::Tick(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus the one of the previous frame: (110 - 100, 190 - 200).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));

    Engine::Tick(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    InputFeed::TouchUp(0);
    Engine::Tick(0.016f);
    // A lifted finger stays in the list for one more frame so that its Ended phase can be read, at
    // the last position it had.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 190));

    Engine::Tick(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersKeepTheOrderTheyWentDown) {
    InputFeed::TouchDown(3, {10, 10});
    // This extra tick puts finger 3 a frame ahead of the others, so it is already Stationary when
    // they report Began.
    Engine::Tick(0.016f);
    InputFeed::TouchDown(5, {20, 20});
    InputFeed::TouchDown(7, {30, 30});
    Engine::Tick(0.016f);
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);

    InputFeed::TouchUp(3);
    // The first tick reports finger 3 as Ended and the second drops it. The remaining fingers then
    // move up, which puts finger 5 at index 0.
    Engine::Tick(0.016f);
    Engine::Tick(0.016f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(9).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, TheMouseReportsPositionButtonsAndScroll) {
    InputFeed::MouseMove({320, 240});
    InputFeed::MouseDown(0);
    InputFeed::MouseScroll({0, 1});
    Engine::Tick(0.016f);
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(320, 240, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1));
    InputFeed::MouseUp(0);
    Engine::Tick(0.016f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Scroll belongs to one frame and falls back to zero without any event to end it.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    // An unknown button number reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(42));
}

TEST_F(InputTest, ResettingTheEngineDropsEverything) {
    InputFeed::KeyDown(KeyCode::Escape);
    InputFeed::TouchDown(0, {1, 1});
    Engine::Tick(0.016f);
    Engine::ResetForTests();
    // Engine and feed are reset separately. The tick that follows must bring back neither the held
    // key nor the touch.
    InputFeed::ResetForTests();
    Engine::Tick(0.016f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
