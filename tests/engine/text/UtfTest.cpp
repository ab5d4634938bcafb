/*
 * Checks conversion between UTF-8 and UTF-16, where lengths, cuts and ordering count 16-bit units
 * rather than bytes or code points.
 */
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf, RoundTripsAndCountsSixteenBitUnits) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    const std::u16string wide = engine::Utf8ToUtf16(text);
    EXPECT_EQ(wide, (std::u16string{u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(engine::Utf16ToUtf8(wide), text);
    // The four characters take 1, 2, 3 and 4 bytes but 1 + 1 + 1 + 2 units, as the last one needs
    // a surrogate pair.
    EXPECT_EQ(engine::Utf16Length(text), 5u);
    EXPECT_EQ(engine::Utf16Length(""), 0u);
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
    // The literal is split because the hex escape would otherwise take the b as another digit.
    EXPECT_EQ(engine::Utf8ToUtf16("a\xFF" "b"), (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_EQ(engine::Utf8ToUtf16("\xC3"), std::u16string{0xFFFD});          // cut short
    EXPECT_EQ(engine::Utf8ToUtf16("\xC0\xAF"), (std::u16string{0xFFFD, 0xFFFD}));  // overlong
    EXPECT_EQ(engine::Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");   // lone surrogate
}

TEST(Utf, TruncateNeverSplitsAPair) {
    const std::string text = "ab\xF0\x9F\x98\x80" "c";
    // The pair fills units 3 and 4, so a limit of 3 would cut it in half and the result drops back
    // to 2 units.
    EXPECT_EQ(engine::Utf16Truncate(text, 3), "ab");
    EXPECT_EQ(engine::Utf16Truncate(text, 4), "ab\xF0\x9F\x98\x80");
    EXPECT_EQ(engine::Utf16Truncate(text, 10), text);
}

TEST(Utf, InvariantCaseAndOrdinalOrder) {
    EXPECT_EQ(engine::ToLowerInvariant("HeLLo \xC3\x89T\xC3\x89 \xD0\x9F"), "hello \xC3\xA9t\xC3\xA9 \xD0\xBF");
    EXPECT_EQ(engine::ToUpperInvariant("istanbul"), "ISTANBUL");  // never the Turkish dotted I
    EXPECT_TRUE(engine::EqualsIgnoreCase("Bird", "bIRD"));
    // U+FF61 sorts after U+1F600 by UTF-16 units (0xFF61 > 0xD83D), unlike by code points
    EXPECT_GT(engine::CompareOrdinalUtf16("\xEF\xBD\xA1", "\xF0\x9F\x98\x80"), 0);
    EXPECT_LT(engine::CompareOrdinalUtf16("a", "b"), 0);
}

}  // namespace
