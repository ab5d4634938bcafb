/*
 * Exercises text lookup end to end: the fixture writes language tables, Select makes one current,
 * and Localizer turns a key and its tokens into a text with a language enum. The loaded tables,
 * the selected language and the formatter are shared static state, so a lookup depends on the
 * Select before it. A format fault comes back as the key plus a logged error, which is why the
 * tests read both the text and the log.
 */
#include <gtest/gtest.h>

#include "tests/Runtime/Services/Localization/LocalizationFixture.h"

using namespace Orvane::Localization;

namespace {

class LocalizerTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        Metadata(R"(["en","pt-BR"])");
        // bad has a placeholder but is looked up without tokens, which gives a format error. color
        // mixes a quoted tag, an unquoted tag and quotes outside a tag, to show which quotes are
        // taken out.
        Shipped("en.json", R"({"kmr_i18n_version":"2.1","only_en":"English only","hi":"Hi {0}",
            "spaces":"   ","bad":"Value {0}","color":"<color=\"#FF0000\">red</color> <color=#00FF00>g</color> \"q\"",
            "mixed":"hELLO wORLD"})");
        Shipped("pt-BR.json", R"({"kmr_i18n_version":"2.1","hi":"Olá {0}"})");
    }
};

TEST_F(LocalizerTest, EveryLookupGivesItsKeyBeforeAnyTableIsLoaded) {
    EXPECT_EQ(Localizer::Localize("hi").Text, "hi");
    // A blank key gives an empty text rather than itself, and a missing table logs nothing.
    EXPECT_EQ(Localizer::Localize("   ").Text, "");
    EXPECT_EQ(Localizer::LocalizeRaw("hi").Text, "hi");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LocalizerTest, OneTableIsAskedAndNeverTheOther) {
    Select("pt-BR");
    EXPECT_EQ(Localizer::Localize("hi", MakeTokens("Ana")).Text, "Olá Ana");
    EXPECT_EQ(Localizer::Localize("hi", MakeTokens("Ana")).Language, LanguageEnum::Portuguese);
    // Present only in the fallback table: a miss.
    EXPECT_EQ(Localizer::Localize("only_en").Text, "only_en");
    // With the selected table gone, the fallback answers, with the selected language's enum.
    Internal::DataHolder::Container().AllLanguages().erase("pt-BR");
    // The selected id is still pt-BR. Erasing its table changes which table is asked, not the enum
    // reported, so English text carries Portuguese.
    const auto fromFallback = Localizer::Localize("only_en");
    EXPECT_EQ(fromFallback.Text, "English only");
    EXPECT_EQ(fromFallback.Language, LanguageEnum::Portuguese);
}

TEST_F(LocalizerTest, FormatErrorsSpacesAndQuotes) {
    Select("en");
    EXPECT_EQ(Localizer::Localize("bad").Text, "bad");
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("[Orvane.Localization.Localizer] Format exception: "));
    EXPECT_EQ(Localizer::Localize("spaces").Text, "");
    EXPECT_EQ(Localizer::Localize("color").Text, "<color=#FF0000>red</color> <color=#00FF00>g</color> \"q\"");
    // The raw lookup skips the quote removal, so the first tag keeps the quotes that Localize
    // drops. The quotes around q stay in both.
    EXPECT_EQ(Localizer::LocalizeRaw("color").Text, "<color=\"#FF0000\">red</color> <color=#00FF00>g</color> \"q\"");
    EXPECT_EQ(Localizer::Localize("hi", MakeTokens(42)).Text, "Hi 42");
    EXPECT_EQ(LocalizationArguments("hi", MakeTokens(std::string("Bo"))).ToString(), "Hi Bo");
}

TEST_F(LocalizerTest, MegabyteTextWithAnOpenColourTagComesBackWhole) {
    // A tag that never closes once overflowed the stack of a backtracking matcher. The text stays
    // just within what one format call may write.
    const size_t fill = engine::kFormatOutputLimit - 16;
    // The backslash and quote are JSON escapes and shrink to one quote when the table is read.
    // With the limit of 1048576, fill is 1048560, so open decodes to 9 + 1048560 = 1048569 bytes
    // and closed to 1048572, both under the limit.
    const std::string open = "<color=\\\"#" + std::string(fill, 'a');
    const std::string closed = open + "\\\">b";
    Shipped("en.json", R"({"kmr_i18n_version":"2.1","open":")" + open + R"(","closed":")" + closed + R"("})");
    Select("en");
    EXPECT_EQ(Localizer::Localize("open").Text, "<color=\"#" + std::string(fill, 'a'));
    EXPECT_EQ(Localizer::Localize("closed").Text, "<color=#" + std::string(fill, 'a') + ">b");
}

// A translated text that would format past the limit is a bad format: the key is shown and the
// fault logged, and the text is never built.
TEST_F(LocalizerTest, TextFormattingPastTheLimitShowsItsKey) {
    std::string huge;
    for (int i = 0; i < 1000; ++i) huge += "{0,999999}";  // about 1 GB if built
    // The token is padded to the widths given: 999999 + 48576 + 1 for the exclamation mark is
    // 1048576, exactly the limit, while past comes to 1048577.
    Shipped("en.json", R"({"kmr_i18n_version":"2.1","at":"{0,999999}{0,48576}!","past":"{0,999999}{0,48577}!",)"
                       R"("huge":")" + huge + R"("})");
    Select("en");
    EXPECT_EQ(Localizer::Localize("at", MakeTokens("x")).Text.size(), engine::kFormatOutputLimit);
    // Checked before the failing lookups, since it shows that reaching the limit exactly is no
    // error.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Localizer::Localize("past", MakeTokens("x")).Text, "past");
    EXPECT_EQ(Localizer::Localize("huge", MakeTokens(1)).Text, "huge");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>(2,
        "[Orvane.Localization.Localizer] Format exception: Formatted text would pass the limit of 1048576 bytes")));
}

// Writing into a kept text gives what Localize returns, whatever the kept text held before.
TEST_F(LocalizerTest, LocalizeIntoAKeptTextMatchesLocalize) {
    Select("en");
    struct Case {
        std::string key;
        std::vector<Token> tokens;
    };
    const std::vector<Case> cases = {
        {"hi", MakeTokens("Ana")},     // translated, with a token
        {"missing key, long enough to leave the small-string room", {}},
        {"   ", {}},                   // blank key
        {"spaces", {}},                // blank translation
        {"bad", {}},                   // a format error shows the key
        {"color", {}},                 // quotes taken out of colour tags
    };
    // kept is not reset between cases, so a stale tail or language from the case before would
    // show. The first case starts from 200 characters and Unknown, and the blank key follows a
    // long missing key.
    LocalizedString kept(std::string(200, 'x'), LanguageEnum::Unknown);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const LocalizedString expected = Localizer::Localize(c.key, c.tokens);
        Localizer::LocalizeInto(c.key, c.tokens, kept);
        EXPECT_EQ(kept.Text, expected.Text);
        EXPECT_EQ(kept.Language, expected.Language);
    }
}

TEST_F(LocalizerTest, ReplacedFormatterSeesBothLanguageIds) {
    struct Recording : IStringFormatter {
        std::string seen;
        std::string FormatTokens(const std::string& key, const std::string& req, const std::string& table,
                                 const std::string& text, const std::vector<Token>&) override {
            // Keeps the requested language id and the id of the table that answered, which differ
            // once the fallback steps in.
            seen = key + "|" + req + "|" + table;
            return text;
        }
        std::string FormatMissingText(const std::string& key, const std::string&, const std::vector<Token>&) override {
            return "?" + key;
        }
    };
    auto formatter = std::make_shared<Recording>();
    Localization::StringFormatter = formatter;
    Select("pt-BR");
    Internal::DataHolder::Container().AllLanguages().erase("pt-BR");
    Localizer::Localize("only_en");
    EXPECT_EQ(formatter->seen, "only_en|pt-BR|en");
    EXPECT_EQ(Localizer::Localize("nope").Text, "?nope");
    LocalizedString kept;
    Localizer::LocalizeInto("nope", {}, kept);
    EXPECT_EQ(kept.Text, "?nope");
}

TEST_F(LocalizerTest, EventsRunInOrderAndNotForTheSameLanguage) {
    std::vector<std::string> seen;
    auto a = Localization::StringsLoaded().Subscribe([&] { seen.push_back("StringsLoaded"); });
    auto b = Localization::LanguageChanged().Subscribe([&] { seen.push_back("LanguageChanged"); });
    Select("pt-BR", [&] { seen.push_back("onComplete"); });
    // StringsLoaded and onComplete have run by the time Select returns, while LanguageChanged
    // waits in the main thread's queue until Drain.
    EXPECT_EQ(seen, (std::vector<std::string>{"StringsLoaded", "onComplete"}));
    engine::MainThread::Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"StringsLoaded", "onComplete", "LanguageChanged"}));
    EXPECT_TRUE(log.Contains("[Orvane.Localization.Internal.DataLoader] Selecting language pt-BR"));
    EXPECT_TRUE(log.Contains("[Orvane.Localization.Internal.DataLoader] Loading language strings for pt-BR, with fallback en"));
    EXPECT_EQ(Internal::DataHolder::Container().AllLanguages().size(), 2u);

    // Selecting the current language again still calls onComplete but raises neither event. The
    // drain rules out a LanguageChanged left in the queue.
    seen.clear();
    Select("pt-BR", [&] { seen.push_back("onComplete"); });
    engine::MainThread::Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"onComplete"}));
}

TEST_F(LocalizerTest, CaseTransformsKeepTheLanguage) {
    Select("en");
    const auto mixed = Localizer::Localize("mixed");
    // The rest of the text is lowered too: hELLO wORLD becomes Hello world, not HELLO wORLD.
    EXPECT_EQ(LocalizedStringExtensions::ToFirstUpper(mixed).Text, "Hello world");
    EXPECT_EQ(LocalizedStringExtensions::ToTitleCase(mixed).Text, "Hello World");
    EXPECT_EQ(LocalizedStringExtensions::ToProcessingMode(mixed, TextProcessingMode::AllUpperCase).Text, "HELLO WORLD");
    EXPECT_EQ(LocalizedStringExtensions::ToProcessingMode(mixed, TextProcessingMode::AllLowerCase).Text, "hello world");
    // A mode outside the enum leaves the text as it is.
    EXPECT_EQ(LocalizedStringExtensions::ToProcessingMode(mixed, static_cast<TextProcessingMode>(9)).Text, "hELLO wORLD");
    EXPECT_EQ(LocalizedStringExtensions::ToFirstUpper(LocalizedString("", LanguageEnum::English)).Text, "");
    EXPECT_EQ(LocalizedStringExtensions::ToUpper(mixed).Language, LanguageEnum::English);
    EXPECT_EQ(LocalizedStringExtensions::GetCultureInfo(LanguageEnum::English).Name(), "en");
    EXPECT_TRUE(LocalizedStringExtensions::GetCultureInfo(LanguageEnum::Korean).IsInvariant());
}

TEST_F(LocalizerTest, NullIdReselectsTheCurrentLanguage) {
    Select("pt-BR");
    auto task = Localization::SetPreferredLanguageAsync(std::nullopt);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Localization::GetSelectedLanguageId(), "pt-BR");
    // The loader itself refuses a null id, and does so through a faulted task, not an exception at
    // the call. Replacing null with the current id is therefore up to Localization, whose call
    // above succeeds.
    auto failed = Internal::DataLoader::SetPreferredLanguageAsync(std::nullopt, nullptr);
    EXPECT_TRUE(failed.IsFaulted());
}

}  // namespace
