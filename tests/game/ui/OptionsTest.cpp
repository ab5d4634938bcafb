/*
 * Tests the options panel: opening and closing it with a slide, and the buttons that spawn modals.
 * The fixture wires a panel that starts hidden and a slide that runs for half a second, and
 * `Frames` moves time on so that a test can look during the slide and after it. A tap during a
 * slide is ignored, so each test must let one finish before starting the next.
 */
#include "game/ui/Options.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "game/meta/SessionData.h"
#include "game/presentation/FadeGraphic.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/MoveRectTransform.h"
#include "protobuf/player.pb.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;

class OptionsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ModalManager::ResetForTests();
        SessionData::ResetForTests();
        Object* object = Object::Create("Options");
        // Kept inactive until every field is set, so `Options` becomes active fully wired.
        object->SetActive(false);
        options = object->AddComponent<Options>();
        auto* menuRect = Object::Create("Menu rect", object->transform())->AddComponent<engine::RectTransform>();
        // The width of 300 is the distance the panel slides; the height plays no part in it.
        menuRect->SetSizeDelta({300.0f, 900.0f});
        options->MenuRect = menuRect;
        panel = Object::Create("Panel", object->transform());
        panel->SetActive(false);
        options->OptionsRect = panel;
        Object* slider = Object::Create("Slider", object->transform());
        slideRect = slider->AddComponent<engine::RectTransform>();
        slide = slider->AddComponent<MoveRectTransform>();
        // The slide waits for `Options` to start it instead of running by itself when it becomes
        // active.
        slide->WhenToStart = UIAnimationBase::StartType::FromScript;
        slide->AnimType = UIAnimationBase::AnimationType::Once;
        slide->AnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        slide->Speed = 2.0f;  // half a second
        options->MoveRectTransform = slide;
        object->SetActive(true);
    }
    void TearDown() override {
        ModalManager::ResetForTests();
        SessionData::ResetForTests();
        EngineFixture::TearDown();
    }
    // Steps of 0.1 s: six frames make 0.6 s, just past the half second a slide takes.
    static void Frames(int n) { engine::Engine::PumpFrames(n, 0.1f); }

    Options* options = nullptr;
    Object* panel = nullptr;
    engine::RectTransform* slideRect = nullptr;
    MoveRectTransform* slide = nullptr;
};

TEST_F(OptionsTest, ThePanelSlidesItsWidthAndIgnoresTapsWhileMoving) {
    options->OpenMenu();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(options->IsMoving());
    // Opening moves by plus the menu width and closing by minus it, so the sign tells which slide
    // was started last.
    EXPECT_EQ(slide->MoveDistance.x, 300.0f);
    options->CloseMenu();  // ignored: still sliding in
    EXPECT_EQ(slide->MoveDistance.x, 300.0f);

    Frames(6);
    EXPECT_FALSE(options->IsMoving());
    // Checks only the direction, not the exact end position.
    EXPECT_GT(slideRect->anchoredPosition().x, 0.0f) << "slid towards the open place";
    EXPECT_TRUE(panel->activeSelf());

    options->CloseMenu();
    EXPECT_EQ(slide->MoveDistance.x, -300.0f);
    options->OpenMenu();  // ignored: still sliding out
    EXPECT_EQ(slide->MoveDistance.x, -300.0f);
    Frames(6);
    EXPECT_FALSE(options->IsMoving());
    EXPECT_FALSE(panel->activeSelf()) << "the panel hides once it has slid out";
}

TEST_F(OptionsTest, WithoutASlideThePanelStillAnswersTaps) {
    // With no slide there is nothing to wait for: the panel is never moving, and closing hides it
    // at once without a frame being run.
    options->MoveRectTransform = nullptr;
    options->OpenMenu();
    EXPECT_FALSE(options->IsMoving());
    options->CloseMenu();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(OptionsTest, ThePanelButtonsSpawnTheirModals) {
    // No templates are wired; the test reads only the names the manager records.
    auto* modals = Object::Create("Modals")->AddComponent<ModalManager>();
    options->OpenDailyLoginModal();  // no daily-login record yet: nothing to show
    SessionData::DailyLoginData = std::make_shared<protos::ProtoDailyLogin>();
    SessionData::DailyLoginData->set_days(6);
    options->OpenSettingsModal();
    options->OpenDailyLoginModal();
    options->OpenNameModal();
    options->OpenInboxModal();
    // The daily login appears once and after the settings, which proves that the first call, made
    // without a record, spawned nothing. The 6 comes from `days`.
    EXPECT_EQ(modals->Spawned(), (std::vector<std::string>{"SpawnSettingsModal", "SpawnDailyLoginModal 6",
                                                           "SpawnPlayerNameModal", "SpawnInboxModal"}));
}

}  // namespace
