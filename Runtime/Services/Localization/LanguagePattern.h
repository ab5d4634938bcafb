#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Localization {

// A language's id pattern, searched case-insensitively (ASCII) in language ids. Patterns come
// with the localization metadata and ids from stored settings, so matching must stay cheap for
// any input: the pattern becomes a small automaton whose states are all stepped over each
// character at once, with no backtracking and no recursion per character.
//
// Known syntax: literals, ".", "^", "$", "[...]" classes with ranges and negation, the escapes
// \d \w \s (and their upper-case complements), groups "(...)" and "(?:...)", look-aheads
// "(?=...)" and "(?!...)", "|", and the quantifiers "*", "+" and "?" (lazy forms alike). A
// pattern using anything else (counted repeats, back-references), a malformed one, or one too
// long or nested too deeply, matches the ids that start with its text, a leading "^" aside.
class LanguagePattern {
public:
    explicit LanguagePattern(std::string_view pattern = {});

    // True when the pattern matches somewhere in `id`.
    bool Search(std::string_view id) const;

private:
    enum class Op : uint8_t { Char, Any, Class, Split, Jump, LineStart, LineEnd, Look, Match };
    struct Instruction {
        Op op;
        int32_t x = 0;  // Char: the byte; Class: its index; Split, Jump: a target; Look: 1 when negated
        int32_t y = 0;  // Split: the other target; Look: where matching goes on after it
    };
    struct Node;
    class Parser;
    struct Run;

    int32_t Emit(const std::vector<Node>& nodes, int32_t node);
    int32_t Add(Op op, int32_t x = 0, int32_t y = 0);

    std::vector<Instruction> code;
    std::vector<std::bitset<256>> classes;
    std::vector<int32_t> lookSlots;  // per instruction: its slot among the look-aheads, or -1
    int32_t lookCount = 0;
    std::string literal;             // the prefix matched instead when the pattern is not usable
    bool usable = false;
};

}  // namespace Orvane::Localization
