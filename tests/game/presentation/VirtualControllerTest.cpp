/*
 * Feeds touches to an on-screen joystick and checks its visibility, its base and knob positions,
 * the direction vector and the throttle. Most tests call OnTouch directly with the Down, Hold and
 * Up states, while one sends input through the engine and the touch controller to cover the whole
 * path. Down places the base under the finger, Hold turns the finger's distance from the base into
 * direction and throttle, and Up hides the stick. A tutorial pan, autoplay or a dead leader blocks
 * it.
 */
#include "game/presentation/VirtualController.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/UIRaycastCatcher.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UITestScene.h"

namespace {

using State = TouchController::TouchState;

// Ring 200 high and knob 100 high: the knob travels R = 50 from the base.
constexpr float R = 50.0f;

class VirtualControllerTest : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        TouchController::ResetForTests();
        VirtualController::ResetForTests();
        GameManager::ResetForTests();
        SquadsManager::ResetForTests();
        // Built after the resets, because the first joystick to wake becomes the shared instance
        // and a leftover one would take that place.
        stick = MakeJoystick();
    }
    void TearDown() override {
        TouchController::ResetForTests();
        VirtualController::ResetForTests();
        GameManager::ResetForTests();
        SquadsManager::ResetForTests();
        UITestScene::TearDown();
    }

    VirtualController* MakeJoystick() {
        // Base, ring and knob share one centre, so the knob's local position starts at zero and
        // later shows its shift from the base.
        engine::Object* base = Element("Joystick", canvas->gameObject(), {500, 1000}, {200, 200});
        engine::Object* ring = Element("Ring", base, {500, 1000}, {200, 200});
        engine::Object* knob = Element("Knob", base, {500, 1000}, {100, 100});
        // The joystick's pictures let presses through to the catcher behind them.
        for (engine::Object* o : {base, ring, knob}) o->GetComponent<engine::Image>()->raycastTarget = false;
        // The stick starts hidden, so a visible one in a test can only come from a touch.
        base->SetActive(false);
        engine::Object* holder = engine::Object::Create("VirtualController");
        // The holder is activated only after the references are set, because the joystick measures
        // the ring and the knob when it wakes.
        holder->SetActive(false);
        auto* vc = holder->AddComponent<VirtualController>();
        vc->VirtualControllerObj = base;
        vc->VirtualControllerTransform = base->GetComponent<engine::RectTransform>();
        vc->VirtualStickBackgroundTransform = ring->GetComponent<engine::RectTransform>();
        vc->VirtualStickTransform = knob->GetComponent<engine::RectTransform>();
        vc->CanvasTransform = canvas->gameObject()->GetComponent<engine::RectTransform>();
        holder->SetActive(true);
        return vc;
    }

    // The base's screen point: the canvas is the screen, centred at (500, 1000).
    engine::Vector2 BaseOnScreen() const {
        // The local position counts from the canvas centre, so adding (500, 1000) turns it into
        // the screen point that touches use.
        const engine::Vector3 local = stick->VirtualControllerTransform->transform()->localPosition;
        return {local.x + 500.0f, local.y + 1000.0f};
    }
    engine::Vector3 Knob() const { return stick->VirtualStickTransform->transform()->localPosition; }
    bool Shown() const { return stick->VirtualControllerObj->activeSelf(); }

    VirtualController* stick = nullptr;
};

TEST_F(VirtualControllerTest, RadiusComesFromTheRingAndKnobSizes) {
    EXPECT_FLOAT_EQ(stick->fBackgroundHalfHeight, 100.0f);
    // The ring's half height less the knob's is 100 - 50 = 50, the distance at which the knob
    // touches the ring's edge from inside.
    EXPECT_FLOAT_EQ(stick->ControllerVisualRadius, R);
}

TEST_F(VirtualControllerTest, DragBeyondTheRingPullsTheBaseAndBackInsideGivesPartThrottle) {
    stick->OnTouch({300, 700}, State::Down);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(BaseOnScreen(), engine::Vector2(300, 700));

    // The finger is at x = 450, 150 from the base, which is three times the reach. The base is
    // pulled after it until the gap is 50 again, to 450 - 50 = 400 or 300 + 2R, and the knob stays
    // at the edge.
    stick->OnTouch({300 + 3 * R, 700}, State::Hold);
    EXPECT_FLOAT_EQ(stick->Throttle, 1.0f);
    EXPECT_EQ(stick->StickVector, engine::Vector2(1, 0));
    EXPECT_EQ(stick->basePos, engine::Vector2(300 + 2 * R, 700));
    EXPECT_EQ(BaseOnScreen(), stick->basePos);
    EXPECT_EQ(Knob(), engine::Vector3(R, 0, 0));

    // 25 below the base is within reach, so the base stays and the throttle is 25 / 50 = 0.5. The
    // direction keeps length 1, so the strength is carried by the throttle alone.
    stick->OnTouch(stick->basePos + engine::Vector2(0, -R / 2), State::Hold);
    EXPECT_FLOAT_EQ(stick->Throttle, 0.5f);
    EXPECT_EQ(stick->StickVector, engine::Vector2(0, -1));
    EXPECT_EQ(stick->basePos, engine::Vector2(300 + 2 * R, 700));
    EXPECT_EQ(Knob(), engine::Vector3(0, -R / 2, 0));

    // A finger back on the base has no direction.
    stick->OnTouch(stick->basePos, State::Hold);
    EXPECT_EQ(stick->StickVector, engine::Vector2::zero);
    EXPECT_FLOAT_EQ(stick->Throttle, 0.0f);

    // Full throttle is given once more before the release, so the zero after Up shows that Up
    // clears it.
    stick->OnTouch(stick->basePos + engine::Vector2(R, 0), State::Hold);
    stick->OnTouch(stick->basePos, State::Up);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(stick->Throttle, 0.0f);
}

// One reason to refuse touches, with the throttle that must remain after the stick is hidden.
struct Blocked {
    const char* why;
    bool tutorialPan;
    bool autoplay;
    bool leaderDead;
    float throttleAfter;  // dead leaders keep the last throttle
};

class VirtualControllerBlocked : public VirtualControllerTest, public ::testing::WithParamInterface<Blocked> {};

TEST_P(VirtualControllerBlocked, TouchHidesTheStick) {
    const Blocked c = GetParam();
    // The joystick looks at the game camera's pan flag, the autoplay mode and the local player's
    // health, so the objects that hold them must exist.
    auto* root = engine::Object::Create("GameManager")->AddComponent<GameManager>();
    engine::Object* camHolder = engine::Object::Create("GameplayCam");
    camHolder->SetActive(false);  // only its pan flag is read
    root->GameCam = camHolder->AddComponent<GameplayCam>();
    auto* squads = engine::Object::Create("SquadsManager")->AddComponent<SquadsManager>();
    auto* leader = engine::Object::Create("Leader")->AddComponent<PlayableChar>();
    squads->LocalPlayer = leader;

    stick->OnTouch({300, 700}, State::Down);
    // The throttle is brought to 1 before blocking. A later 0 then means it was cleared and a
    // later 1 that it was kept.
    stick->OnTouch({300 + R, 700}, State::Hold);
    ASSERT_TRUE(Shown());

    root->GameCam->InTutorialPan = c.tutorialPan;
    squads->AutoPlayMode = c.autoplay;
    if (c.leaderDead) leader->CurrentHealth = 0.0f;
    // The finger has not moved, so the stick hides because of the blocking state and not because
    // of the touch.
    stick->OnTouch({300 + R, 700}, State::Hold);
    EXPECT_FALSE(Shown()) << c.why;
    EXPECT_FLOAT_EQ(stick->Throttle, c.throttleAfter) << c.why;

    // A fresh press must be refused as well, not only the touch that was already held.
    stick->OnTouch({300, 700}, State::Down);
    EXPECT_FALSE(Shown()) << c.why;
}

// Each row turns on one reason alone, so a failure points to the check that is missing.
INSTANTIATE_TEST_SUITE_P(Table, VirtualControllerBlocked, ::testing::Values(
    Blocked{"tutorial pan", true, false, false, 0.0f},
    Blocked{"autoplay", false, true, false, 0.0f},
    Blocked{"leader dead", false, false, true, 1.0f}));

TEST_F(VirtualControllerTest, GameplayTouchShowsTheStickWhereTheFingerWentDown) {
    engine::Object* catcher = Element("Catcher", canvas->gameObject(), {500, 1000}, {1000, 2000});
    catcher->AddComponent<UIRaycastCatcher>();
    // The catcher covers the whole screen. As the first sibling it lies behind the joystick, and
    // presses reach it because the joystick's images are no raycast targets.
    catcher->transform()->SetAsFirstSibling();  // behind the joystick
    engine::Object::Create("TouchController")->AddComponent<TouchController>();
    engine::Engine::Tick(0.02f);

    engine::InputFeed::TouchDown(0, {250, 400});
    engine::Engine::Tick(0.02f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(BaseOnScreen(), engine::Vector2(250, 400));

    // The finger moves up by exactly R, which gives full throttle and a direction straight up
    // without pulling the base.
    engine::InputFeed::TouchMove(0, {250, 400 + R});
    engine::Engine::Tick(0.02f);
    EXPECT_FLOAT_EQ(stick->Throttle, 1.0f);
    EXPECT_EQ(stick->StickVector, engine::Vector2(0, 1));
}

TEST_F(VirtualControllerTest, SecondJoystickLogsAndKeepsTheFirst) {
    LogCapture log;
    VirtualController* first = stick;
    // The fixture has already made one joystick, so this is the second. It leaves Instance alone
    // and logs a plain message, not a warning.
    MakeJoystick();
    EXPECT_EQ(VirtualController::Instance.Get(), first);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"VirtualController has already been initialized!"});
}

}  // namespace
