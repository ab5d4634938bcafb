#pragma once

#include <string>
#include <string_view>

namespace platform::shaping {

// Stand-in for the published Arabic text shaper. It joins a set of common Arabic letters
// (alef, beh, teh, dal, reh, seen, ain, kaf, lam, meem, noon, heh, waw, yeh and the lam-alef
// ligatures) into their presentation forms by position in the word, and returns the text in
// display order for a left-to-right renderer: characters reversed, while runs of Latin
// letters and digits keep their reading order. Other Arabic letters pass through unjoined.
// A text without Arabic letters comes back unchanged.
class ArabicShaper {
public:
    // `showDiacritics` false drops the Arabic vowel marks; `useHinduDigits` writes 0-9 as
    // Arabic-Indic digits.
    static std::string Fix(std::string_view text, bool showDiacritics, bool useHinduDigits);
};

}  // namespace platform::shaping
