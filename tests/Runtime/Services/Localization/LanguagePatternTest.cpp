/*
 * Runs two string checks on language ids: a table-driven pattern search and the culture name
 * check. Each table row builds a LanguagePattern, searches one id with it and compares the answer.
 * The search ignores case and may hit anywhere unless the pattern is anchored, and a pattern it
 * cannot use is compared as a literal prefix. The remaining tests feed both checks oversized input
 * that must still be answered quickly.
 */
#include "Runtime/Services/Localization/LanguagePattern.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/Services/Localization/LanguageInfo.h"

using Orvane::Localization::CultureInfo;
using Orvane::Localization::LanguagePattern;

namespace {

struct Case {
    const char* pattern;
    const char* id;
    bool matches;
};

class LanguagePatternCases : public ::testing::TestWithParam<Case> {};

TEST_P(LanguagePatternCases, SearchesCaseInsensitivelyAsTheRegexDid) {
    const Case c = GetParam();
    EXPECT_EQ(LanguagePattern(c.pattern).Search(c.id), c.matches) << c.pattern << " in " << c.id;
}

INSTANTIATE_TEST_SUITE_P(Table, LanguagePatternCases, ::testing::Values(
    Case{"^pt", "PT-br", true},
    Case{"^pt", "apt", false},
    Case{"pt", "apt", true},                      // unanchored: anywhere
    Case{"^zh-Hans(?!(-TW)|(-HK)|(-MO))", "zh-Hans", true},
    Case{"^zh-Hans(?!(-TW)|(-HK)|(-MO))", "zh-Hans-hk", false},
    Case{"^zh-Hans(?=-CN)", "zh-Hans-CN", true},
    Case{"^zh-Hans(?=-CN)", "zh-Hans", false},
    Case{"^zh-(Hant|.*TW|.*HK|.*MO)", "zh-Hans-TW", true},
    Case{"^zh-(Hant|.*TW|.*HK|.*MO)", "zh-CN", false},
    Case{"^en$", "en", true},
    Case{"^en$", "en-GB", false},
    Case{"^[a-c]+\\d?-x$", "BcA7-X", true},
    Case{"^[^a-c]", "B", false},
    Case{"^a.c", "a\nc", false},                  // "." stops at a line break
    Case{"^(?:ab)*$", "ababab", true},
    Case{"^ab+?c", "abbbc", true},
    Case{"", "anything", true},
    // Not usable here (bad syntax, counted repeats, references): the text is a literal prefix.
    Case{"^x(y", "x(yz", true},
    Case{"^a{2}", "a{2}", true},
    Case{"^a{2}", "aa", false},
    Case{"^x.y", "x.y", true},
    Case{"^(a)\\1", "(a)\\1b", true}));

TEST(LanguagePattern, HostilePatternsAndIdsStayCheap) {
    // Exponential for a backtracking matcher; linear here.
    const std::string as(200, 'a');
    // No "b" ever follows, so a matcher trying every split of 200 letters into "a" and "aa" would
    // not finish.
    EXPECT_FALSE(LanguagePattern("^(a|aa)*(a|aa)*b").Search(as));
    EXPECT_FALSE(LanguagePattern("(a*)*(a*)*$x").Search(as));
    // The lookahead reaches the end from position 0 and consumes nothing, so the "a" after it
    // still has a letter to match.
    EXPECT_TRUE(LanguagePattern("(?=(a|aa)*$)a").Search(as));
    // A megabyte id (a stored setting) is no language id; a deep pattern is taken literally.
    EXPECT_FALSE(LanguagePattern("^zh-(Hant|.*TW)").Search("zh-" + std::string(1 << 20, 'x') + "TW"));
    // Read as groups, this would find the plain "a"; read as text, it finds only itself.
    const std::string deep = std::string(100, '(') + "a" + std::string(100, ')');
    EXPECT_TRUE(LanguagePattern(deep).Search(deep));
    EXPECT_FALSE(LanguagePattern(deep).Search("a"));
}

// The first subtag has two or three letters, so "tlh" passes while "x", "abcd" and "p1" fail.
// Later ones have two to eight characters: "419" passes, "B" and the nine-letter one fail.
TEST(CultureName, LanguageSubtagThenShortSubtags) {
    const std::pair<std::string, bool> cases[] = {
        {"pt", true},      {"zh-Hans", true}, {"pt-BR", true},       {"tlh", true},
        {"es-419", true},  {"x", false},      {"abcd", false},       {"x_y", false},
        {"pt-", false},    {"pt--BR", false}, {"pt-B", false},       {"pt-ABCDEFGHI", false},
        {"", false},       {"p1", false},     {"pt-BR-abcdefgh", true},
    };
    for (const auto& [name, known] : cases) EXPECT_EQ(CultureInfo::IsKnownName(name), known) << name;
    EXPECT_FALSE(CultureInfo::IsKnownName("en" + std::string(1 << 20, 'a')));
    std::string longTag = "en";
    // Builds 300,002 characters from valid subtags: length alone must not reject a name.
    for (int i = 0; i < 100000; ++i) longTag += "-ab";
    EXPECT_TRUE(CultureInfo::IsKnownName(longTag));
}

}  // namespace
