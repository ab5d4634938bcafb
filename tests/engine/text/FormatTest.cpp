#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using engine::Format;
using engine::FormatError;

TEST(Format, CompositeItemsAlignmentAndBraces) {
    EXPECT_EQ(Format("{0}", 7), "7");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");
    EXPECT_EQ(Format("[{0, 6:0.0}]", 1.25), "[   1.3]");
    EXPECT_EQ(Format("{{x}}"), "{x}");
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(Format("{1}/{0}/{1}", "a", "b"), "b/a/b");
    EXPECT_EQ(Format("{0} {1} {2}", true, false, 'c'), "True False c");
    EXPECT_EQ(Format("{0}|{1}", std::string("s"), static_cast<const char*>(nullptr)), "s|");
    // alignment counts UTF-16 units: "é" is one unit, "😀" two
    EXPECT_EQ(Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");
    EXPECT_EQ(Format("[{0,3}]", "\xF0\x9F\x98\x80"), "[ \xF0\x9F\x98\x80]");
}

TEST(Format, MalformedTextsAreErrors) {
    EXPECT_THROW(Format("{1}", 1), FormatError);        // missing index
    EXPECT_THROW(Format("{0}"), FormatError);           // no arguments at all
    EXPECT_THROW(Format("{0", 1), FormatError);
    EXPECT_THROW(Format("x}", 1), FormatError);
    EXPECT_THROW(Format("{a}", 1), FormatError);
    EXPECT_THROW(Format("{0,}", 1), FormatError);
    EXPECT_THROW(Format("{0:{}", 1), FormatError);
    EXPECT_THROW(Format("{0:D}", 1.5), FormatError);    // D is for integers only
    EXPECT_THROW(Format("{0:K}", 1), FormatError);      // unknown standard format
}

struct Case {
    double value;
    const char* format;
    const char* expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.format << " of " << c.value; }

class DoubleFormats : public ::testing::TestWithParam<Case> {};

TEST_P(DoubleFormats, MatchTheInvariantCulture) {
    const Case c = GetParam();
    EXPECT_EQ(Format(c.format, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DoubleFormats, ::testing::Values(
    Case{5.0, "{0}", "5"},
    Case{0.1 + 0.2, "{0}", "0.30000000000000004"},
    Case{1.0 / 3.0, "{0}", "0.3333333333333333"},
    Case{-2.5, "{0}", "-2.5"},
    Case{-0.0, "{0}", "-0"},
    Case{1e14, "{0}", "100000000000000"},
    Case{1e15, "{0}", "1E+15"},
    Case{1.5e-5, "{0}", "1.5E-05"},
    Case{0.0001, "{0}", "0.0001"},
    Case{12.345, "{0:0.##}", "12.35"},
    Case{12.0, "{0:0.##}", "12"},
    Case{1.5, "{0:0.#}", "1.5"},
    Case{0.05, "{0:0.#}", "0.1"},
    Case{-0.001, "{0:0.##}", "0"},
    Case{-1.006, "{0:0.##}", "-1.01"},
    Case{2.5, "{0:0}", "3"},
    Case{1000.0, "{0:0.##}", "1000"},
    Case{999.999999999, "{0:0.##}", "1000"},
    Case{0.5, "{0:00.00}", "00.50"},
    Case{1234567.891, "{0:#,0.00}", "1,234,567.89"},
    Case{0.256, "{0:0%}", "26%"},
    Case{1234567.0, "{0:#,0,}", "1,235"},
    Case{-3.0, "{0:0;(0);zero}", "(3)"},
    Case{0.0, "{0:0;(0);zero}", "zero"},
    Case{12345.0, "{0:0.00E+00}", "1.23E+04"},
    Case{5.0, "{0:0' s'}", "5 s"},
    Case{1234567.891, "{0:N0}", "1,234,568"},
    Case{1234.5, "{0:N}", "1,234.50"},
    Case{0.125, "{0:F2}", "0.13"},
    Case{2.675, "{0:F2}", "2.67"},      // the double is just below 2.675
    Case{-0.001, "{0:F2}", "-0.00"},
    Case{3.14159, "{0:F0}", "3"},
    Case{0.256, "{0:P1}", "25.6 %"},
    Case{1234.5678, "{0:E2}", "1.23E+003"},
    Case{1234.5678, "{0:G3}", "1.23E+03"},
    Case{std::numeric_limits<double>::quiet_NaN(), "{0}", "NaN"},
    Case{-std::numeric_limits<double>::infinity(), "{0:0.##}", "-Infinity"}));

TEST(Format, FloatsKeepTheirOwnPrecision) {
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");               // shortest float, not the widened double
    EXPECT_EQ(Format("{0}", 1.5f), "1.5");
    EXPECT_EQ(Format("{0}", 16777216.0f), "16777216");
    EXPECT_EQ(Format("{0}", 1e7f), "1E+07");
    // custom formats round to 7 digits for a float and 15 for a double before their own rounding
    EXPECT_EQ(Format("{0:0.#########}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0:0.#########}", static_cast<double>(0.1f)), "0.100000001");
    EXPECT_EQ(Format("{0:0.##}", 1.005), "1.01");        // 1.00499999999999989... is 1.00500000000000
}

TEST(Format, IntegerFormats) {
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{0:#,0}", int64_t{999999999}), "999,999,999");
    EXPECT_EQ(Format("{0:#,0}", 0), "0");
    EXPECT_EQ(Format("{0:#,0}", -1234), "-1,234");
    EXPECT_EQ(Format("{0:D1}", 0), "0");
    EXPECT_EQ(Format("{0:D3}", -5), "-005");
    EXPECT_EQ(Format("{0:D}", uint64_t{18446744073709551615u}), "18446744073709551615");
    EXPECT_EQ(Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Format("{0:F2}", 7), "7.00");
    EXPECT_EQ(Format("{0:X}", 255), "FF");
    EXPECT_EQ(Format("{0:x4}", 255), "00ff");
    EXPECT_EQ(Format("{0:X}", int8_t{-1}), "FF");
    EXPECT_EQ(Format("{0:00}", 7), "07");
    EXPECT_EQ(Format("{0:0.##}", 12), "12");
}

enum class Kind { A = 3 };
struct Named {
    std::string ToString() const { return "named"; }
};

TEST(Format, OtherTypesUseTheirText) {
    EXPECT_EQ(Format("{0} {1}", Named{}, Kind::A), "named 3");
    EXPECT_EQ(engine::ToText(1234567, "N0"), "1,234,567");
}

}  // namespace
