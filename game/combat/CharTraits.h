#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The three trait kinds of a character, each a bit-flag set.
class CharTraits {
public:
    enum class TypeOne : std::int32_t { None = 0, Hero = 1, Villain = 2 };
    enum class TypeTwo : std::int32_t { None = 0, Amphibian = 1, Aquatic = 2, Bird = 4, Insect = 8, Mammal = 16, Reptile = 32 };
    enum class TypeThree : std::int32_t {
        None = 0, Athlete = 1, Drifter = 2, Entertainer = 4, New_Order = 8, Techy = 16, Civilian = 32
    };

    // The flag names of each kind after None, in declaration order; flag i is bit i.
    static constexpr std::array<std::string_view, 2> TypeOneNames{"Hero", "Villain"};
    static constexpr std::array<std::string_view, 6> TypeTwoNames{"Amphibian", "Aquatic", "Bird", "Insect", "Mammal", "Reptile"};
    static constexpr std::array<std::string_view, 6> TypeThreeNames{"Athlete", "Drifter", "Entertainer", "New_Order", "Techy", "Civilian"};

    // The enumeration text of a bit set of kind 1, 2 or 3: "None" for 0, the names of its flags
    // joined by ", ", or the decimal number when it is not a combination of named flags.
    static std::string FlagsText(int kind, std::int32_t value);
};
