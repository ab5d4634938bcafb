/*
 * Checks the exact text, glyph indices and second counts that StaticUtils returns for numbers,
 * costs, menu titles and times. The number tests only compare return values. The time tests use a
 * fixture in which the engine clock stands at kFixedNow and a player record supplies the timezone
 * offset. Larger sets of inputs sit in tables run by one loop, which prints the input of a failing
 * row.
 */
#include "game/mission/StaticUtils.h"

#include <gtest/gtest.h>

#include <array>

#include "game/meta/SessionData.h"
#include "tests/support/EngineFixture.h"

namespace {

// Ends with a size tag of 100% instead of a closing tag, so expected strings must carry both tags
// exactly as written here.
std::string U(const char* letter) { return std::string("<size=85%>") + letter + "<size=100%>"; }

TEST(StaticUtilsNumbers, AbbreviationsByRange) {
    struct Case { int64_t value; std::string text; };
    // Values below 10,000 are only grouped. The unit is picked before rounding, so 999,999,999,999
    // becomes 999.99... billion and prints as 1000 B, not 1 T. Decimals shrink as the whole part
    // grows: 1.25 keeps two, 123.456789 is rounded to 123.5.
    const Case cases[] = {
        {-5000, "-5,000"},
        {9999, "9,999"},
        {10000, "10" + U("K")},
        {12500, "12.5" + U("K")},
        {250000, "250" + U("K")},
        {1250000, "1.25" + U("M")},
        {123456789, "123.5" + U("M")},
        {999999999999, "1000" + U("B")},
        {1500000000000, "1.5" + U("T")},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticUtils::AbbreviateNumber(c.value), c.text) << c.value;

    EXPECT_EQ(StaticUtils::AbbreviateNumberOverBillion(999999999), "999,999,999");
    EXPECT_EQ(StaticUtils::AbbreviateNumberOverBillion(1234567890), "1.23" + U("B"));
    EXPECT_EQ(StaticUtils::AbbreviateNumberOverBillion(123456789012), "123.5" + U("B"));
    EXPECT_EQ(StaticUtils::SemiAbbreviateNumber(999999999), "999,999,999");
    // The remainder is cut, not rounded: 1,234,567,890 / 1000 is 1,234,567.89 and still prints
    // 1,234,567.
    EXPECT_EQ(StaticUtils::SemiAbbreviateNumber(1234567890), "1,234,567" + U("K"));
    EXPECT_EQ(StaticUtils::SemiAbbreviateNumber(1234567890123), "1,234,567" + U("M"));
}

TEST(StaticUtilsNumbers, ColouredCostsAndTitles) {
    // A half channel rounds up: 0.5 * 255 = 127.5 becomes 128, which is 80 in hex.
    EXPECT_EQ(StaticUtils::MakeColorString("x", engine::Color(1.0f, 0.5f, 0.0f)), "<color=#FF8000>x</color>");
    EXPECT_EQ(StaticUtils::ColorStringIfInsufficient(5, 12500, false), "<color=#FF0000>12.5" + U("K") + "</color>");
    EXPECT_EQ(StaticUtils::ColorStringIfInsufficient(20, 10, false), "10");
    // With the flag set the text is owned/cost and just the owned part turns red. An amount equal
    // to the cost counts as enough.
    EXPECT_EQ(StaticUtils::ColorStringIfInsufficient(5, 10, true), "<color=#FF0000>5</color>/10");
    EXPECT_EQ(StaticUtils::ColorStringIfInsufficient(10, 10, true), "10/10");
    EXPECT_EQ(StaticUtils::ColorStringIfZero(0), "<color=#FF0000>0</color>");
    EXPECT_EQ(StaticUtils::ColorStringIfZero(3), "3");
    // Both tags stay open, so text appended to this title would take on the subtitle's size and
    // colour.
    EXPECT_EQ(StaticUtils::CreateMenuTitleWithSubtitle("Vault", "Open"), "Vault\n<size=70px><color=#FCEA93>Open");
}

TEST(StaticUtilsDigits, GlyphIndicesByRange) {
    struct Case { int32_t value; std::vector<int32_t> glyphs; };
    // Index 10 stands where the decimal point falls, 11 for thousands, 12 for millions. Tenths are
    // cut: 1099 gives 1.0 and 9,999,999 gives 9.9. A zero tenth is dropped for 1050 but kept for
    // 10,000,000.
    const Case cases[] = {
        {0, {0}},  // below every row: one zero
        {7, {7}},
        {999, {9, 9, 9}},
        {1050, {1, 11}},
        {1099, {1, 11}},
        {1100, {1, 10, 1, 11}},
        {12345, {1, 2, 10, 3, 11}},
        {450000, {4, 5, 0, 11}},
        {2500000, {2, 10, 5, 12}},
        {9999999, {9, 10, 9, 12}},
        {10000000, {1, 0, 10, 0, 12}},
        {100000000, {1, 0, 0, 12}},
        {2000000000, {9, 9, 9, 12}},  // beyond the glyphs: the largest they write
    };
    // One vector serves all rows, so each call has to replace the old glyphs, not append to them.
    std::vector<int32_t> glyphs;
    for (const auto& c : cases) {
        EXPECT_EQ(StaticUtils::AbbreviateNumberIntoCharIndexArray(c.value, glyphs), static_cast<int32_t>(c.glyphs.size()))
            << c.value;
        EXPECT_EQ(glyphs, c.glyphs) << c.value;
    }
    EXPECT_EQ(StaticUtils::AbbreviateNumberIntoCharIndexArray(12.9f, glyphs), 2);
    EXPECT_EQ(glyphs, (std::vector<int32_t>{1, 2}));
}

TEST(StaticUtilsDigits, UnsignedDigitsIntoTheCallersBuffer) {
    // The largest 32-bit value has ten digits, so twelve characters are enough. The returned count
    // marks the end of the text.
    std::array<char, 12> buffer{};
    EXPECT_EQ(StaticUtils::UIntToCharArray(0, buffer), 1);
    EXPECT_EQ(buffer[0], '0');
    EXPECT_EQ(StaticUtils::UIntToCharArray(4294967295u, buffer), 10);
    EXPECT_EQ(std::string(buffer.data(), 10), "4294967295");
}

class StaticUtilsTime : public EngineFixture {
protected:
    void TearDown() override {
        // The player record is static, so an offset left here would shift the local times of later
        // tests.
        SessionData::ServerPlayerData.reset();
        EngineFixture::TearDown();
    }
    static void Offset(int32_t minutes) {
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_timezone_offset(minutes);
    }
    static constexpr int64_t Now = kFixedNow / 1000;  // 12:00 UTC
};

TEST_F(StaticUtilsTime, TwoHighestUnits) {
    struct Case { int64_t seconds; std::string text; };
    // The second unit is the next one down even when it is zero, so 2 days, 5 hours and 7 seconds
    // loses its seconds.
    const Case cases[] = {
        {-5, "0" + U("s")},
        {0, "0" + U("s")},
        {59, "59" + U("s")},
        {61, "1" + U("m") + " 1" + U("s")},
        {3600, "1" + U("h") + " 0" + U("m")},
        {2 * 86400 + 5 * 3600 + 7, "2" + U("d") + " 5" + U("h")},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticUtils::SecondsToTwoHighest(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(StaticUtils::UnixSecondsToTwoHighest(static_cast<double>(Now + 45)), "45" + U("s"));
    EXPECT_EQ(StaticUtils::UnixSecondsToTwoHighest(static_cast<double>(Now - 45)), "0" + U("s"));
    // The raw difference keeps its sign, while the text for the same moment stops at zero.
    EXPECT_EQ(StaticUtils::UnixToSecondsRemaining(static_cast<double>(Now - 45)), -45);
}

TEST_F(StaticUtilsTime, UtcIsSixtyFourBitAndMidnightFollowsThePlayersOffset) {
    EXPECT_EQ(StaticUtils::UTCNow(), Now);
    // Past 2038: a 32-bit clock would wrap here.
    engine::Clock::SetNowForTests(int64_t{4102444800} * 1000);
    EXPECT_EQ(StaticUtils::UTCNow(), 4102444800);
    // The rows below count from noon, so the clock has to go back first.
    engine::Clock::SetNowForTests(kFixedNow);

    struct Case { int32_t offsetMinutes; int32_t days; int64_t seconds; };
    const Case cases[] = {
        {0, 1, 12 * 3600},
        {120, 1, 10 * 3600},           // 14:00 local
        {120, 2, 10 * 3600 + 86400},
        {-780, 1, 3600},               // 23:00 of the day before
    };
    for (const auto& c : cases) {
        Offset(c.offsetMinutes);
        EXPECT_EQ(StaticUtils::SecondsTillLocalMidnightInXDays(c.days), c.seconds) << c.offsetMinutes << " " << c.days;
    }
    Offset(120);
    EXPECT_EQ(StaticUtils::SecondsTillLocalMidnight(), 10 * 3600);
    // Local time is the UTC second count shifted by the offset: 120 minutes * 60 = 7200.
    EXPECT_EQ(StaticUtils::GetPlayersLocalTime(), Now + 7200);
}

}  // namespace
