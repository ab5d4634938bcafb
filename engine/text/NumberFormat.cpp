// Invariant-culture numeric formatting with the rules of the Mono runtime the game's texts were
// written for: a value becomes a decimal digit buffer (digits without leading or trailing zeros,
// and the position of the decimal point) - a float's 7 significant digits, a double's 15 - which
// is rounded half away from zero and laid out by a standard or custom format. Only "R" prints the
// shortest digits that read back.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/text/Format.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

// value = 0.d1d2d3... x 10^scale
struct Digits {
    // ASCII digits, most significant first; empty means zero. 1234.5 is "12345" with scale 4, and
    // 0.05 is "5" with scale -1.
    std::string d;
    int scale = 0;
    bool negative = false;
};

// Restores the buffer's invariant after each change. Dropping trailing zeros leaves scale alone,
// since it counts from the first digit; leading zeros must already be gone.
void Trim(Digits& n) {
    size_t end = n.d.find_last_not_of('0');
    n.d.resize(end == std::string::npos ? 0 : end + 1);
    if (n.d.empty()) {
        n.scale = 0;
        n.negative = false;  // what rounds to zero prints without a sign
    }
}

Digits FromInteger(uint64_t magnitude, bool negative) {
    Digits n;
    n.negative = negative;
    if (magnitude != 0) {
        n.d = std::to_string(magnitude);
        // Taken before Trim: 1200 has scale 4 and keeps it when its digits shrink to "12".
        n.scale = static_cast<int>(n.d.size());
    }
    Trim(n);
    return n;
}

// Parses "d.ddde[+-]x" as printed by printf or to_chars.
Digits FromScientific(const char* text, bool negative) {
    Digits n;
    n.negative = negative;
    const char* p = text;
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9') n.d += *p;
        ++p;
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    size_t lead = n.d.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.d.clear();
    } else {
        n.d.erase(0, lead);
        // Each leading zero removed moves the first digit one place to the right, so the exponent
        // drops with it.
        exponent -= static_cast<int>(lead);
    }
    // The text has one digit before the point and Digits has none, hence the 1: "1.5e3" becomes
    // "15" with scale 4.
    n.scale = exponent + 1;
    Trim(n);
    return n;
}

// The shortest digits that read back as the same double (or float).
Digits Shortest(double v, bool isFloat) {
    // A float is narrowed back before printing; otherwise 0.1f would show the extra digits of its
    // double value instead of just "1".
    char buf[64];
    std::to_chars_result r = isFloat
        ? std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<float>(v)), std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    *r.ptr = '\0';
    return FromScientific(buf, std::signbit(v));
}

// Keeps `pos` digits, rounding half away from zero on the next one.
void Round(Digits& n, int pos) {
    // A negative position means the first digit lies at least two places beyond the last one kept,
    // so the value rounds to zero: 0.06 to no decimals gives pos -1.
    if (pos < 0) {
        n.d.clear();
    } else if (static_cast<size_t>(pos) < n.d.size()) {
        bool up = n.d[pos] >= '5';
        n.d.resize(pos);
        if (up) {
            // Carries through trailing nines. 9.996 at two decimals keeps "999", which turns to
            // "000"; a leading '1' is then inserted and scale goes from 1 to 2, giving 10.00.
            int i = pos - 1;
            while (i >= 0 && n.d[i] == '9') n.d[i--] = '0';
            if (i < 0) {
                n.d.insert(n.d.begin(), '1');
                // At least one digit must survive: 0.6 to no decimals has pos 0, and the carried
                // '1' is the whole result.
                n.d.resize(std::max(pos, 1));
                ++n.scale;
            } else {
                ++n.d[i];
            }
        }
    }
    Trim(n);
}

// The value to `significant` digits, rounded half away from zero from its exact value.
// to_chars rounds its last place correctly (half to even), so with kGuardDigits more places only
// a tail of one "5" can hide the side of the tie the exact value is on; then the whole expansion
// decides (a double has at most 767 significant digits).
Digits Significant(double v, int significant) {
    constexpr int kGuardDigits = 3;
    constexpr int kAllDigits = 780;
    char buf[64];
    const double a = std::fabs(v);
    std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, significant + kGuardDigits - 1);
    *r.ptr = '\0';
    Digits n = FromScientific(buf, std::signbit(v));
    // Trim has removed trailing zeros, so one extra digit '5' means the guard digits read 500. For
    // 7 digits, 0.12345675 lands here, and its binary value may lie just below or above the tie.
    if (n.d.size() == static_cast<size_t>(significant) + 1 && n.d.back() == '5') {
        // Holds 780 digits plus point, exponent and terminator; one buffer per thread keeps it off
        // the stack without sharing.
        static thread_local char exact[kAllDigits + 16];
        r = std::to_chars(exact, exact + sizeof exact - 1, a, std::chars_format::scientific, kAllDigits - 1);
        *r.ptr = '\0';
        n = FromScientific(exact, std::signbit(v));
    }
    Round(n, significant);
    return n;
}

// Places outside the stored digits read as zero, on both sides. AppendFixed relies on this for
// 0.05: scale -1 makes the first decimal index -1, which gives '0', and the next gives '5'.
char DigitAt(const Digits& n, int i) {
    return i >= 0 && static_cast<size_t>(i) < n.d.size() ? n.d[i] : '0';
}

// Integer part with optional "," groups of three, then `decimals` fraction digits.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool group) {
    if (n.scale <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < n.scale; ++i) {
            // A comma goes where the digits still to come are a multiple of three: with 7 integer
            // digits, before i = 1 and i = 4.
            if (group && i > 0 && (n.scale - i) % 3 == 0) out += ',';
            out += DigitAt(n, i);
        }
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += DigitAt(n, n.scale + i);
    }
}

// minDigits pads the exponent with zeros and never cuts it: exponent 5 with minDigits 3 and
// plusSign gives "E+005".
void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out += letter;
    if (exponent < 0) out += '-';
    else if (plusSign) out += '+';
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(e.size()) < minDigits) out.append(minDigits - e.size(), '0');
    out += e;
}

// d.ddd followed by the exponent
void AppendScientific(std::string& out, const Digits& n, int fractionDigits, bool trimmed, char letter,
                      int minExpDigits) {
    out += DigitAt(n, 0);
    // Trimmed output writes just the stored digits and ignores fractionDigits; otherwise missing
    // places are filled with zeros.
    int frac = trimmed ? std::max(0, static_cast<int>(n.d.size()) - 1) : fractionDigits;
    if (frac > 0) {
        out += '.';
        for (int i = 1; i <= frac; ++i) out += DigitAt(n, i);
    }
    // One digit stands before the point, so the exponent is scale - 1. Zero has scale 0 and would
    // show -1, so it is handled apart.
    AppendExponent(out, n.d.empty() ? 0 : n.scale - 1, letter, minExpDigits, true);
}

// The "G" layout: fixed unless the exponent is out of reach of `maxDigits`.
void AppendGeneral(std::string& out, const Digits& n, int maxDigits, char letter) {
    // With maxDigits 7, a scale of 8 goes scientific. On the small side 0.0001 (scale -3) stays
    // fixed, and 0.00001 (scale -4) prints as 1E-05.
    bool scientific = !n.d.empty() && (n.scale > maxDigits || n.scale < -3);
    if (scientific) {
        AppendScientific(out, n, 0, true, letter, 2);
        return;
    }
    // With a negative scale this counts the zeros after the point too: 0.05 gives 1 + 1 = 2
    // places.
    int frac = std::max(0, static_cast<int>(n.d.size()) - n.scale);
    if (n.scale <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < n.scale; ++i) out += DigitAt(n, i);
    }
    if (frac > 0) {
        out += '.';
        for (int i = 0; i < frac; ++i) out += DigitAt(n, n.scale + i);
    }
}

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kFloatMaxDigits = 9;   // enough to read back any float
constexpr int kDoubleMaxDigits = 17;

struct Standard {
    // Stays 0 for an empty format, which FormatNumber lays out as "G".
    char letter = 0;
    int precision = -1;  // -1: not given
};

// A standard format's precision beyond this is refused: translated texts are format strings,
// and "F999999999" would otherwise ask for a billion digits.
constexpr int kMaxPrecision = 100;

[[noreturn]] void BadNumericFormat(std::string_view f) {
    throw FormatError("Invalid numeric format: \"" + std::string(f) + "\"");
}

// A standard format is one letter and up to nine digits; anything else is custom.
bool ParseStandard(std::string_view f, Standard& s) {
    if (f.empty()) {
        s.letter = 0;
        return true;
    }
    char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // Nine digits at most keep p within an int before the limit is tested.
    if (f.size() > 10) return false;
    int p = 0;
    for (size_t i = 1; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9') return false;
        p = p * 10 + (f[i] - '0');
    }
    if (p > kMaxPrecision) {
        throw FormatError("Numeric format precision " + std::to_string(p) + " is over the limit of " +
                          std::to_string(kMaxPrecision) + ": \"" + std::string(f) + "\"");
    }
    s.letter = c;
    // "F" and "F0" differ: the first leaves -1 and gets the default of two decimals, the second
    // asks for none.
    s.precision = f.size() > 1 ? p : -1;
    return true;
}

// ---- custom formats ("0.##", "#,0", "00", "0.0%", "0‰", "0.00E+0", "pos;neg;zero") ----

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030: the value times 1,000

// Returns the offset where a section starts, skipping semicolons that are quoted or escaped. A
// missing or empty section yields 0, so the first one is used: in "pos;neg;zero" section 2 starts
// at 8, while in "0;;zero" section 1 falls back to 0.
size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (src < f.size()) {
        char ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {}
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (src < f.size() && f[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Works in two passes over the chosen section. The first counts placeholders and finds the point,
// commas, scaling and exponent, which decide how the digits are rounded. The second walks the same
// characters and writes the text. Both must skip quotes and escapes alike, or placeholders would
// be counted that are never written.
std::string FormatCustom(Digits n, std::string_view f) {
    size_t section = FindSection(f, n.d.empty() ? 2 : n.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool scientific, thousandSeps;
    // Runs a second time only when rounding leaves zero and another section applies. 0.4 with
    // "0;neg;none" rounds to zero and restarts on "none"; the digits are then empty, so the loop
    // ends.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        while (src < f.size() && f[src] != ';') {
            char ch = f[src++];
            switch (ch) {
                case '#': ++digitCount; break;
                case '0':
                    // firstDigit counts the placeholders before the first '0', lastDigit those up
                    // to and including the last. "#0.0#" gives 1 and 3, with decimalPos 2.
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Adjacent commas add up, as each may divide by 1,000. A comma with
                            // digits after the previous one shows that the earlier one stood
                            // inside the number and asks for grouping.
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                // The case label matches only the first byte, so the whole three-byte sequence is
                // compared before scaling.
                case kPerMille[0]:
                    if (f.substr(src - 1, kPerMille.size()) == kPerMille) scaleAdjust += 3;
                    break;
                case '\'':
                case '"':
                    while (src < f.size() && f[src++] != ch) {}
                    break;
                case '\\':
                    if (src < f.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    // An 'E' is an exponent only when a zero follows, directly or after a sign;
                    // otherwise it is literal text.
                    if ((src < f.size() && f[src] == '0') ||
                        (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                        while (++src < f.size() && f[src] == '0') {}
                        scientific = true;
                    }
                    break;
                default: break;
            }
        }
        // Without a point, it is taken to stand after the last placeholder.
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point scale the value instead of grouping it: "0,," has two,
            // so 12345678 drops from scale 8 to 2 and prints "12".
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }
        if (!n.d.empty()) {
            n.scale += scaleAdjust;
            // The number of digits to keep. Fixed layout keeps the integer digits plus one per
            // placeholder after the point: 3.14159 with "0.00" keeps 1 + 3 - 1 = 3. Scientific
            // layout keeps one per placeholder.
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            Round(n, pos);
            if (n.d.empty()) {
                size_t zero = FindSection(f, 2);
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            n.scale = 0;
        }
        break;
    }

    // From here both are positions relative to the point, like digPos: zeros are forced from
    // firstDigit down to just above lastDigit. "#0.0#" gives 1 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // adjust compares integer digits with integer placeholders. 1234 with "0" gives 3 surplus
        // digits; 5 with "000" gives -2, two placeholders to fill before the first digit.
        digPos = std::max(n.scale, decimalPos);
        adjust = n.scale - decimalPos;
    }

    // separator positions, counted in digits left of the point: 3, 6, 9, ...
    std::vector<int> seps;
    if (thousandSeps) {
        for (int g = 3; digPos > g; g += 3) seps.push_back(g);
    }
    // Digits are written from the left, so the separators are used from the largest position down.
    int sepCtr = static_cast<int>(seps.size()) - 1;

    std::string out;
    // A negative section of its own supplies its own sign: -5 prints "-5" with "0" but "(5)" with
    // "0;(0)".
    if (n.negative && section == 0 && !n.d.empty()) out += '-';

    bool decimalWritten = false;
    size_t dig = 0;
    auto nextDigit = [&]() -> char { return dig < n.d.size() ? n.d[dig++] : '\0'; };
    // Must run after a digit is written and before digPos is lowered: the digit at position 4 is
    // followed by the comma at 3.
    auto maybeSep = [&]() {
        if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == seps[sepCtr] + 1) {
            out += ',';
            --sepCtr;
        }
    };
    size_t src = section;
    while (src < f.size() && f[src] != ';') {
        char ch = f[src++];
        // Surplus digits go out at the first placeholder or point, so literals ahead of it stay in
        // front: 1234 with "$0" prints "$1234". Trimmed trailing zeros are put back here.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                char c = nextDigit();
                out += c ? c : '0';
                maybeSep();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                // The placeholder lies ahead of the first stored digit: it writes '0' once a '0'
                // placeholder has been reached and nothing for earlier '#'.
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = nextDigit();
                    // The stored digits have run out, and only places up to the last '0' are
                    // filled: 1.5 prints "1.50" with "0.00" but "1.5" with "0.0#".
                    if (!c) c = digPos > lastDigit ? '0' : '\0';
                }
                if (c) {
                    out += c;
                    maybeSep();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs a fraction behind it, either forced zeros or digits left over: 5
                // with "0.##" prints "5".
                if (lastDigit < 0 || (decimalPos < digitCount && dig < n.d.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%': out += '%'; break;
            case ',': break;
            case '\'':
            case '"':
                while (src < f.size() && f[src] != ch) out += f[src++];
                if (src < f.size()) ++src;
                break;
            case '\\':
                if (src < f.size()) out += f[src++];
                break;
            case 'E':
            case 'e': {
                if (scientific) {
                    bool plus = false;
                    int zeros = 0;
                    if (src < f.size() && f[src] == '0') {
                        ++zeros;
                    } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
                        plus = true;
                    } else if (src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0') {
                    } else {
                        out += ch;
                        break;
                    }
                    while (++src < f.size() && f[src] == '0') ++zeros;
                    zeros = std::min(zeros, 10);
                    // The placeholders before the point take decimalPos digits, and the exponent
                    // covers the rest: 1234.5 with "0.00E+0" has scale 4 and decimalPos 1, so it
                    // prints "1.23E+3".
                    int exponent = n.d.empty() ? 0 : n.scale - decimalPos;
                    AppendExponent(out, exponent, ch, zeros, plus);
                    // Only the first exponent is expanded; a later 'E' is copied with its sign and
                    // zeros.
                    scientific = false;
                } else {
                    out += ch;
                    if (src < f.size() && (f[src] == '+' || f[src] == '-')) out += f[src++];
                    while (src < f.size() && f[src] == '0') out += f[src++];
                }
                break;
            }
            default: out += ch; break;
        }
    }
    return out;
}

std::string Hex(uint64_t bits, int bytes, bool upper, int precision) {
    // Cuts a sign-extended value back to its type's width, so an int8 of -1 prints "FF". Eight
    // bytes skip this, since a shift by 64 is undefined.
    if (bytes < 8) bits &= (uint64_t{1} << (bytes * 8)) - 1;
    char buf[32];
    std::snprintf(buf, sizeof buf, upper ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
    std::string s = buf;
    if (static_cast<int>(s.size()) < precision) s.insert(0, precision - s.size(), '0');
    return s;
}

// The digits a float or double starts from: 7 or 15 significant digits, or 9 or 17 when a "G" or
// "E" precision asks for more than those hold.
int StartDigits(char upper, int precision, bool isFloat) {
    const int plain = isFloat ? kFloatDigits : kDoubleDigits;
    // An "E" precision counts digits after the point, hence the 1: a float with "E6" needs 7
    // digits and "E7" needs 8.
    const bool more = (upper == 'G' && precision > plain) || (upper == 'E' && precision + 1 > plain);
    if (!more) return plain;
    return isFloat ? kFloatMaxDigits : kDoubleMaxDigits;
}

std::string FormatNumber(const FormatArg& a, std::string_view f) {
    const bool isInteger = a.kind == FormatArg::Kind::Signed || a.kind == FormatArg::Kind::Unsigned;
    const bool isFloat = a.kind == FormatArg::Kind::Float;
    const double v = a.d;

    Standard s;
    const bool standard = ParseStandard(f, s);
    // Comes after parsing, so an excessive precision still throws, and before the layout, so any
    // other format gives the same word.
    if (!isInteger && !std::isfinite(v)) {
        if (std::isnan(v)) return "NaN";
        return v < 0 ? "-Infinity" : "Infinity";
    }

    const char upper = static_cast<char>(s.letter >= 'a' ? s.letter - 32 : s.letter);
    auto digits = [&]() {
        if (!isInteger) return Significant(v, StartDigits(upper, s.precision, isFloat));
        if (a.kind == FormatArg::Kind::Unsigned) return FromInteger(a.u, false);
        // Negating as unsigned also works for the lowest int64, whose magnitude does not fit in an
        // int64.
        uint64_t mag = a.i < 0 ? uint64_t{0} - static_cast<uint64_t>(a.i) : static_cast<uint64_t>(a.i);
        return FromInteger(mag, a.i < 0);
    };
    if (!standard) return FormatCustom(digits(), f);

    std::string out;
    switch (upper) {
        case 'R': {
            // the shortest text that reads back, negative zero included; integers have no such form
            if (isInteger) BadNumericFormat(f);
            Digits n = Shortest(v, isFloat);
            // The sign comes from v because Trim clears it for a zero.
            if (std::signbit(v)) out += '-';
            // The shortest form may hold more than 15 digits; raising the limit keeps
            // 1234567890123456 in fixed layout.
            const int maxDigits = std::max(static_cast<int>(n.d.size()), isFloat ? kFloatDigits : kDoubleDigits);
            AppendGeneral(out, n, maxDigits, 'E');
            return out;
        }
        case 0:
        case 'G': {
            Digits n = digits();
            // Covers scale as well as the digit count because trailing zeros are trimmed: 1000 is
            // "1" with scale 4. A plain integer thus never turns scientific.
            int maxDigits = isInteger ? std::max<int>(static_cast<int>(n.d.size()), n.scale)
                                      : StartDigits(upper, s.precision, isFloat);
            // "G0" acts as "G". With "G3", 1234 keeps "123" at scale 4, which is over 3, and
            // prints "1.23E+03".
            if (s.precision > 0) {
                Round(n, s.precision);
                maxDigits = s.precision;
            }
            if (n.negative) out += '-';
            AppendGeneral(out, n, maxDigits, s.letter == 'g' ? 'e' : 'E');
            return out;
        }
        case 'D': {
            if (!isInteger) BadNumericFormat(f);
            Digits n = digits();
            // Uses the untrimmed decimal text; n serves only for the sign. The sign is not counted
            // in the padding: -5 with "D3" prints "-005".
            std::string text = a.kind == FormatArg::Kind::Unsigned ? std::to_string(a.u)
                               : std::to_string(a.i < 0 ? uint64_t{0} - static_cast<uint64_t>(a.i)
                                                         : static_cast<uint64_t>(a.i));
            if (n.negative) out += '-';
            if (static_cast<int>(text.size()) < s.precision) out.append(s.precision - text.size(), '0');
            out += text;
            return out;
        }
        case 'X': {
            if (!isInteger) BadNumericFormat(f);
            uint64_t bits = a.kind == FormatArg::Kind::Unsigned ? a.u : static_cast<uint64_t>(a.i);
            return Hex(bits, a.bytes, s.letter == 'X', s.precision);
        }
        case 'F':
        case 'N':
        case 'P':
        case 'C': {
            int decimals = s.precision >= 0 ? s.precision : 2;
            Digits n = digits();
            // Multiplies by 100 before rounding: 0.256 with "P0" moves to scale 2, rounds to "26"
            // and prints "26 %".
            if (upper == 'P' && !n.d.empty()) n.scale += 2;
            // Rounding comes before the sign is read, because it can clear it: -0.001 with "F2"
            // prints "0.00". Keeping scale + decimals digits covers the whole integer part:
            // 1234.567 with "N2" keeps 6 and prints "1,234.57".
            Round(n, n.scale + decimals);
            bool group = upper != 'F';
            if (upper == 'C') {
                if (n.negative) out += '(';
                out += "\xC2\xA4";  // the invariant currency sign
                AppendFixed(out, n, decimals, true);
                if (n.negative) out += ')';
                return out;
            }
            if (n.negative) out += '-';
            AppendFixed(out, n, decimals, group);
            if (upper == 'P') out += " %";
            return out;
        }
        case 'E': {
            int decimals = s.precision >= 0 ? s.precision : 6;
            Digits n = digits();
            // One more than the decimals, for the digit before the point: 1500 with "E2" prints
            // "1.50E+003".
            Round(n, decimals + 1);
            if (n.negative) out += '-';
            AppendScientific(out, n, decimals, false, s.letter, 3);
            return out;
        }
        default: BadNumericFormat(f);
    }
}

}  // namespace

// Bools and texts ignore the format, so only numbers can fail on a bad one.
std::string FormatValue(const FormatArg& a, std::string_view f) {
    switch (a.kind) {
        case FormatArg::Kind::Bool: return a.i ? "True" : "False";
        case FormatArg::Kind::Text: return std::string(a.View());
        default: return FormatNumber(a, f);
    }
}

}  // namespace engine
