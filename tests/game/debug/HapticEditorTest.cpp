#include "game/debug/HapticEditor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ModalManager.h"
#include "platform/java/AndroidDevice.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using Orvane::Localization::LocalizedText;

class HapticEditorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        editor = engine::Object::Create("HapticEditor")->AddComponent<HapticEditor>();
        editor->TimeValue = Label("Time");
        editor->IntensityValue = Label("Intensity");
        editor->SharpnessValue = Label("Sharpness");
        editor->ContinuousValue = Label("Continuous");
        editor->Init();
    }
    void TearDown() override {
        GameManager::ResetForTests();
        EngineFixture::TearDown();
    }
    static LocalizedText* Label(const std::string& name, engine::Transform* parent = nullptr) {
        auto* node = engine::Object::Create(name, parent);
        node->AddComponent<engine::Text>();
        return node->AddComponent<LocalizedText>();
    }
    std::vector<std::string> Labels() const {
        return {editor->TimeValue->Key(), editor->IntensityValue->Key(), editor->SharpnessValue->Key(),
                editor->ContinuousValue->Key()};
    }

    TempFolder folder;  // the haptics setting lives in the preferences
    HapticEditor* editor = nullptr;
};

TEST_F(HapticEditorTest, LabelsShowTheDefaultsAndFollowEachStep) {
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"Time: 0.20", "Intensity: 1.00", "Sharpness: 0.75", "Continuous: No"}));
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
    editor->fTime = 0.95f;
    editor->OnIncreaseTimeLarge();
    EXPECT_FLOAT_EQ(editor->fTime, 1.0f);
    EXPECT_EQ(editor->TimeValue->Key(), "Time: 1.00");

    for (int i = 0; i < 16; ++i) editor->OnDecreaseSharpnessSmall();
    EXPECT_FLOAT_EQ(editor->fSharpness, 0.0f);
    EXPECT_EQ(editor->SharpnessValue->Key(), "Sharpness: 0.00");

    editor->OnIncreaseIntensitySmall();
    EXPECT_FLOAT_EQ(editor->fIntensity, 1.0f);
    for (int i = 0; i < 11; ++i) editor->OnDecreaseTimeLarge();
    EXPECT_FLOAT_EQ(editor->fTime, 0.0f);
}

TEST_F(HapticEditorTest, PlayVibratesOnlyWhileHapticsAreOn) {
    auto* haptics = engine::Object::Create("Haptics")->AddComponent<HapticManager>();
    auto& device = platform::java::AndroidDevice::Get();
    const size_t before = device.Vibrations().size();
    editor->OnDecreaseIntensityLarge();  // 0.9 → 0.9 * 251 + 4 = 229.9, truncated
    editor->OnToggleContinuous();

    editor->OnPlay();
    ASSERT_EQ(device.Vibrations().size(), before + 1);
    const auto pulse = device.Vibrations().back();
    EXPECT_FLOAT_EQ(pulse.seconds, 0.2f);
    EXPECT_EQ(pulse.strength, 229);
    EXPECT_FLOAT_EQ(pulse.sharpness, 0.75f);
    EXPECT_TRUE(pulse.continuous);
    EXPECT_TRUE(haptics->IsPlaying());

    engine::Prefs::SetInt(Consts::HapticsEnabled, 0);
    editor->OnPlay();
    EXPECT_EQ(device.Vibrations().size(), before + 1);
}

TEST_F(HapticEditorTest, KeepsGameplayPausedWhileOpen) {
    auto* game = engine::Object::Create("Game")->AddComponent<GameManager>();
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(game->Paused);
    game->Paused = false;
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(game->Paused);
}

TEST_F(HapticEditorTest, ModalManagerSpawnsASetUpCopyOfItsTemplate) {
    auto* modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
    auto* design = engine::Object::CreateTemplate("HapticEditorModal");
    auto* templateEditor = design->AddComponent<HapticEditor>();
    templateEditor->fTime = 0.5f;
    templateEditor->TimeValue = Label("Time", design->transform());
    modals->HapticEditorModal = templateEditor;

    modals->SpawnHapticEditorModal();

    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnHapticEditorModal"});
    auto* spawned = modals->gameObject()->GetComponentInChildren<HapticEditor>();
    ASSERT_NE(spawned, nullptr);
    ASSERT_NE(spawned->TimeValue.Get(), templateEditor->TimeValue.Get());
    EXPECT_EQ(spawned->TimeValue->Key(), "Time: 0.50");
    EXPECT_EQ(templateEditor->TimeValue->Key(), "");
}

}  // namespace
