/*
 * Calls the haptic editor's button handlers and checks the bounded values, the label texts and the
 * vibration that is sent. The labels carry their finished text as the localization key, so tests
 * compare keys. Init writes the first texts and therefore runs after the labels are assigned. The
 * last two tests cover the pause the editor enforces and the copy ModalManager makes from a
 * template.
 */
#include "game/debug/HapticEditor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ModalManager.h"
#include "tests/game/presentation/SoundFixture.h"

namespace {

using Orvane::Localization::LocalizedText;

class HapticEditorTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        editor = engine::Object::Create("HapticEditor")->AddComponent<HapticEditor>();
        editor->TimeValue = Label("Time");
        editor->IntensityValue = Label("Intensity");
        editor->SharpnessValue = Label("Sharpness");
        editor->ContinuousValue = Label("Continuous");
        editor->Init();
    }
    void TearDown() override {
        GameManager::ResetForTests();
        SoundFixture::TearDown();
    }
    // Creates a node with both components; the Text is already there when LocalizedText is added.
    static LocalizedText* Label(const std::string& name, engine::Transform* parent = nullptr) {
        auto* node = engine::Object::Create(name, parent);
        node->AddComponent<engine::Text>();
        return node->AddComponent<LocalizedText>();
    }
    std::vector<std::string> Labels() const {
        return {editor->TimeValue->Key(), editor->IntensityValue->Key(), editor->SharpnessValue->Key(),
                editor->ContinuousValue->Key()};
    }

    HapticEditor* editor = nullptr;
};

TEST_F(HapticEditorTest, LabelsShowTheDefaultsAndFollowEachStep) {
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"Time: 0.20", "Intensity: 1.00", "Sharpness: 0.75", "Continuous: No"}));
    // Large steps are 0.10 and small ones 0.01: time goes 0.20 - 0.10 + 0.01 = 0.11, intensity
    // 1.00 - 0.01 - 0.10 = 0.89. Sharpness rises by 0.05 to 0.80.
    editor->OnDecreaseTimeLarge();
    editor->OnIncreaseTimeSmall();
    editor->OnDecreaseIntensitySmall();
    editor->OnDecreaseIntensityLarge();
    editor->OnIncreaseSharpness();
    editor->OnToggleContinuous();
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"Time: 0.11", "Intensity: 0.89", "Sharpness: 0.80", "Continuous: Yes"}));
}

TEST_F(HapticEditorTest, StepsStopAtTheBounds) {
    // Set directly to get close to the bound: 0.95 + 0.10 would be 1.05, which is held at 1. The
    // step handler then refreshes the label.
    editor->fTime = 0.95f;
    editor->OnIncreaseTimeLarge();
    EXPECT_FLOAT_EQ(editor->fTime, 1.0f);
    EXPECT_EQ(editor->TimeValue->Key(), "Time: 1.00");

    // Sixteen steps down from 0.75 run into the floor.
    for (int i = 0; i < 16; ++i) editor->OnDecreaseSharpnessSmall();
    EXPECT_FLOAT_EQ(editor->fSharpness, 0.0f);
    EXPECT_EQ(editor->SharpnessValue->Key(), "Sharpness: 0.00");

    // Intensity starts at its upper bound, so a step up leaves it there.
    editor->OnIncreaseIntensitySmall();
    EXPECT_FLOAT_EQ(editor->fIntensity, 1.0f);
    for (int i = 0; i < 11; ++i) editor->OnDecreaseTimeLarge();
    EXPECT_FLOAT_EQ(editor->fTime, 0.0f);
}

TEST_F(HapticEditorTest, PlayVibratesOnlyWhileHapticsAreOn) {
    auto* haptics = Make<HapticManager>("Haptics");
    // Counted after the manager exists, so the check below sees just what OnPlay adds.
    const size_t before = Vibrations().size();
    editor->OnDecreaseIntensityLarge();  // 0.9 → 0.9 * 251 + 4 = 229.9, truncated
    editor->OnToggleContinuous();

    editor->OnPlay();
    ASSERT_EQ(Vibrations().size(), before + 1);
    const auto pulse = Vibrations().back();
    EXPECT_FLOAT_EQ(pulse.seconds, 0.2f);
    // By that formula intensity 0 gives strength 4 and intensity 1 gives 255.
    EXPECT_EQ(pulse.strength, 229);
    EXPECT_FLOAT_EQ(pulse.sharpness, 0.75f);
    EXPECT_TRUE(pulse.continuous);
    EXPECT_TRUE(haptics->Playing());

    haptics->SetEnabled(false);  // turning off sends the stop call
    // Counted again after the switch-off, so its stop call is not mistaken for a pulse from
    // OnPlay.
    const size_t afterOff = Vibrations().size();
    editor->OnPlay();
    EXPECT_EQ(Vibrations().size(), afterOff);
}

TEST_F(HapticEditorTest, KeepsGameplayPausedWhileOpen) {
    engine::Object::Create("Game")->AddComponent<GameManager>();
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(GameManager::Paused());
    // Releasing the pause lasts until the next tick, when the open editor sets it again.
    GameManager::SetPaused(false);
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(GameManager::Paused());
}

TEST_F(HapticEditorTest, ModalManagerSpawnsASetUpCopyOfItsTemplate) {
    auto* modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
    auto* design = engine::Object::CreateTemplate("HapticEditorModal");
    auto* templateEditor = design->AddComponent<HapticEditor>();
    templateEditor->fTime = 0.5f;
    // The label is a child of the template, so copying the template copies the label too.
    templateEditor->TimeValue = Label("Time", design->transform());
    modals->HapticEditorModal = templateEditor;

    modals->SpawnHapticEditorModal();

    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnHapticEditorModal"});
    auto* spawned = modals->gameObject()->GetComponentInChildren<HapticEditor>();
    ASSERT_NE(spawned, nullptr);
    // The copy must refer to its own label. If it still pointed at the template's, spawning would
    // write into the template, whose key is expected to stay empty.
    ASSERT_NE(spawned->TimeValue.Get(), templateEditor->TimeValue.Get());
    EXPECT_EQ(spawned->TimeValue->Key(), "Time: 0.50");
    EXPECT_EQ(templateEditor->TimeValue->Key(), "");
    // Nothing else is open, so the queue shows it at once.
    ASSERT_EQ(modals->OpenModals().size(), 1u);
    EXPECT_EQ(modals->OpenModals()[0].Modal.Get(), spawned);
}

}  // namespace
