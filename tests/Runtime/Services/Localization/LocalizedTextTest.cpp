/*
 * Exercises the path from a key to the text on screen: a LocalizedText looks up its key, Localizer
 * formats the result for the kind of text component on the object, then applies it there. Labels
 * redo this when strings load or the language changes, and when their key, tokens or mode are set.
 * Arabic adds shaping and a right-to-left flag, both governed by a switch in the settings file.
 * Misuse is logged rather than thrown, so many tests compare the captured log with the exact
 * messages below.
 */
#include "Runtime/Services/Localization/LocalizedText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/LegacyText.h"
#include "engine/ui/Text.h"
#include "platform/shaping/ArabicShaper.h"
#include "tests/Runtime/Services/Localization/LocalizationFixture.h"

using namespace Orvane::Localization;

namespace {

const std::string kSalam = "سلام";
const std::string kNull = "[Orvane.Localization.Localizer] The supplied component is null.";
const std::string kOtherType = "[Orvane.Localization.Localizer] The text was formatted for another type of component.";
const std::string kNoApply = "[Orvane.Localization.Localizer] The Localizer does not know how to Apply the text.";
// Logged twice for one update: the format step appends the object's name, the apply step passes
// the object as context instead.
const std::string kWordWrap =
    "[Orvane.Localization.Localizer] The Text component does not support RTL word-wrap, the text will not be correctly "
    "word-wrapped.";

class LocalizedTextTest : public LocalizationFixture {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        // The base must run before the files are written, because it sets the folders they are
        // read from.
        LocalizationFixture::SetUp();
        Metadata(R"(["en","ar"])");
        Shipped("en.json", R"({"kmr_i18n_version":"2.1","title":"Hello","greet":"Hi {0}","mixed":"hELLO wORLD"})");
        // The raw strings are cut open to insert the Arabic word, so "greet" becomes that word
        // followed by " {0}".
        Shipped("ar.json", R"({"kmr_i18n_version":"2.1","title":")" + kSalam + R"(","greet":")" + kSalam + R"( {0}"})");
    }
    void TearDown() override {
        // The base drains queued callbacks first, while the engine objects they may touch still
        // exist.
        LocalizationFixture::TearDown();
        engine::Engine::ResetForTests();
    }

    // The fixture's own settings file leaves this switch out, which counts as on; tests that want
    // raw Arabic turn it off.
    void SupportSwitch(bool on) {
        ASSERT_TRUE(engine::AtomicWrite(folder / "data/LocalizationData.json",
                                        std::string(R"({"englishLangId":"en","languageSpecificSupportEnabled":)") +
                                            (on ? "true" : "false") + "}"));
        // Settings already read are kept, so without this the rewritten file would go unnoticed.
        Internal::LocalizationData::ResetForTests();
    }

    // A label: an object with a rich text component and a localized text beside it.
    engine::Text* Label(const std::string& key, const char* name = "Label") {
        engine::Object* o = engine::Object::Create(name);
        auto* text = o->AddComponent<engine::Text>();
        // Added after the text component, because a LocalizedText localizes as soon as it is
        // enabled and needs its target by then. The member follows the newest label only.
        localized = o->AddComponent<LocalizedText>();
        if (!key.empty()) localized->SetKey(key);
        return text;
    }

    static std::string Shape(const std::string& text) { return platform::shaping::ArabicShaper::Fix(text, false, false); }

    // Belongs to its engine object, so it must not be used once that object is destroyed.
    LocalizedText* localized = nullptr;
};

TEST_F(LocalizedTextTest, FollowsLoadsAndLanguageChangesOnlyWhileEnabled) {
    engine::Text* text = Label("title");
    EXPECT_EQ(text->text, "title");  // nothing loaded yet: the key
    // The enabled label holds one subscription to each event.
    EXPECT_EQ(Localization::StringsLoaded().Count(), 1u);
    EXPECT_EQ(Localization::LanguageChanged().Count(), 1u);

    Select("en");
    EXPECT_EQ(text->text, "Hello");

    // Disabling gives up both subscriptions, so later loads and language changes pass the label
    // by.
    localized->SetEnabled(false);
    EXPECT_EQ(Localization::StringsLoaded().Count(), 0u);
    EXPECT_EQ(Localization::LanguageChanged().Count(), 0u);
    // The key still re-localizes at once while disabled.
    localized->SetKey("greet");
    EXPECT_EQ(text->text, "greet");  // "{0}" without a token: the key
    localized->SetKey("title");
    EXPECT_EQ(text->text, "Hello");
    // With shaping off, the Arabic text can be compared with the plain word further down.
    SupportSwitch(false);
    Select("ar");
    // Delivers anything still queued, so an unchanged text really means the label was not told.
    engine::MainThread::Drain();
    EXPECT_EQ(text->text, "Hello");  // a disabled label keeps its last text

    // Enabling subscribes again and also localizes at once, catching up on the change to Arabic
    // that was missed.
    localized->SetEnabled(true);
    EXPECT_EQ(text->text, kSalam);
    localized->SetKey("");
    EXPECT_EQ(localized->Key(), "");
    EXPECT_EQ(text->text, "");
    // The single error comes from "greet" being shown without its token.
    EXPECT_TRUE(log.Errors().size() == 1u && log.Contains("Format exception"));
}

TEST_F(LocalizedTextTest, TokensModeAndArgumentsReLocalizeOnce) {
    Select("en");
    engine::Object* o = engine::Object::Create("Label");
    auto* text = o->AddComponent<engine::Text>();
    // Keeps the new component from being enabled at once, so tokenList can be filled before it is
    // read for the first time.
    o->SetActive(false);
    localized = o->AddComponent<LocalizedText>();
    localized->tokenList = {"Ana"};
    localized->SetKey("greet");
    EXPECT_EQ(text->text, "Hi Ana");
    localized->tokenList = {"Bo"};  // read once: later changes are not seen
    localized->SetKey("greet");
    EXPECT_EQ(text->text, "Hi Ana");

    // Tokens set in code replace those taken from tokenList.
    localized->SetTokens(MakeTokens(7));
    EXPECT_EQ(text->text, "Hi 7");
    // Counts assignments to the text. Key and tokens change together below, and one assignment
    // shows that no half-changed state, such as the new key with the old tokens, was displayed.
    const int before = text->setTextCount;
    localized->SetArguments(LocalizationArguments("mixed"));
    EXPECT_EQ(text->setTextCount, before + 1);
    EXPECT_EQ(text->text, "hELLO wORLD");
    EXPECT_EQ(localized->Arguments().Key, "mixed");
    // The new arguments carry no tokens, so the 7 set before is gone as well.
    EXPECT_TRUE(localized->Tokens().empty());
    // Title case also lowers the remaining letters: "hELLO wORLD" becomes "Hello World".
    localized->SetTextProcessingMode(TextProcessingMode::TitleCase);
    EXPECT_EQ(text->text, "Hello World");
    localized->SetTextProcessingMode(TextProcessingMode::AllUpperCase);
    EXPECT_EQ(text->text, "HELLO WORLD");
}

// A banner whose untranslated key changes every second (a live time) shows each text and, once
// its kept texts have room, allocates nothing.
TEST_F(LocalizedTextTest, ChangingAnUntranslatedKeyReusesTheKeptTexts) {
    Select("en");
    engine::Text* text = Label("Survive 00:00 more to win");
    std::string key = localized->Key();
    for (const char* time : {"09:59", "09:58", "10:00"}) {
        // "Survive " takes up positions 0 to 7, so the five characters of the time start at 8. The
        // length stays the same and the string is edited in place.
        key.replace(8, 5, time);
        // Opened after the edit, so the count covers SetKey and not the preparation of the key.
        const alloc_count::Window window;
        localized->SetKey(key);
        EXPECT_EQ(window.Count(), 0u) << time;
        EXPECT_EQ(text->text, key);
    }
    // A key that does have a translation must still be looked up after a run of untranslated ones.
    localized->SetKey("title");
    EXPECT_EQ(text->text, "Hello");
}

TEST_F(LocalizedTextTest, ObjectWithoutTextComponentLogsFormatAndApplyAndSetsNothing) {
    engine::Object* o = engine::Object::Create("Bare");
    // Adding the component is enough to trigger a localization, which fails once in the format and
    // once in the apply.
    o->AddComponent<LocalizedText>();
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text,
              "[Orvane.Localization.Localizer] The object has no rich text, UI text or text mesh component.");
    EXPECT_EQ(entries[1].text, kNoApply);
    EXPECT_EQ(entries[1].context, o);
}

TEST_F(LocalizedTextTest, RightToLeftFlagFollowsTheLanguageOnlyWithTheSwitchOn) {
    Select("ar");
    engine::Text* text = Label("title");
    EXPECT_TRUE(text->isRightToLeftText);
    EXPECT_EQ(text->text, LocalizationSupport::ApplyLanguageSupport(kSalam, LanguageEnum::Arabic, true));
    EXPECT_NE(text->text, kSalam);
    // An English text after the Arabic one clears the flag.
    Localizer::ApplyLocalization(text, LocalizedString("Hi", LanguageEnum::English));
    EXPECT_FALSE(text->isRightToLeftText);
    EXPECT_EQ(text->text, "Hi");

    SupportSwitch(false);
    // SupportSwitch changes only the settings, so the label has to be told to localize again.
    localized->UpdateTextContent();
    EXPECT_EQ(text->text, kSalam);  // unshaped
    EXPECT_FALSE(text->isRightToLeftText);
    // Set by hand to a value that an English text would clear with the switch on; that it survives
    // shows the flag is left alone.
    text->isRightToLeftText = true;
    Localizer::ApplyLocalization(text, LocalizedString("Hi", LanguageEnum::English));
    EXPECT_TRUE(text->isRightToLeftText);  // untouched
}

TEST_F(LocalizedTextTest, ObjectsAreFormattedForTheirFirstTextComponent) {
    const LocalizedString arabic(kSalam + " {0}", LanguageEnum::Arabic);
    engine::Object* both = engine::Object::Create("Both");
    both->AddComponent<engine::LegacyText>();
    // Added second and still chosen: the kind of component decides, not the order in which they
    // were added.
    both->AddComponent<engine::Text>();
    const auto rich = Localizer::Format(both, arabic);
    EXPECT_EQ(rich.FormattedFor, EFormattedFor::RichText);
    // For the rich text component the pieces keep reading order, with "{0}" last. The mesh below
    // gets display order, where "{0}" comes first.
    EXPECT_EQ(rich.Text, LocalizationSupport::ApplyLanguageSupport(kSalam + " ", LanguageEnum::Arabic, true) + "{0}");
    EXPECT_EQ(rich.Language, LanguageEnum::Arabic);

    engine::Object* mesh = engine::Object::Create("Mesh");
    auto* textMesh = mesh->AddComponent<engine::TextMesh>();
    Localizer::ApplyLocalization(mesh, arabic);
    EXPECT_EQ(textMesh->text, "{0}" + Shape(kSalam + " "));  // left-to-right display order

    const LocalizedString english("Hi", LanguageEnum::English);
    EXPECT_EQ(Localizer::Format(mesh, english).FormattedFor, EFormattedFor::MeshText);
    engine::Object* ui = engine::Object::Create("Ui");
    // Overflow means no wrapping, so the word-wrap message is not logged and the error list stays
    // empty.
    ui->AddComponent<engine::LegacyText>()->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    Localizer::ApplyLocalization(ui, arabic);
    EXPECT_EQ(ui->GetComponent<engine::LegacyText>()->text, "{0}" + Shape(kSalam + " "));
    EXPECT_TRUE(log.Errors().empty());

    const FormattedLocalizedString none;
    EXPECT_EQ(none.Text, "");
    EXPECT_EQ(none.Language, LanguageEnum::Unknown);
    EXPECT_EQ(none.FormattedFor, EFormattedFor::None);
    // A text of nothing but spaces is stored as empty.
    EXPECT_EQ(FormattedLocalizedString("  ", LanguageEnum::English, EFormattedFor::Text).Text, "");
}

TEST_F(LocalizedTextTest, MisusedTargetsAreLoggedAndKeepTheirText) {
    engine::Object* o = engine::Object::Create("Label");
    auto* text = o->AddComponent<engine::Text>();
    text->text = "old";
    const FormattedLocalizedString forMesh("new", LanguageEnum::English, EFormattedFor::MeshText);

    Localizer::ApplyLocalization(text, forMesh);
    Localizer::ApplyLocalization(static_cast<engine::Text*>(nullptr), "title");
    // The string asks for a text mesh, and looking one up on this object yields null, hence the
    // second null message in the list.
    Localizer::ApplyLocalization(o, forMesh);  // the object has no text mesh
    Localizer::ApplyLocalization(o, FormattedLocalizedString("new", LanguageEnum::English, EFormattedFor::None));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{kOtherType, kNull, kNull, kNoApply}));
    EXPECT_EQ(text->text, "old");

    log.Clear();
    const auto formatted = Localizer::Format(static_cast<engine::Object*>(nullptr), LocalizedString("x"));
    // Without an object there is no kind to format for, so the text passes through unchanged and
    // is marked None.
    EXPECT_EQ(formatted.FormattedFor, EFormattedFor::None);
    EXPECT_EQ(formatted.Text, "x");
    Localizer::ApplyLocalization(static_cast<engine::Object*>(nullptr), "title");
    // Format alone logs one error; applying a key to a null object formats first and then applies,
    // which logs two more.
    EXPECT_EQ(log.Errors().size(), 3u);  // cannot format, cannot apply, twice over
}

TEST_F(LocalizedTextTest, WrappingUiTextWarnsAboutRightToLeftButStillShowsTheText) {
    Select("ar");
    engine::Object* o = engine::Object::Create("Subtitle");
    auto* text = o->AddComponent<engine::LegacyText>();
    localized = o->AddComponent<LocalizedText>();
    // Drops what adding the component may have logged, so the entries below belong to SetKey
    // alone.
    log.Clear();
    localized->SetKey("title");
    EXPECT_EQ(text->text, Shape(kSalam));
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, kWordWrap + " Object: Subtitle");  // from the format
    EXPECT_EQ(entries[1].text, kWordWrap);                        // from the apply
    EXPECT_EQ(entries[1].context, o);

    log.Clear();
    SupportSwitch(false);
    // With the switch off the word is shown unshaped, and wrapping it gives no reason to warn.
    localized->UpdateTextContent();
    EXPECT_EQ(text->text, kSalam);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LocalizedTextTest, CopiesFollowEventsOnTheirOwn) {
    Label("title");
    localized->tokenList = {"x"};
    engine::Object* copy = engine::Instantiate(*localized->gameObject());
    auto* copyText = copy->GetComponent<engine::Text>();
    EXPECT_EQ(copy->GetComponent<LocalizedText>()->Key(), "title");
    // The copy subscribes for itself, so two labels are now listening.
    EXPECT_EQ(Localization::StringsLoaded().Count(), 2u);
    // Takes away only the original's subscription; the copy must still receive the load that
    // follows.
    engine::DestroyImmediate(localized->gameObject());
    Select("en");
    EXPECT_EQ(copyText->text, "Hello");
    EXPECT_EQ(Localization::StringsLoaded().Count(), 1u);
}

TEST_F(LocalizedTextTest, DesignerDataIsReadUnderPresentAndOlderNames) {
    Select("en");
    engine::Object* o = engine::Object::Create("Label");
    // Holds back the first localization until the designer data is in place.
    o->SetActive(false);
    auto* text = o->AddComponent<engine::Text>();
    localized = o->AddComponent<LocalizedText>();
    // Uses the older names "preprocess" and "parameters". Mode 1 is upper case, so "Hi {0}" with
    // "Ana" shows as "HI ANA".
    localized->ReadDesignerData(nlohmann::json::parse(R"({"key":"greet","preprocess":1,"parameters":["Ana"]})"));
    o->SetActive(true);
    EXPECT_EQ(text->text, "HI ANA");
    localized->ReadDesignerData(nlohmann::json::parse(R"({"textProcessingMode":2,"tokenList":["Bo"]})"));
    EXPECT_EQ(localized->TextProcessingMode(), TextProcessingMode::AllLowerCase);
    EXPECT_EQ(localized->tokenList, std::vector<std::string>{"Bo"});
    // The second data had no key, and the one read before is kept.
    EXPECT_EQ(localized->Key(), "greet");
}

}  // namespace
