/*
 * Spawns the confirmation, info, tutorial pointer and joystick hint modals through a ModalManager
 * and checks their texts, their effects and how they close. The fixture builds small templates in
 * code and hands them to the manager, which shows modals made from them. Tests then fetch the
 * highest open modal with Top, press its buttons by calling its methods, and let Frame advance the
 * engine. A closed modal leaves the open list immediately, while its object may live on for a
 * closing animation or be destroyed, so the tests check these separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/mission/App.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/GenericConfirmModal.h"
#include "game/presentation/InfoModal.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/TapToCloseModal.h"
#include "game/presentation/TutorialPointerModal.h"
#include "game/presentation/VirtualControllerTutorialModal.h"
#include "tests/game/presentation/SoundFixture.h"
#include "tests/support/ModalOverlay.h"

namespace {

using Params = ModalManager::TutorialModalParams;
using Strings = std::vector<std::string>;

// A one-second clip registered under the identifier Click, the same string that the pointer test
// hashes to count plays.
SFXDataPtr Click() {
    auto record = std::make_shared<SFXData>();
    record->name = "Click.asset";
    record->InternalIdentifier = "Click";
    record->AudioData = engine::AudioClip::Create("Click", 1.0f);
    return record;
}

class GenericAndTutorialModalsTest : public SoundFixture {
protected:
    // The modal and input state is static and outlives a test, so it is reset before the manager
    // is made and again in TearDown.
    void SetUp() override {
        SoundFixture::SetUp();
        ModalManager::ResetForTests();
        engine::InputFeed::ResetForTests();
        parent = engine::Object::Create("Modal parent");
        CanvasGroupFader* fader = MakeModalOverlay();
        modals = Make<ModalManager>("Modals", [&](ModalManager& m) {
            m.ModalParent = parent->transform();
            m.ModalOverlayBackground = fader;
            m.GenericConfirmModalTemplate = ConfirmTemplate();
            m.InfoModalTemplate = InfoTemplate();
            m.TutorialPointerModalTemplate = PointerTemplate();
            m.VirtualControllerTutorialModalTemplate =
                engine::Object::CreateTemplate("Joystick hint")->AddComponent<VirtualControllerTutorialModal>();
        });
    }
    // App::Instance is cleared here because the pointer test sets it to an object of its own,
    // which must not be visible to the next test.
    void TearDown() override {
        App::Instance = nullptr;
        ModalManager::ResetForTests();
        engine::InputFeed::ResetForTests();
        SoundFixture::TearDown();
    }

    static engine::Text* Label(engine::Object* owner, const char* name) {
        return engine::Object::Create(name, owner->transform())->AddComponent<engine::Text>();
    }
    // The labels and the button are children of the template object, and the modal's fields point
    // at them. A new field that the modal writes to needs a child here as well.
    static GenericConfirmModal* ConfirmTemplate() {
        engine::Object* o = engine::Object::CreateTemplate("Confirm");
        auto* modal = o->AddComponent<GenericConfirmModal>();
        modal->TitleText = Label(o, "Title");
        modal->MessageText = Label(o, "Message");
        modal->CancelButtonText = Label(o, "Cancel label");
        modal->ConfirmButtonText = Label(o, "Confirm label");
        modal->ConfirmButton = engine::Object::Create("Confirm button", o->transform());
        return modal;
    }
    static InfoModal* InfoTemplate() {
        engine::Object* o = engine::Object::CreateTemplate("Info");
        auto* modal = o->AddComponent<InfoModal>();
        modal->Title = Label(o, "Title");
        modal->Info = Label(o, "Info");
        return modal;
    }
    static TutorialPointerModal* PointerTemplate() {
        engine::Object* o = engine::Object::CreateTemplate("Pointer");
        auto* modal = o->AddComponent<TutorialPointerModal>();
        // The scale goes from 1 at time 0 to 2 at time 1, so a pulse that has begun gives a value
        // above 1, which the chain test checks.
        modal->ScaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        modal->ButtonLocation = engine::Object::Create("Button", o->transform())->AddComponent<engine::RectTransform>();
        engine::Object* finger = engine::Object::Create("Finger", o->transform());
        // Starts hidden, so the chain test can tell that the modal itself shows the finger.
        finger->SetActive(false);
        modal->Finger = finger->AddComponent<engine::RectTransform>();
        return modal;
    }

    // T is chosen by the caller, and the manager sets the pointer if the highest open modal is of
    // that type. Otherwise it stays null, so null can mean a different type on top as well as no
    // open modal.
    template <class T>
    T* Top() const {
        T* modal = nullptr;
        modals->IsModalOpenedAndHighest(modal);
        return modal;
    }
    // The default step is well below the pointer chain's delay, so single frames can be run
    // without bringing up the next step by accident.
    static void Frame(float dt = 0.01f) { engine::Engine::Tick(dt); }

    engine::Object* parent = nullptr;
    ModalManager* modals = nullptr;
};

TEST_F(GenericAndTutorialModalsTest, ConfirmationShowsTheTextsAndEachButtonRunsItsActionWhileStillOpen) {
    Strings ran;
    // The confirm action itself looks up the top modal, so the recorded text tells whether it ran
    // before or after the modal closed.
    modals->SpawnGenericConfirmModal(
        "Quit?", "Your progress is lost.", "Quit", "Stay",
        [&] { ran.push_back(Top<GenericConfirmModal>() ? "confirm while open" : "confirm after close"); },
        [&] { ran.push_back("cancel"); }, false);
    auto* modal = Top<GenericConfirmModal>();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->TitleText->text, "Quit?");
    EXPECT_EQ(modal->MessageText->text, "Your progress is lost.");
    EXPECT_EQ(modal->ConfirmButtonText->text, "Quit");
    EXPECT_EQ(modal->CancelButtonText->text, "Stay");
    EXPECT_TRUE(modal->ConfirmButton->activeSelf());

    modal->OnConfirm();
    EXPECT_EQ(ran, Strings{"confirm while open"});
    // The modal is off the open list although its object still exists, which is why it can be
    // tapped again below.
    EXPECT_FALSE(modals->IsModalOpen());
    modal->OnConfirm();  // a second tap during the close animation runs nothing
    modal->OnCancel();
    EXPECT_EQ(ran, Strings{"confirm while open"});
    EXPECT_FALSE(modals->IsModalOpen());
}

TEST_F(GenericAndTutorialModalsTest, ConfirmationWithoutConfirmButtonCancelsWithNoActionByClosing) {
    // Neither button has an action, so cancelling has nothing to run and must still close the
    // modal.
    modals->SpawnGenericConfirmModal("Notice", "Purchase pending", "", "OK", {}, {}, true);
    auto* modal = Top<GenericConfirmModal>();
    ASSERT_NE(modal, nullptr);
    EXPECT_FALSE(modal->ConfirmButton->activeSelf());
    modal->OnCancel();
    EXPECT_FALSE(modals->IsModalOpen());
    // The flag shows that the closing animation has begun, in contrast to the pointers below,
    // which close without one.
    EXPECT_TRUE(modal->bClosing);
}

TEST_F(GenericAndTutorialModalsTest, InfoBoxShowsItsTextsAndATapOnTheBackgroundClosesTheTopModal) {
    modals->SpawnInfoBox("Arena", "Beat the other squad.");
    modals->SpawnInfoBox("Second", "On top.");
    // Info boxes stack: the second opens over the first and does not wait in the queue.
    ASSERT_EQ(modals->OpenModals().size(), 2u);
    auto* top = Top<InfoModal>();
    EXPECT_EQ(top->Title->text, "Second");
    EXPECT_EQ(top->Info->text, "On top.");

    // Has no link to either modal. It finds the top one through the manager, so Second closes and
    // Arena stays open beneath it.
    auto* tap = engine::Object::Create("Background")->AddComponent<TapToCloseModal>();
    tap->CloseModal();
    ASSERT_EQ(modals->OpenModals().size(), 1u);
    EXPECT_EQ(Top<InfoModal>()->Title->text, "Arena");
    EXPECT_TRUE(top->bClosing);
}

TEST_F(GenericAndTutorialModalsTest, PointerChainShowsEachStepAfterTheTapOfThePreviousOne) {
    auto common = std::make_shared<CommonAudio>();
    // Maps the general click to the test record, so that a pointer's button sound can be counted
    // at the end.
    common->Lookups = {{CommonAudio::CommonAudioEnums::GeneralClick, Click()}};
    SFXManager* sound = Make<SFXManager>("Sound", [&](SFXManager& m) {
        m.SourceContainer = engine::Object::Create("Sources");
        m.CommonAudioLookup = common;
    });

    // The shell's UI input, which the pointers switch; the shell itself is not booted.
    engine::Object* shell = engine::Object::Create("App");
    // Deactivated before the App component is added; that order keeps the shell from booting.
    shell->SetActive(false);
    App::Instance = shell->AddComponent<App>();
    auto* uiInput = engine::Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Off at the start, so finding it on later shows that the pointer switched it.
    uiInput->SetEnabled(false);
    App::Instance->UIEventSystem = uiInput;

    Strings taps;
    // Captured by reference in GetPos, so assigning to it later moves the spot the second and
    // third steps point at.
    engine::Vector3 target(5.0f, 6.0f, 0.0f);
    std::vector<Params> chain(3);
    chain[0].Pos = engine::Vector3(10.0f, 20.0f, 3.0f);
    chain[0].PointerFlipped = true;
    chain[0].Callback = [&] { taps.push_back("first"); };
    chain[1].GetPos = [&] { return target; };
    // With Follow the position is read again as frames pass. The third step has GetPos but no
    // Follow, so it keeps the first position it read.
    chain[1].Follow = true;
    chain[1].Callback = [&] { taps.push_back("second"); };
    chain[2].GetPos = [&] { return target; };
    chain[2].Callback = [&] { taps.push_back("third"); };
    modals->SpawnPointerModal(chain);

    Frame();
    Frame();
    auto* first = Top<TutorialPointerModal>();
    ASSERT_NE(first, nullptr);
    // A raw pointer would dangle once the modal is destroyed; this reference tests false instead,
    // which is checked further down.
    const engine::ObjRef<TutorialPointerModal> firstRef(first);
    // x and y come from the step, while z becomes 100 whatever was given, here 3.
    EXPECT_EQ(first->ButtonLocation->transform()->position(), engine::Vector3(10.0f, 20.0f, 100.0f));
    const engine::Vector3 finger = first->Finger->transform()->localScale;
    EXPECT_TRUE(first->Finger->gameObject()->activeSelf());
    EXPECT_LT(finger.x, 0.0f);  // mirrored while it pulses
    // The flip negates x alone, so both axes keep the same size as the finger pulses.
    EXPECT_FLOAT_EQ(-finger.x, finger.y);
    EXPECT_GT(finger.y, 1.0f);
    EXPECT_TRUE(uiInput->enabled());  // on once the pointer has appeared

    first->ButtonPushed();
    EXPECT_FALSE(uiInput->enabled());  // off until the next pointer is up
    EXPECT_EQ(taps, Strings{"first"});
    EXPECT_FALSE(modals->IsModalOpen());  // closed at once, no animation
    EXPECT_FLOAT_EQ(modals->DelayUntilQueueCheck(), TutorialPointerModal::kChainDelay);
    // The two frames enclose the chain delay: after 0.04 s nothing may be open, and after 0.06 s
    // in all the next pointer must be up.
    Frame(0.04f);
    EXPECT_FALSE(modals->IsModalOpen());
    Frame(0.02f);
    auto* second = Top<TutorialPointerModal>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(uiInput->enabled());
    EXPECT_FALSE(firstRef);  // destroyed

    Frame();
    EXPECT_EQ(second->ButtonLocation->transform()->position(), engine::Vector3(5.0f, 6.0f, 100.0f));
    EXPECT_GT(second->Finger->transform()->localScale.x, 0.0f);
    target = engine::Vector3(7.0f, 8.0f, 0.0f);
    Frame();
    EXPECT_EQ(second->ButtonLocation->transform()->position(), engine::Vector3(7.0f, 8.0f, 100.0f));  // follows

    second->ButtonPushed();
    Frame(0.04f);
    Frame(0.02f);
    auto* third = Top<TutorialPointerModal>();
    ASSERT_NE(third, nullptr);
    Frame();
    // Moved after the third pointer has taken its position, so a pointer that wrongly followed
    // would go to the origin.
    target = engine::Vector3(0.0f, 0.0f, 0.0f);
    Frame();
    EXPECT_EQ(third->ButtonLocation->transform()->position(), engine::Vector3(7.0f, 8.0f, 100.0f));  // stays

    third->ButtonPushed();
    // Ten frames make 0.1 s, longer than the chain delay, so a leftover step would have opened by
    // now.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(modals->IsModalOpen());
    EXPECT_EQ(modals->QueuedModalCount(), 0u);
    EXPECT_EQ(taps, (Strings{"first", "second", "third"}));
    EXPECT_EQ(sound->PlayCount(Hash32::Compute("Click")), 3);

    // The chain leaves its short delay in the manager after the last tap. RestoreDelay has to be
    // called to bring back the usual 0.75 s between modals.
    EXPECT_FLOAT_EQ(modals->DelayAfterClosingModalBeforeNextSpawns, TutorialPointerModal::kChainDelay);
    modals->RestoreDelay();
    EXPECT_FLOAT_EQ(modals->DelayAfterClosingModalBeforeNextSpawns, 0.75f);
}

TEST_F(GenericAndTutorialModalsTest, PointerStepsWhoseBypassCheckHoldsAreSkipped) {
    std::vector<Params> chain(2);
    // A check that returns true drops its step, so the second step is the first one to be shown.
    chain[0].BypassCheck = [] { return true; };
    chain[1].Pos = engine::Vector3(1.0f, 2.0f, 0.0f);
    modals->SpawnPointerModal(chain);
    Frame();
    Frame();
    auto* pointer = Top<TutorialPointerModal>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->PointedAt(), engine::Vector3(1.0f, 2.0f, 100.0f));
    pointer->OnClose();

    // When the chain has no step left to show, nothing may open and nothing may stay queued, or it
    // would hold up later modals.
    modals->SpawnPointerModal({chain[0]});
    Frame();
    EXPECT_FALSE(modals->IsModalOpen());
    EXPECT_EQ(modals->QueuedModalCount(), 0u);
}

TEST_F(GenericAndTutorialModalsTest, JoystickHintClosesOnTheFirstFrameWithATouchAnywhere) {
    modals->SpawnVirtualControllerTutorialModal();
    const engine::ObjRef<VirtualControllerTutorialModal> hint(Top<VirtualControllerTutorialModal>());
    ASSERT_TRUE(hint);
    EXPECT_EQ(modals->OpenModals().back().Background.Get(), nullptr);  // no dimming behind it
    // Frames without a touch leave the hint open, so it does not close on a timer within this
    // span.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(modals->IsModalOpen());

    // The position is arbitrary: no object is placed under it, and the touch must still close the
    // hint.
    engine::InputFeed::TouchDown(0, engine::Vector2(999.0f, 1.0f));
    Frame();
    EXPECT_FALSE(modals->IsModalOpen());
    EXPECT_FALSE(hint);  // destroyed at the end of that frame
}

}  // namespace
