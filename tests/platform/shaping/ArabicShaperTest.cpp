#include "platform/shaping/ArabicShaper.h"

#include <gtest/gtest.h>

#include "engine/text/Utf.h"

namespace {

using platform::shaping::ArabicShaper;

std::string U(std::u16string_view text) { return engine::Utf16ToUtf8(text); }

struct ShapeCase {
    const char* name;
    std::u16string input;
    bool showDiacritics;
    bool hinduDigits;
    std::u16string expected;
};

class ArabicShaperCases : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicShaperCases, ShapesAndReversesForALeftToRightRenderer) {
    const ShapeCase c = GetParam();
    EXPECT_EQ(engine::Utf8ToUtf16(ArabicShaper::Fix(U(c.input), c.showDiacritics, c.hinduDigits)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ArabicShaperCases, ::testing::Values(
    // A lone letter takes its isolated form.
    ShapeCase{"Isolated", u"\u0628", false, false, u"\uFE8F"},
    // beh beh beh: initial, medial, final, then reversed.
    ShapeCase{"InitialMedialFinal", u"\u0628\u0628\u0628", false, false, u"\uFE90\uFE92\uFE91"},
    // salam: seen initial, lam-alef final ligature, meem isolated after the non-joining alef.
    ShapeCase{"LamAlef", u"\u0633\u0644\u0627\u0645", false, false, u"\uFEE1\uFEFC\uFEB3"},
    // dal never joins the next letter.
    ShapeCase{"RightJoiningDal", u"\u062F\u0628", false, false, u"\uFE8F\uFEA9"},
    // A letter without forms here passes through, and still lets its neighbours join.
    ShapeCase{"UnmappedLetter", u"\u0628\u062C\u0628", false, false, u"\uFE90\u062C\uFE91"},
    // Words are shaped one by one; spaces and brackets are reversed with the rest.
    ShapeCase{"Brackets", u"\u0628\u0628 ( \u0628", false, false, u"\uFE8F ( \uFE90\uFE91"},
    // Latin words and numbers keep their reading order inside the reversed line.
    ShapeCase{"LatinRuns", u"\u0628 abc 12", false, false, u"12 abc \uFE8F"},
    ShapeCase{"HinduDigits", u"\u0628 12", false, true, u"\u0661\u0662 \uFE8F"},
    // Vowel marks are dropped unless shown; shown, they do not break the joining.
    ShapeCase{"DiacriticsDropped", u"\u0628\u064E\u0628", false, false, u"\uFE90\uFE91"},
    ShapeCase{"DiacriticsShown", u"\u0628\u064E\u0628", true, false, u"\uFE90\u064E\uFE91"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArabicShaper, TextWithoutArabicLettersIsReturnedAsIs) {
    for (const std::string text : {"", "Hello (world) 42", " | ", "\xF0\x9F\x98\x80 ok"}) {
        EXPECT_EQ(ArabicShaper::Fix(text, false, false), text);
        EXPECT_EQ(ArabicShaper::Fix(text, true, true), text);
    }
}

TEST(ArabicShaper, CharactersOutsideTheBasicPlaneSurviveTheReversal) {
    EXPECT_EQ(ArabicShaper::Fix(U(u"\u0628 \U0001F600"), false, false), U(u"\U0001F600 \uFE8F"));
}

}  // namespace
