/*
 * Turns a trait bit set into text, using the name table of its kind from the lowest bit up.
 */
#include "game/combat/CharTraits.h"

#include <span>

namespace {

std::span<const std::string_view> NamesOf(int kind) {
    switch (kind) {
        case 1: return CharTraits::TypeOneNames;
        case 2: return CharTraits::TypeTwoNames;
        default: return CharTraits::TypeThreeNames;
    }
}

}  // namespace

std::string CharTraits::FlagsText(int kind, std::int32_t value) {
    if (value == 0) return "None";
    const auto names = NamesOf(kind);
    // Six names give a mask of 63, so 64 or a negative value is written as a number.
    const auto all = static_cast<std::uint32_t>((1u << names.size()) - 1u);
    const auto bits = static_cast<std::uint32_t>(value);
    if ((bits & ~all) != 0) return std::to_string(value);
    std::string text;
    // For kind 2, value 5 gives "Amphibian, Bird".
    for (std::size_t i = 0; i < names.size(); ++i) {
        if ((bits & (1u << i)) == 0) continue;
        if (!text.empty()) text += ", ";
        text += names[i];
    }
    return text;
}
