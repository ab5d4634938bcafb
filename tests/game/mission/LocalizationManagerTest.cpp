/*
 * Drives the scene component that loads the languages and switches between them, and the helpers
 * that return a text together with its language. The fixture ships a small English and a small
 * Brazilian Portuguese table. Language changes take effect only after the engine has ticked and
 * the main-thread queue has been drained, so the manager test settles after creating the component
 * and after pressing a button.
 */
#include "game/mission/LocalizationManager.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "game/mission/LocalizationExtensions.h"
#include "tests/Runtime/Services/Localization/LocalizationFixture.h"

using namespace Orvane::Localization;

namespace {

class LocalizationManagerTest : public LocalizationFixture {
protected:
    void SetUp() override {
        // The engine is reset before the localization fixture is set up and after it is torn down,
        // so the fixture lives wholly inside one clean engine state.
        engine::Engine::ResetForTests();
        LocalizationFixture::SetUp();
        Metadata(R"(["en","pt-BR"])");
        Shipped("en.json", R"({"kmr_i18n_version":"2.1","hi":"Hi {0}","play":"Play"})");
        Shipped("pt-BR.json", R"({"kmr_i18n_version":"2.1","hi":"Olá {0}","play":"Jogar"})");
    }
    void TearDown() override {
        LocalizationFixture::TearDown();
        engine::Engine::ResetForTests();
    }

    // One frame lets a newly added component start; draining then runs the work queued for the
    // main thread. Without both, the checks would still see the old language.
    static void Settle() {
        engine::Engine::Tick(0.016f);
        engine::MainThread::Drain();
    }
};

TEST_F(LocalizationManagerTest, StartRestoresThePlayersChoiceAndTheButtonsSwitchLanguage) {
    engine::Prefs::SetString("Localization.SelectedLanguage", "pt-BR");  // chosen in an earlier session
    auto* manager = engine::Object::Create("Localization")->AddComponent<LocalizationManager>();
    // A key with no loaded table comes back as its own text.
    EXPECT_EQ(Localizer::Localize("play").Text, "play");  // nothing loaded before the scene starts
    Settle();
    EXPECT_EQ(Localization::GetSupportedLanguages().size(), 2u);
    EXPECT_EQ(Localization::GetSelectedLanguageId(), "pt-BR");
    EXPECT_EQ(Localizer::Localize("play").Text, "Jogar");

    manager->SetLanguageToEn();
    Settle();
    EXPECT_EQ(Localization::GetSelectedLanguageId(), "en");
    EXPECT_EQ(Localizer::Localize("play").Text, "Play");

    manager->SetLanguageToPtBr();
    Settle();
    EXPECT_EQ(Localization::GetSelectedLanguageId(), "pt-BR");
    EXPECT_EQ(Localizer::Localize("play").Text, "Jogar");
    EXPECT_TRUE(log.Errors().empty());
    // Removes the saved choice so that it does not decide the language of a later test.
    engine::Prefs::DeleteKey("Localization.SelectedLanguage");
}

TEST_F(LocalizationManagerTest, ExtensionsTagTextsWithTheSelectedLanguage) {
    Select("pt-BR");
    const auto plain = LocalizationExtensions::ToLocalizedString("play");
    EXPECT_EQ(plain.Text, "Jogar");
    EXPECT_EQ(plain.Language, LanguageEnum::Portuguese);
    // The selected table holds "Olá {0}", and the token "Ana" takes the place of {0}.
    const auto filled = LocalizationExtensions::ToLocalizedStringWithArguments("hi", MakeTokens("Ana"));
    EXPECT_EQ(filled.Text, "Olá Ana");
    EXPECT_EQ(filled.Language, LanguageEnum::Portuguese);
    // An explicit language wins over the selected one: Portuguese is still selected, but the
    // result is tagged English.
    const auto given = LocalizationExtensions::ToLocalizedString("as is", LanguageEnum::English);
    EXPECT_EQ(given.Text, "as is");
    EXPECT_EQ(given.Language, LanguageEnum::English);
}

}  // namespace
