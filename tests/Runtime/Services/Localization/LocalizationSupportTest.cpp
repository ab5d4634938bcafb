#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Services/Localization/Localization.h"
#include "platform/shaping/ArabicShaper.h"

using namespace Orvane::Localization;

namespace {

// Wraps each piece in guillemets, so the tests see where the pieces start and end and that
// a reversal keeps multi-byte characters whole.
std::string Mark(const std::string& piece) { return "«" + piece + "»"; }

struct Case {
    const char* text;
    bool forRTL;
    const char* expected;
};

class ProcessWithSpecialCharactersCases : public ::testing::TestWithParam<Case> {};

TEST_P(ProcessWithSpecialCharactersCases, PiecesBetweenBreaksAndMarkupAreProcessedAndOrdered) {
    const Case c = GetParam();
    EXPECT_EQ(LocalizationSupport::ProcessWithSpecialCharacters(c.text, Mark, c.forRTL), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ProcessWithSpecialCharactersCases, ::testing::Values(
    Case{"ab", false, "«ab»"},
    Case{"ab", true, "»ba«"},
    // Line feeds and "|" split, are kept, and empty lines are processed too.
    Case{"ab\ncd|ef", false, "«ab»\n«cd»|«ef»"},
    Case{"ab\ncd|ef", true, "»ba«\n»dc«|»fe«"},
    Case{"a\n\nb|", false, "«a»\n«»\n«b»|«»"},
    // Without forRTL the chunks come in reverse order and the markup keeps its own order.
    Case{"a{0}b", false, "«b»{0}«a»"},
    Case{"<b>x</b>y", false, "«y»<b>«x»</b>«»"},
    // With forRTL the chunks keep their order, each reversed, each followed by its markup.
    Case{"a{0}b", true, "»a«{0}»b«"},
    Case{"<b>x</b>y", true, "»«<b>»x«</b>»y«"},
    // The nine kinds of markup.
    Case{"a[n]b{1}c<b>d</b>e<size=40%>f</size>g<size=12>h</size>i<color=\"#F00\">j</color>k<color=#0F0>l</color>m", true,
         "»a«[n]»b«{1}»c«<b>»d«</b>»e«<size=40%>»f«</size>»g«<size=12>»h«</size>»i«<color=\"#F00\">»j«</color>»k«"
         "<color=#0F0>»l«</color>»m«"},
    // Placeholders match lazily; other tags are text for the processor.
    Case{"x[a]y[b]z", false, "«z»[a]«y»[b]«x»"},
    Case{"<i>a</i><size=big>", false, "«<i>a</i><size=big>»"},
    // A carriage return stays in its line; each line is followed by the character that ended it.
    Case{"a\r\nb", false, "«a\r»\n«b»"},
    Case{"a\rb|c", false, "«a\rb»|«c»"}));

TEST(RemoveUnnecessaryHtmlQuotes, ColourTagsLoseTheirQuotesUpToTheFirstCloseOnTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<color=\"#F00\">red</color> \"q\"", "<color=#F00>red</color> \"q\""},
        {"<color=\"#F00\">a<color=\"#0F0\">b", "<color=#F00>a<color=#0F0>b"},
        {"<color=\"#>", "<color=#>"},
        {"<color=\"#a<color=\"#b\">", "<color=#a<color=#b>"},   // the first opening takes the run
        {"<color=\"#F00\"", "<color=\"#F00\""},                  // never closed
        {"<color=\"#F\n00\"><color=\"#0F0\">", "<color=\"#F\n00\"><color=#0F0>"},  // no run crosses a line
        {"color=\"#F00\">", "color=\"#F00\">"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(LocalizationSupport::RemoveUnnecessaryHtmlQuotes(text), expected) << text;
    }
}

// Long outside texts of every markup kind: once deep recursion and quadratic rescans.
TEST(ProcessWithSpecialCharacters, MegabyteLinesOfOpenMarkupAreOneChunkEach) {
    const size_t n = 1 << 20;
    const std::string lines[] = {
        "[" + std::string(n, 'a'),
        "{" + std::string(n, 'a'),
        "<color=\"#" + std::string(n, 'a'),
        "<color=#" + std::string(n, 'a'),
        "<size=" + std::string(n, '1'),
        std::string(n, '['),
        std::string(n, '<'),
    };
    const auto same = [](const std::string& piece) { return piece; };
    for (const auto& line : lines) {
        EXPECT_EQ(LocalizationSupport::ProcessWithSpecialCharacters(line, same, false), line) << line.substr(0, 12);
    }
    std::string many;
    const size_t tags = 1 << 14;
    for (size_t i = 0; i < tags; ++i) many += "[a]<b>";
    EXPECT_EQ(LocalizationSupport::ProcessWithSpecialCharacters(many, Mark, true).size(), many.size() + tags * 2 * 4 + 4);
}

std::string Shape(const std::string& text) { return platform::shaping::ArabicShaper::Fix(text, false, false); }

// Code-point reversal, independent of the code under test.
std::string Reverse(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        characters.push_back(text.substr(i, len));
        i += len;
    }
    std::string out;
    for (auto it = characters.rbegin(); it != characters.rend(); ++it) out += *it;
    return out;
}

const std::string kSalam = "سلام";
const std::string kKutub = "كتب";

TEST(ArabicProcessor, BracketsAndDashesAreWordsOfTheirOwnAndLoseTheirPadding) {
    // Padded, the brackets are shaped as separate words and come back unpadded in display order.
    EXPECT_EQ(LocalizationSupport::ProcessArabic("(" + kSalam + ")"), ")" + Shape(kSalam) + "(");
    EXPECT_EQ(LocalizationSupport::ProcessArabic(kSalam + "-" + kKutub), Shape(kKutub) + "-" + Shape(kSalam));
    // Text the shaper leaves alone comes back as it was.
    EXPECT_EQ(LocalizationSupport::ProcessArabic("x-(y)<z>[w]{v} - ( a )"), "x-(y)<z>[w]{v} - ( a )");
    EXPECT_EQ(LocalizationSupport::ProcessArabic(""), "");
}

TEST(LanguageSupport, OnlyArabicIsProcessedAndRightToLeft) {
    EXPECT_TRUE(LocalizationSupport::NeedsSupport(LanguageEnum::Arabic));
    EXPECT_TRUE(LocalizationSupport::IsRightToLeft(LanguageEnum::Arabic));
    for (const LanguageEnum other : {LanguageEnum::English, LanguageEnum::Turkish, LanguageEnum::Unknown}) {
        EXPECT_FALSE(LocalizationSupport::NeedsSupport(other));
        EXPECT_FALSE(LocalizationSupport::IsRightToLeft(other));
        EXPECT_EQ(LocalizationSupport::ApplyLanguageSupport("a{0}|b", other, true), "a{0}|b");
    }
}

TEST(LanguageSupport, ArabicMarkupStaysUnshapedWithItsChunk) {
    const std::string text = "<color=#FF0000>" + kSalam + "</color> " + kKutub;
    // Left-to-right renderers: the line reads from the right, the colour still wraps its word.
    EXPECT_EQ(LocalizationSupport::ApplyLanguageSupport(text, LanguageEnum::Arabic, false),
              Shape(" " + kKutub) + "<color=#FF0000>" + Shape(kSalam) + "</color>");
    // The right-to-left component: reading order, markup where it was.
    EXPECT_EQ(LocalizationSupport::ApplyLanguageSupport(text, LanguageEnum::Arabic, true),
              "<color=#FF0000>" + Reverse(Shape(kSalam)) + "</color>" + Reverse(Shape(" " + kKutub)));
    EXPECT_EQ(LocalizationSupport::ApplyLanguageSupport(kSalam + " {0}", LanguageEnum::Arabic, false),
              "{0}" + Shape(kSalam + " "));
}

TEST(LanguageSupport, BarBreaksArabicLinesAndIsKept) {
    EXPECT_EQ(LocalizationSupport::ApplyLanguageSupport(kSalam + "|" + kKutub, LanguageEnum::Arabic, false),
              Shape(kSalam) + "|" + Shape(kKutub));
    EXPECT_EQ(LocalizationSupport::ApplyLanguageSupport(kSalam + "\n" + kKutub, LanguageEnum::Arabic, true),
              Reverse(Shape(kSalam)) + "\n" + Reverse(Shape(kKutub)));
}

}  // namespace
