/*
 * Turns logical-order Arabic text into presentation forms laid out for a left-to-right renderer.
 * Fix decodes the UTF-8 into code points, filters marks and converts digits, picks each letter's
 * form from its neighbours, reverses the result and encodes it again. Working on whole code points
 * keeps the reversal from splitting a surrogate pair. The tables and helpers are constant or
 * stateless, so calls share nothing.
 */
#include "platform/shaping/ArabicShaper.h"

#include <algorithm>
#include <vector>

#include "engine/text/Utf.h"

namespace platform::shaping {

namespace {

struct Forms {
    char32_t letter;
    char32_t isolated;
    char32_t final;
    char32_t initial;  // 0 for letters that never join the next one
    char32_t medial;
};

// A zero initial form must agree with JoinsNext returning false for that letter, as for alef, dal,
// reh and waw. Otherwise one letter would be drawn joined and its neighbour not.
constexpr Forms kForms[] = {
    {0x0627, 0xFE8D, 0xFE8E, 0, 0},                // alef
    {0x0628, 0xFE8F, 0xFE90, 0xFE91, 0xFE92},      // beh
    {0x062A, 0xFE95, 0xFE96, 0xFE97, 0xFE98},      // teh
    {0x062F, 0xFEA9, 0xFEAA, 0, 0},                // dal
    {0x0631, 0xFEAD, 0xFEAE, 0, 0},                // reh
    {0x0633, 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},      // seen
    {0x0639, 0xFEC9, 0xFECA, 0xFECB, 0xFECC},      // ain
    {0x0643, 0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},      // kaf
    {0x0644, 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},      // lam
    {0x0645, 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},      // meem
    {0x0646, 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},      // noon
    {0x0647, 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},      // heh
    {0x0648, 0xFEED, 0xFEEE, 0, 0},                // waw
    {0x064A, 0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},      // yeh
};

// Lam followed by an alef: (alef, isolated ligature, final ligature).
constexpr char32_t kLamAlef[][3] = {
    {0x0622, 0xFEF5, 0xFEF6},
    {0x0623, 0xFEF7, 0xFEF8},
    {0x0625, 0xFEF9, 0xFEFA},
    {0x0627, 0xFEFB, 0xFEFC},
};

constexpr char32_t kLam = 0x0644;

// Presentation forms lie outside this range, so text that is already shaped is not shaped a second
// time.
bool IsLetter(char32_t c) { return c >= 0x0621 && c <= 0x064A; }
bool IsDiacritic(char32_t c) { return (c >= 0x064B && c <= 0x0652) || c == 0x0670; }

// Letters that join only the letter before them, and hamza, which joins neither.
bool JoinsNext(char32_t c) {
    switch (c) {
        case 0x0621: case 0x0622: case 0x0623: case 0x0624: case 0x0625: case 0x0627:
        case 0x0629: case 0x062F: case 0x0630: case 0x0631: case 0x0632: case 0x0648:
            return false;
        default:
            return IsLetter(c);
    }
}

const Forms* FormsOf(char32_t c) {
    for (const auto& f : kForms) {
        if (f.letter == c) return &f;
    }
    return nullptr;
}

const char32_t* LamAlefOf(char32_t alef) {
    for (const auto& l : kLamAlef) {
        if (l[0] == alef) return l;
    }
    return nullptr;
}

bool KeepsReadingOrder(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669);
}

std::vector<char32_t> CodePoints(std::string_view utf8) {
    const std::u16string units = engine::Utf8ToUtf16(utf8);
    std::vector<char32_t> out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
            // surrogate without its partner is copied as it stands.
            out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

std::string ToUtf8(const std::vector<char32_t>& cps) {
    std::u16string units;
    units.reserve(cps.size());
    for (char32_t c : cps) {
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return engine::Utf16ToUtf8(units);
}

}  // namespace

std::string ArabicShaper::Fix(std::string_view text, bool showDiacritics, bool useHinduDigits) {
    std::vector<char32_t> in = CodePoints(text);
    // This returns before the options are applied, so "123" stays "123" even with useHinduDigits.
    if (std::none_of(in.begin(), in.end(), IsLetter)) return std::string(text);

    std::vector<char32_t> chars;
    chars.reserve(in.size());
    for (char32_t c : in) {
        if (!showDiacritics && IsDiacritic(c)) continue;
        // '7' becomes 0x0660 + 7 = 0x0667. KeepsReadingOrder covers these digits too, so a
        // converted number is not reversed.
        if (useHinduDigits && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        chars.push_back(c);
    }

    // Join: a letter joins the one before when that one joins forward; diacritics are
    // transparent to joining.
    auto neighbour = [&](size_t i, int step) -> char32_t {
        // The signed index lets a backward walk end at -1. The walk reads `chars`, not `shaped`,
        // because the forms in `shaped` would fail IsLetter. The 0 returned at either end of the
        // text counts as no letter.
        for (long j = static_cast<long>(i) + step; j >= 0 && j < static_cast<long>(chars.size()); j += step) {
            if (!IsDiacritic(chars[j])) return chars[j];
        }
        return 0;
    };
    std::vector<char32_t> shaped;
    shaped.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (!IsLetter(c)) {
            shaped.push_back(c);
            continue;
        }
        // Beh, alef, beh shows the cases. The first beh has only a next letter and becomes initial
        // FE91; alef joins back and becomes final FE8E; the last beh follows an alef, which never
        // joins forward, and becomes isolated FE8F.
        const bool joinsPrev = JoinsNext(neighbour(i, -1));
        // Only the code point directly after the lam is tested, so a mark kept between lam and
        // alef leaves the two as separate letters.
        if (c == kLam && i + 1 < chars.size()) {
            if (const char32_t* ligature = LamAlefOf(chars[i + 1])) {
                shaped.push_back(joinsPrev ? ligature[2] : ligature[1]);
                // The alef is consumed by the ligature. The letter after it still sees that alef
                // in `chars` and so starts unjoined.
                ++i;
                continue;
            }
        }
        const Forms* forms = FormsOf(c);
        if (!forms) {
            shaped.push_back(c);
            continue;
        }
        const bool joinsNextLetter = forms->initial != 0 && IsLetter(neighbour(i, +1));
        if (joinsPrev && joinsNextLetter) {
            shaped.push_back(forms->medial);
        } else if (joinsPrev) {
            shaped.push_back(forms->final);
        } else if (joinsNextLetter) {
            shaped.push_back(forms->initial);
        } else {
            shaped.push_back(forms->isolated);
        }
    }

    // Display order: reverse, keeping each Latin or digit run in reading order.
    std::vector<char32_t> out;
    out.reserve(shaped.size());
    size_t end = shaped.size();
    // Takes runs from the end of the text, each copied forwards: shaped X, Y, 1, 2 comes out as 1,
    // 2, Y, X. Anything outside a Latin or digit run is a run of one.
    while (end > 0) {
        size_t start = end - 1;
        if (KeepsReadingOrder(shaped[start])) {
            while (start > 0 && KeepsReadingOrder(shaped[start - 1])) --start;
        }
        out.insert(out.end(), shaped.begin() + static_cast<long>(start), shaped.begin() + static_cast<long>(end));
        end = start;
    }
    return ToUtf8(out);
}

}  // namespace platform::shaping
