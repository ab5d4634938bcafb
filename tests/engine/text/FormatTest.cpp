#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Format;
using engine::FormatError;

TEST(Format, CompositeItemsAlignmentAndBraces) {
    EXPECT_EQ(Format("{0}", 7), "7");
    // A positive width pads on the left and a negative one on the right. Width is a minimum, so
    // the five digits of 12345 are not cut down to 2 below.
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");
    // Blanks are accepted after the comma. The number is formatted first, 1.25 becoming 1.3 as
    // ties round away from zero, and its three characters are then padded to six.
    EXPECT_EQ(Format("[{0, 6:0.0}]", 1.25), "[   1.3]");
    EXPECT_EQ(Format("{{x}}"), "{x}");
    // Doubled braces are read first on the left, giving one literal brace and then the item; on
    // the right the first brace closes the item and the next two make the literal.
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    // Items may come in any order and use an argument more than once.
    EXPECT_EQ(Format("{1}/{0}/{1}", "a", "b"), "b/a/b");
    EXPECT_EQ(Format("{0} {1} {2}", true, false, 'c'), "True False c");
    // A null C string prints as empty text and is not an error.
    EXPECT_EQ(Format("{0}|{1}", std::string("s"), static_cast<const char*>(nullptr)), "s|");
    // alignment counts UTF-16 units: "é" is one unit, "😀" two
    EXPECT_EQ(Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");
    // This character takes four bytes but counts as two units, so a width of 3 leaves room for one
    // blank.
    EXPECT_EQ(Format("[{0,3}]", "\xF0\x9F\x98\x80"), "[ \xF0\x9F\x98\x80]");
}

// Each malformed text must throw, since a partly formatted line could pass for a correct one.
TEST(Format, MalformedTextsAreErrors) {
    EXPECT_THROW(Format("{1}", 1), FormatError);        // missing index
    EXPECT_THROW(Format("{0}"), FormatError);           // no arguments at all
    // In turn: an item that is not closed, a closing brace with no partner, an index that is not a
    // number, a missing width, and a brace inside an item's format.
    EXPECT_THROW(Format("{0", 1), FormatError);
    EXPECT_THROW(Format("x}", 1), FormatError);
    EXPECT_THROW(Format("{a}", 1), FormatError);
    EXPECT_THROW(Format("{0,}", 1), FormatError);
    EXPECT_THROW(Format("{0:{}", 1), FormatError);
    EXPECT_THROW(Format("{0:D}", 1.5), FormatError);    // D is for integers only
    EXPECT_THROW(Format("{0:K}", 1), FormatError);      // unknown standard format
}

// Output that would pass the limit fails, whichever part of the text makes it long.
TEST(Format, OutputStopsAtTheLimit) {
    constexpr size_t limit = engine::kFormatOutputLimit;
    // Exactly as long as the limit, so as a text or an argument it still fits, and one more byte
    // is too much.
    const std::string big(limit, 'a');
    // Each case formats a single string argument. None of them expects empty output, which is what
    // frees a length of 0 to mean a throw.
    struct Case { std::string format; std::string token; size_t length; };  // length 0: throws
    // The widths are chosen to land on the limit of 1048576 bytes: 999999 + 48577 reaches it
    // exactly, and 48578 passes it by one. With 48576 there is one byte left, enough for a single
    // literal or escaped brace. The limit counts bytes while widths count UTF-16 units, so an é
    // takes two bytes off the remaining room: 2 + 999999 + 48575 fits.
    const std::vector<Case> cases = {
        {"{0,999999}{0,48577}", "x", limit},        // alignment to exactly the limit
        {"{0,999999}{0,48578}", "x", 0},
        {"{0,-999999}{0,-48578}", "x", 0},
        {"{0,999999}{0,48576}!", "x", limit},
        {"{0,999999}{0,48576}!!", "x", 0},
        {"{0,999999}{0,48576}{{", "x", limit},      // an escaped brace is one byte
        {"{0,999999}{0,48576}}}}}", "x", 0},
        {big, "", limit},                           // literal text
        {big + "b", "", 0},
        {"{0}", big, limit},                        // a long argument
        {"{0}!", big, 0},
        {"{0,5}", big, limit},                      // a width the argument already fills
        {"\xC3\xA9{0,999999}{0,48575}", "x", limit},  // "é" is two bytes though one unit
        {"\xC3\xA9{0,999999}{0,48576}", "x", 0},
    };
    for (const Case& c : cases) {
        // Some formats are a megabyte long, so the trace shows only their beginning.
        SCOPED_TRACE(c.format.substr(0, 40));
        if (c.length == 0) {
            EXPECT_THROW(Format(c.format, c.token), FormatError);
        } else {
            // Comparing sizes instead of texts keeps a failure message from printing megabytes.
            EXPECT_EQ(Format(c.format, c.token).size(), c.length);
        }
    }
}

// The limit must be checked before padding is written. The first item fits with 999999 bytes, and
// the second would bring the total to 1999998, so formatting has to give up there and not after
// all 1000 items.
TEST(Format, GigabyteOfAlignmentFailsWithoutBuildingIt) {
    std::string format;
    for (int i = 0; i < 1000; ++i) format += "{0,999999}";  // 10 KB asking for about 1 GB
    try {
        Format(format, 1);
        // FAIL records a failure and returns from the test; it throws nothing, so the handler
        // below does not swallow it.
        FAIL() << "no FormatError";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "Formatted text would pass the limit of 1048576 bytes");
    }
}

// A number of one of the kinds the formatter tells apart.
struct Number {
    char kind;  // 'F' float, 'D' double, 'I' int32, 'L' int64
    double real = 0.0;
    int64_t integer = 0;
};
// Widening a finite float to double loses nothing, so Print can narrow it back to the same value.
// The four short helpers keep the rows of the table readable.
Number F(float v) { return {'F', v, 0}; }
Number D(double v) { return {'D', v, 0}; }
Number I(int32_t v) { return {'I', 0.0, v}; }
Number L(int64_t v) { return {'L', 0.0, v}; }

// Restores the original type before calling Format, because the type changes the text: 0.15f *
// 100.0f prints as 15 when it is a float and as 15.0000009536743 once widened to double.
std::string Print(const char* format, const Number& n) {
    switch (n.kind) {
        case 'F': return Format(format, static_cast<float>(n.real));
        case 'D': return Format(format, n.real);
        case 'I': return Format(format, static_cast<int32_t>(n.integer));
        // The remaining kind is the 64-bit integer, which is stored in that type already and needs
        // no cast.
        default: return Format(format, n.integer);
    }
}

using FL = std::numeric_limits<float>;
using DL = std::numeric_limits<double>;
// A null pointer marks such rows because an empty string is a valid result: zero formatted with
// {0:#} prints nothing.
constexpr const char* kError = nullptr;  // the format is refused with FormatError

// One value, the format applied to it and the text it must give. The cases that matter most are
// those where rounding, type or sign changes the outcome.
struct MonoRow {
    // Plain and fixed forms first round to 7 significant digits for a float and 15 for a double,
    // and the requested precision is then applied to that result. So 123456.789f becomes 123456.8
    // and prints as 123456.80 under F2. Likewise 0.12499999999999999 becomes 0.125 and then 0.13
    // under G2, where rounding once would give 0.12.
    Number value;
    // The plain form changes to an exponent when the number outgrows its digits or gets small: as
    // doubles, 1e14 is written out and 1e15 prints as 1E+15, while 0.0001 stays plain and 0.00001
    // prints as 1E-05. In custom formats a section can be chosen by the rounded value, so -0.0001
    // under {0:0;(0);zero} prints the zero section and not (0).
    const char* format;
    // Texts are UTF-8 bytes. Where a digit follows an escaped byte, the literal is split in two,
    // since a hex escape would otherwise take the digit in as part of its value.
    const char* expected;
};

// Expected texts as Mono 6.8 (Debian 12's mono-runtime) printed them with string.Format and the
// invariant culture, for values of the same bits. Rows marked "ours" keep a rule of our own.
const MonoRow kMonoRows[] = {
    // plain {0} of floats: what the game's HUD and cards print
    {F(0.15f * 100.0f), "{0}", "15"},
    {F(0.35f * 100.0f), "{0}", "35"},
    {F(0.07f * 100.0f), "{0}", "7"},
    {F(0.1f + 0.2f), "{0}", "0.3"},
    {F(1.1f * 3.0f), "{0}", "3.3"},
    {F(0.1f), "{0}", "0.1"},
    {F(12.5f), "{0}", "12.5"},
    {F(1.5f), "{0}", "1.5"},
    {F(100.0f), "{0}", "100"},
    {F(1.0f / 3.0f), "{0}", "0.3333333"},
    {F(2.0f / 3.0f), "{0}", "0.6666667"},
    {F(1234.5678f), "{0}", "1234.568"},
    {F(1234567.0f), "{0}", "1234567"},
    {F(9999999.0f), "{0}", "9999999"},
    {F(12345678.0f), "{0}", "1.234568E+07"},
    {F(16777216.0f), "{0}", "1.677722E+07"},
    {F(1e8f), "{0}", "1E+08"},
    {F(1e9f), "{0}", "1E+09"},
    {F(0.0001f), "{0}", "0.0001"},
    {F(0.00001f), "{0}", "1E-05"},
    {F(1.5e-5f), "{0}", "1.5E-05"},
    {F(0.99999994f), "{0}", "0.9999999"},
    {F(9.9999999f), "{0}", "10"},
    {F(-2.5f), "{0}", "-2.5"},
    {F(0.0f), "{0}", "0"},
    {F(-0.0f), "{0}", "0"},
    {F(FL::max()), "{0}", "3.402823E+38"},
    {F(-FL::max()), "{0}", "-3.402823E+38"},
    {F(FL::min()), "{0}", "1.175494E-38"},
    {F(FL::denorm_min()), "{0}", "1.401298E-45"},
    {F(FL::epsilon()), "{0}", "1.192093E-07"},
    {F(FL::quiet_NaN()), "{0}", "NaN"},
    {F(FL::infinity()), "{0}", "Infinity"},
    {F(-FL::infinity()), "{0}", "-Infinity"},
    {F(10.1f + 4.9f), "Power: {0}", "Power: 15"},
    {F(0.25f * 100.0f), "Heal {0}%", "Heal 25%"},
    {F(0.3f * 100.0f), "Bonus Attack: {0}%", "Bonus Attack: 30%"},
    {F(0.15f * 100.0f), "{0,8}|", "      15|"},
    {F(0.15f * 100.0f), "{0:G}", "15"},
    {F(0.00001f), "{0:g}", "1e-05"},
    {F(1234.5678f), "{0:G3}", "1.23E+03"},
    {F(1.0f / 3.0f), "{0:G7}", "0.3333333"},
    {F(0.1f), "{0:G9}", "0.100000001"},
    {F(0.15f * 100.0f), "{0:G9}", "15.000001"},
    {F(0.1f), "{0:G0}", "0.1"},
    {F(0.15f * 100.0f), "{0:R}", "15.000001"},
    {F(0.1f), "{0:R}", "0.1"},
    {F(1.0f / 3.0f), "{0:R}", "0.33333334"},  // ours: Mono "0.333333343"; R keeps the fewest digits that read back
    {F(16777216.0f), "{0:R}", "16777216"},
    {F(-0.0f), "{0:R}", "-0"},  // ours: Mono "0", which reads back as +0
    // plain {0} of doubles
    {D(0.1 + 0.2), "{0}", "0.3"},
    {D(0.1 * 3.0), "{0}", "0.3"},
    {D(100.0 * 1.1), "{0}", "110"},
    {D(1.1 * 1.1), "{0}", "1.21"},
    {D(1.0 / 3.0), "{0}", "0.333333333333333"},
    {D(2.0 / 3.0), "{0}", "0.666666666666667"},
    {D(static_cast<double>(0.15f * 100.0f)), "{0}", "15.0000009536743"},
    {D(static_cast<double>(0.1f)), "{0}", "0.100000001490116"},
    {D(5.0), "{0}", "5"},
    {D(-2.5), "{0}", "-2.5"},
    {D(0.0), "{0}", "0"},
    {D(-0.0), "{0}", "0"},
    {D(1e14), "{0}", "100000000000000"},
    {D(123456789012345.0), "{0}", "123456789012345"},
    {D(1e15), "{0}", "1E+15"},
    {D(1234567890123456.0), "{0}", "1.23456789012346E+15"},
    {D(1e16), "{0}", "1E+16"},
    {D(1e17), "{0}", "1E+17"},
    {D(4294967296.0), "{0}", "4294967296"},
    {D(1.5e-5), "{0}", "1.5E-05"},
    {D(0.0001), "{0}", "0.0001"},
    {D(0.00001), "{0}", "1E-05"},
    {D(1e-7), "{0}", "1E-07"},
    {D(0.99999999999999989), "{0}", "1"},
    {D(DL::max()), "{0}", "1.79769313486232E+308"},
    {D(-DL::max()), "{0}", "-1.79769313486232E+308"},
    {D(DL::min()), "{0}", "2.2250738585072E-308"},
    {D(DL::denorm_min()), "{0}", "4.94065645841247E-324"},
    {D(DL::epsilon()), "{0}", "2.22044604925031E-16"},
    {D(DL::quiet_NaN()), "{0}", "NaN"},
    {D(DL::infinity()), "{0}", "Infinity"},
    {D(-DL::infinity()), "{0}", "-Infinity"},
    {D(0.1 + 0.2), "{0:G}", "0.3"},
    {D(1.5e-5), "{0:g}", "1.5e-05"},
    {D(1234.5678), "{0:G3}", "1.23E+03"},
    {D(0.0001234), "{0:G2}", "0.00012"},
    {D(123456.0), "{0:G5}", "1.2346E+05"},
    {D(2.55555), "{0:G4}", "2.556"},
    {D(0.05), "{0:G1}", "0.05"},
    {D(0.1 + 0.2), "{0:G15}", "0.3"},
    {D(0.1 + 0.2), "{0:G16}", "0.3"},
    {D(0.1), "{0:G17}", "0.10000000000000001"},
    {D(0.1 + 0.2), "{0:G17}", "0.30000000000000004"},
    {D(0.1 + 0.2), "{0:R}", "0.30000000000000004"},
    {D(1.0 / 3.0), "{0:R}", "0.3333333333333333"},  // ours: Mono "0.33333333333333331"; fewest digits
    {D(0.1), "{0:R}", "0.1"},
    {D(1e17), "{0:R}", "1E+17"},
    {D(1e15), "{0:R}", "1E+15"},
    {D(-0.0), "{0:R}", "-0"},  // ours: Mono "0", which reads back as +0
    {D(DL::max()), "{0:R}", "1.7976931348623157E+308"},
    {D(DL::denorm_min()), "{0:R}", "5E-324"},  // ours: Mono "4.94065645841247E-324"; fewest digits
    {D(1e17), "{0:r}", "1E+17"},
    {F(1e-5f), "{0:r}", "1E-05"},
    // rounding: the 7 or 15 digits are rounded first, ties away from zero
    {D(0.12499999999999999), "{0:G2}", "0.13"},
    {D(0.12499999999999999), "{0:E1}", "1.3E-001"},
    {F(123456.789f), "{0:F2}", "123456.80"},
    {D(1234567890123.456), "{0:F2}", "1234567890123.46"},
    {D(12345678901234.56), "{0:F2}", "12345678901234.60"},
    {F(1234567.8f), "{0:N0}", "1,234,568"},
    {F(1234565.5f), "{0:0.##}", "1234566"},
    {D(1234567890123445.0), "{0}", "1.23456789012345E+15"},
    {F(12345665.0f), "{0}", "1.234567E+07"},
    // custom formats the game's texts use
    {D(12.0), "{0:0.##}", "12"},
    {D(1.5), "{0:0.#}", "1.5"},
    {D(-1.006), "{0:0.##}", "-1.01"},
    {F(12.345f), "{0:0.##}", "12.35"},
    {F(1.005f), "{0:0.##}", "1.01"},
    {F(2.675f), "{0:0.##}", "2.68"},
    {F(0.15f * 100.0f), "{0:0.##}", "15"},
    {F(99.999f), "{0:0.##}", "100"},
    {F(1.5f), "{0:0.##}", "1.5"},
    {F(-0.001f), "{0:0.##}", "0"},
    {F(-1.006f), "{0:0.##}", "-1.01"},
    {F(0.0f), "{0:0.##}", "0"},
    {F(-0.0f), "{0:0.##}", "0"},
    {F(FL::max()), "{0:0.##}", "340282300000000000000000000000000000000"},
    {F(FL::denorm_min()), "{0:0.##}", "0"},
    {D(12.345), "{0:0.##}", "12.35"},
    {D(1.005), "{0:0.##}", "1.01"},
    {D(999.999999999), "{0:0.##}", "1000"},
    {D(1000.0), "{0:0.##}", "1000"},
    {D(-0.001), "{0:0.##}", "0"},
    {F(1.25f), "{0:0.#}", "1.3"},
    {F(1.35f), "{0:0.#}", "1.4"},
    {F(0.05f), "{0:0.#}", "0.1"},
    {D(0.25), "{0:0.#}", "0.3"},
    {D(0.05), "{0:0.#}", "0.1"},
    {D(0.5), "{0:0}", "1"},
    {D(1.5), "{0:0}", "2"},
    {D(2.5), "{0:0}", "3"},
    {D(-0.5), "{0:0}", "-1"},
    {D(-2.5), "{0:0}", "-3"},
    {F(7.0f), "{0:00}", "07"},
    {F(5.5f), "{0:00}", "06"},
    {D(0.5), "{0:00.00}", "00.50"},
    {D(1234567.0), "{0:#,0}", "1,234,567"},
    {F(1234567.0f), "{0:#,0}", "1,234,567"},
    {D(1234567.891), "{0:#,0.00}", "1,234,567.89"},
    {D(1234567.0), "{0:#,0,}", "1,235"},
    {D(0.0), "{0:#}", ""},
    {D(0.001), "{0:#.##}", ""},
    {D(0.256), "{0:0%}", "26%"},
    {F(0.15f), "{0:0.0%}", "15.0%"},
    {D(0.256), "{0:0\xE2\x80\xB0}", "256\xE2\x80\xB0"},
    {D(0.0125), "{0:0.0\xE2\x80\xB0}", "12.5\xE2\x80\xB0"},
    {F(0.15f), "{0:0\xE2\x80\xB0}", "150\xE2\x80\xB0"},
    {D(12345.0), "{0:0.00E+00}", "1.23E+04"},
    {D(0.000123), "{0:0.0e0}", "1.2e-4"},
    {D(0.0), "{0:0.00E+00}", "0.00E+00"},
    {D(-3.0), "{0:0;(0);zero}", "(3)"},
    {D(0.0), "{0:0;(0);zero}", "zero"},
    {D(-0.0001), "{0:0;(0);zero}", "zero"},
    {D(5.0), "{0:0' s'}", "5 s"},
    {D(5.0), "{0:\\#0}", "#5"},
    {F(0.1f), "{0:0.#########}", "0.1"},
    {D(static_cast<double>(0.1f)), "{0:0.#########}", "0.100000001"},
    {D(0.1), "{0:0.####################}", "0.1"},
    {D(DL::quiet_NaN()), "{0:0.##}", "NaN"},
    {D(-DL::infinity()), "{0:0.##}", "-Infinity"},
    // standard formats with a precision
    {D(1.005), "{0:F2}", "1.01"},
    {D(2.675), "{0:F2}", "2.68"},
    {D(0.125), "{0:F2}", "0.13"},
    {D(1.115), "{0:F2}", "1.12"},
    {F(1.005f), "{0:F2}", "1.01"},
    {F(0.15f * 100.0f), "{0:F2}", "15.00"},
    {F(0.25f), "{0:F1}", "0.3"},
    {D(0.05), "{0:F1}", "0.1"},
    {D(0.15), "{0:F1}", "0.2"},
    {D(0.35), "{0:F1}", "0.4"},
    {D(0.5), "{0:F0}", "1"},
    {D(1.5), "{0:F0}", "2"},
    {D(2.5), "{0:F0}", "3"},
    {D(-2.5), "{0:F0}", "-3"},
    {D(3.14159), "{0:F0}", "3"},
    {F(89.5f), "{0:F0}", "90"},
    {D(-0.0), "{0:F0}", "0"},
    {D(-0.001), "{0:F2}", "0.00"},
    {D(0.0), "{0:F2}", "0.00"},
    {D(1.0 / 3.0), "{0:F}", "0.33"},
    {D(1e20), "{0:F2}", "100000000000000000000.00"},
    {D(123456789.123456789), "{0:F2}", "123456789.12"},
    {D(0.1), "{0:F20}", "0.10000000000000000000"},
    {F(0.1f), "{0:F10}", "0.1000000000"},
    {F(FL::max()), "{0:F3}", "340282300000000000000000000000000000000.000"},
    {D(DL::denorm_min()), "{0:F2}", "0.00"},
    {D(DL::quiet_NaN()), "{0:F2}", "NaN"},
    {F(FL::infinity()), "{0:F2}", "Infinity"},
    {D(1234567.891), "{0:N0}", "1,234,568"},
    {D(-1234567.5), "{0:N0}", "-1,234,568"},
    {D(1234.5), "{0:N}", "1,234.50"},
    {D(-1234.565), "{0:N2}", "-1,234.57"},
    {D(0.05), "{0:N1}", "0.1"},
    {D(1e15), "{0:N}", "1,000,000,000,000,000.00"},
    {F(1234567.0f), "{0:N0}", "1,234,567"},
    {F(0.15f * 100.0f), "{0:N2}", "15.00"},
    {D(0.256), "{0:P}", "25.60 %"},
    {D(0.256), "{0:P0}", "26 %"},
    {D(0.2555), "{0:P1}", "25.6 %"},
    {D(0.256), "{0:P1}", "25.6 %"},
    {F(0.15f), "{0:P}", "15.00 %"},
    {F(0.005f), "{0:P0}", "1 %"},
    {D(1.0 / 3.0), "{0:P2}", "33.33 %"},
    {D(-0.0), "{0:P}", "0.00 %"},
    {D(1234.5), "{0:C}", "\xC2\xA4" "1,234.50"},
    {D(-5.5), "{0:C0}", "(\xC2\xA4" "6)"},
    {F(0.15f * 100.0f), "{0:C2}", "\xC2\xA4" "15.00"},
    {D(1234.5678), "{0:E}", "1.234568E+003"},
    {D(1234.5678), "{0:E2}", "1.23E+003"},
    {D(0.000123456), "{0:e3}", "1.235e-004"},
    {D(5.5), "{0:E0}", "6E+000"},
    {D(0.0), "{0:E}", "0.000000E+000"},
    {D(-0.0), "{0:E}", "0.000000E+000"},
    {D(0.1), "{0:E14}", "1.00000000000000E-001"},
    {D(0.1), "{0:E16}", "1.0000000000000001E-001"},
    {F(0.15f * 100.0f), "{0:E}", "1.500000E+001"},
    {F(0.1f), "{0:E8}", "1.00000001E-001"},
    {D(DL::max()), "{0:E2}", "1.80E+308"},
    {D(DL::denorm_min()), "{0:E3}", "4.941E-324"},
    {D(1.5), "{0:D}", kError},
    {D(1.5), "{0:X}", kError},
    {D(1.5), "{0:K}", kError},
    {D(3.14159), "{0,10:F2}|", "      3.14|"},
    {D(1234.56), "{0,-10:N1}|", "1,234.6   |"},
    {D(0.1 + 0.2), "{0:}", "0.3"},
    {D(1.5), "{0:0{{}", kError},  // ours: Mono "2{"; a brace inside an item's format is malformed
    // integers
    {I(0), "{0:D1}", "0"},
    {I(45), "{0:D1}", "45"},
    {I(-5), "{0:D3}", "-005"},
    {I(7), "{0:00}", "07"},
    {I(123), "{0:00}", "123"},
    {I(1234567), "{0:N0}", "1,234,567"},
    {I(-1234), "{0:#,0}", "-1,234"},
    {I(0), "{0:#,0}", "0"},
    {I(255), "{0:X}", "FF"},
    {I(-1), "{0:x8}", "ffffffff"},
    {I(5), "{0:G}", "5"},
    {I(12345), "{0:G2}", "1.2E+04"},
    {I(7), "{0:F2}", "7.00"},
    {I(12345), "{0:E2}", "1.23E+004"},
    {I(1), "{0:P0}", "100 %"},
    {I(-3), "{0:C}", "(\xC2\xA4" "3.00)"},
    {I(12), "{0:0.##}", "12"},
    {I(5), "{0:0\xE2\x80\xB0}", "5000\xE2\x80\xB0"},
    {I(1234), "{0:0.00E+0}", "1.23E+3"},
    {I(5), "{0:R}", kError},
    {I(-5), "{0:r}", kError},
    {I(-2147483647 - 1), "{0}", "-2147483648"},
    {L(9223372036854775807LL), "{0:N0}", "9,223,372,036,854,775,807"},
    {L(5LL), "{0:R}", kError},
    {L(-1LL), "{0:x}", "ffffffffffffffff"},
    {L(-1234567LL), "{0:G3}", "-1.23E+06"},
};

// Runs each row of the table through Print and compares the exact text, including the sign of
// zero: -0.0 prints as 0 in the plain form but as -0 under R.
TEST(Format, NumbersPrintAsMonoPrintedThem) {
    for (const MonoRow& row : kMonoRows) {
        // Many rows share a format, so the trace also gives the row's index, taken as the distance
        // from the start of the table.
        SCOPED_TRACE(testing::Message() << "row " << &row - kMonoRows << ": " << row.format);
        // This compares pointers and not texts, which is right for a null marker. It has to come
        // first, as a null expected text cannot be compared as a string.
        if (row.expected == kError) {
            EXPECT_THROW(Print(row.format, row.value), FormatError);
        } else {
            EXPECT_EQ(Print(row.format, row.value), row.expected);
        }
    }
}

// The R form promises that reading the text gives the identical number. Random bit patterns reach
// sizes that chosen examples would miss, from subnormal values up to huge ones.
TEST(Format, RoundTripFormReadsBackToTheSameBits) {
    // A fixed seed makes each run draw the same patterns, so a failure can be repeated.
    std::mt19937_64 random(20240301);
    for (int i = 0; i < 4000; ++i) {
        const uint64_t bits = random();
        const double d = std::bit_cast<double>(bits);
        // The float uses the low 32 bits of the same draw, so one random number serves both types.
        const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
        // Infinities and NaN print as words, and a NaN has many bit patterns that share one text,
        // so they are left out.
        if (std::isfinite(d)) {
            const std::string text = engine::ToText(d, "R");
            // Bits are compared because +0 and -0 are equal as numbers. A lost minus sign would go
            // unnoticed in a plain comparison.
            EXPECT_EQ(std::bit_cast<uint64_t>(std::strtod(text.c_str(), nullptr)), bits) << text;
        }
        if (std::isfinite(f)) {
            const std::string text = engine::ToText(f, "R");
            // Parsed directly as a float. Going through double and then narrowing would round
            // twice and could end on a neighbouring value.
            EXPECT_EQ(std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr)), static_cast<uint32_t>(bits)) << text;
        }
    }
}

// Mono read a precision over 99 as a custom format ("F100" printed "F102"); here every standard
// format takes up to 100 digits and refuses more, so that no text can ask for unbounded work.
TEST(Format, PrecisionIsCappedAtAHundredDigits) {
    // Used to build the long texts: 1.5 with 100 decimals is 1.5 followed by 99 zeros.
    const std::string z99(99, '0');
    // A format letter, a value it accepts and the text expected at precision 100.
    struct Cap {
        char letter;
        Number value;
        std::string atCap;
    };
    // Precision means different things per letter. C, E, F, N and P pad to 100 decimals, so 0.5
    // under P gives 50.0, 99 more zeros and the percent sign. D and X pad to 100 digits in total,
    // so 255 under X is 98 zeros and FF. G treats it as a maximum and R prints its shortest form,
    // so both leave 1.5 as it is.
    const Cap caps[] = {
        {'C', D(1.5), "\xC2\xA4" "1.5" + z99},
        {'D', I(5), z99 + "5"},
        {'E', D(1.5), "1.5" + z99 + "E+000"},
        {'F', D(1.5), "1.5" + z99},
        {'G', D(1.5), "1.5"},
        {'N', D(1234.5), "1,234.5" + z99},
        {'P', D(0.5), "50.0" + z99 + " %"},
        {'R', D(1.5), "1.5"},
        {'X', I(255), z99.substr(1) + "FF"},
    };
    for (const Cap& c : caps) {
        const std::string letter(1, c.letter);
        // The assembled format, such as {0:F100}, is a temporary that lives until the end of the
        // statement, long enough for Print to use its characters.
        EXPECT_EQ(Print(("{0:" + letter + "100}").c_str(), c.value), c.atCap) << letter;
        // 101 is the first refused value and pins the boundary from above; the very large one
        // below must be refused just the same, without any digits being produced for it.
        EXPECT_THROW(Print(("{0:" + letter + "101}").c_str(), c.value), FormatError) << letter;
        EXPECT_THROW(Print(("{0:" + letter + "999999999}").c_str(), c.value), FormatError) << letter;
    }
}

TEST(Format, AnOverlongPrecisionIsReportedAndTheLineKeptAsWritten) {
    try {
        // The error sits in the second item, so it is thrown after the first has already been
        // handled. The caller gets the exception and no partial text.
        Format("{0}: {1:F999999999}", "Gold", 2.5);
        ADD_FAILURE() << "no FormatError";
    } catch (const FormatError& e) {
        // The message gives the number, the limit and the format as written, which is enough to
        // find the faulty text.
        EXPECT_STREQ(e.what(), "Numeric format precision 999999999 is over the limit of 100: \"F999999999\"");
    }
    // The capture has to exist before the call below, so that both entries land in it. Logging
    // must not throw: the line is kept with its item unreplaced, and the format error is reported
    // as a separate entry.
    LogCapture log;
    engine::Log::Info("Reward {0:E101}", 1.5);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Reward {0:E101}"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Log format error: Numeric format precision 101 is over the limit of 100: \"E101\""});
}

TEST(Format, IntegerFormats) {
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    // The format works for 64-bit arguments just as for the 32-bit ones around it.
    EXPECT_EQ(Format("{0:#,0}", int64_t{999999999}), "999,999,999");
    EXPECT_EQ(Format("{0:#,0}", 0), "0");
    // The group separator counts digits alone, so the minus sign is neither grouped nor followed
    // by a comma.
    EXPECT_EQ(Format("{0:#,0}", -1234), "-1,234");
    EXPECT_EQ(Format("{0:D1}", 0), "0");
    // The precision of D counts digits without the sign, which makes this four characters long.
    EXPECT_EQ(Format("{0:D3}", -5), "-005");
    // The largest unsigned value does not fit a signed 64-bit integer; passing it through one
    // would print -1.
    EXPECT_EQ(Format("{0:D}", uint64_t{18446744073709551615u}), "18446744073709551615");
    // The smallest value has no positive counterpart in its own type, so simply negating it to
    // print the digits would overflow.
    EXPECT_EQ(Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Format("{0:F2}", 7), "7.00");
    EXPECT_EQ(Format("{0:X}", 255), "FF");
    // The case of the letter sets the case of the digits, and the precision pads with zeros.
    EXPECT_EQ(Format("{0:x4}", 255), "00ff");
    // Negative values print as two's complement in the width of their own type: an int8_t of -1
    // gives two digits, while a 32-bit -1 gives eight.
    EXPECT_EQ(Format("{0:X}", int8_t{-1}), "FF");
    EXPECT_EQ(Format("{0:00}", 7), "07");
    EXPECT_EQ(Format("{0:0.##}", 12), "12");
}

// An enum with no text of its own, and below it a type that supplies one through ToString.
enum class Kind { A = 3 };
struct Named {
    std::string ToString() const { return "named"; }
};

TEST(Format, OtherTypesUseTheirText) {
    // The class prints what its ToString returns and the enum prints its underlying number, not
    // the name of the enumerator.
    EXPECT_EQ(Format("{0} {1}", Named{}, Kind::A), "named 3");
    // ToText takes the bare numeric format, without the braces and index of a composite item.
    EXPECT_EQ(engine::ToText(1234567, "N0"), "1,234,567");
}

}  // namespace
