/*
 * Compiles a language id pattern into a short instruction list and runs that list over ids. The
 * constructor has Parser turn the text into nodes that refer to each other by index, and Emit
 * flattens them into instructions; a pattern that fails to parse leaves only its literal prefix
 * for Search to compare. Run then steps the live states together, one byte at a time, so an id is
 * read once per search apart from look-aheads, whose results are cached. Case is settled in two
 * places that must agree: characters are stored in lower case and compared with the lowered input
 * byte, while classes hold both cases and are tested with the raw byte.
 */
#include "Runtime/Services/Localization/LanguagePattern.h"

#include <algorithm>

namespace Orvane::Localization {

namespace {

// Real patterns are a few dozen characters; beyond these the text is matched literally.
constexpr size_t kMaxPatternLength = 512;
// The top level is depth 0 and each group adds one, so sixteen nested groups parse and a
// seventeenth fails. Emit and nested look-aheads recurse along the same structure and are bounded
// by it too.
constexpr int kMaxNesting = 16;
// No language id is this long; a longer text matches nothing, which keeps look-aheads cheap.
constexpr size_t kMaxIdLength = 256;

// Leaves bytes from 0x80 up alone and does not depend on the C locale, so UTF-8 sequences survive.
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The set of \d, \w or \s (lower-case letter) or its complement (upper case); none for others.
bool EscapeSet(char letter, std::bitset<256>& set) {
    // Collected apart from `set` so that a complement inverts this escape alone: "[_\W]" keeps its
    // underscore, which inverting the shared set would remove.
    std::bitset<256> own;
    switch (Lower(static_cast<unsigned char>(letter))) {
        case 'd':
            for (int c = '0'; c <= '9'; ++c) own.set(static_cast<size_t>(c));
            break;
        case 'w':
            for (int c = 0; c < 256; ++c) own[static_cast<size_t>(c)] = IsAsciiAlnum(static_cast<char>(c)) || c == '_';
            break;
        case 's':
            for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) own.set(static_cast<unsigned char>(c));
            break;
        default:
            return false;
    }
    set |= letter >= 'A' && letter <= 'Z' ? ~own : own;
    return true;
}

// The byte a one-character escape stands for, or -1 when the escape is not a plain character.
int EscapedByte(char e) {
    switch (e) {
        case 't': return '\t';
        case 'n': return '\n';
        case 'r': return '\r';
        case 'f': return '\f';
        case 'v': return '\v';
        // Escaped punctuation such as "\." stands for itself, while an unlisted letter or digit,
        // as in "\1", is refused. The cast keeps bytes from 0x80 up positive, apart from the -1.
        default: return IsAsciiAlnum(e) ? -1 : static_cast<unsigned char>(e);
    }
}

// The two cases of an ASCII letter lie 32 apart, so "[a-c]" ends up holding A to C as well.
void FoldCase(std::bitset<256>& set) {
    for (size_t c = 'a'; c <= 'z'; ++c) {
        if (set[c] || set[c - 32]) {
            set.set(c);
            set.set(c - 32);
        }
    }
}

}  // namespace

// Nodes name their children by index and not by pointer, because the vector that holds them grows,
// and may move, during parsing.
struct LanguagePattern::Node {
    enum class Kind : uint8_t { Sequence, Alternation, Star, Plus, Optional, Look, Char, Any, Class, LineStart, LineEnd };
    Kind kind;
    int32_t value = 0;  // Char: the lower-case byte; Class: its index; Look: 1 when negated
    std::vector<int32_t> children;
};

// Recursive descent over the pattern; recursion is bounded by the nesting of groups.
class LanguagePattern::Parser {
public:
    Parser(std::string_view text, std::vector<Node>& nodes, std::vector<std::bitset<256>>& classes)
        : text(text), nodes(nodes), classes(classes) {}

    // The position test catches a stray ")": in "a)b" parsing stops at index 1 with ok still true,
    // and the remaining text makes the pattern malformed.
    bool Parse(int32_t& root) {
        root = Alternation(0);
        return ok && at == text.size();
    }

private:
    using Kind = Node::Kind;

    int32_t New(Kind kind, int32_t value = 0, std::vector<int32_t> children = {}) {
        nodes.push_back(Node{kind, value, std::move(children)});
        return static_cast<int32_t>(nodes.size() - 1);
    }
    bool Next(char c) const { return at < text.size() && text[at] == c; }

    int32_t Alternation(int depth) {
        if (depth > kMaxNesting) {
            ok = false;
            return New(Kind::Sequence);
        }
        // An option may be empty: "a|" yields "a" or an empty sequence, which emits no code and
        // matches without reading anything.
        std::vector<int32_t> options{Sequence(depth)};
        while (ok && Next('|')) {
            ++at;
            options.push_back(Sequence(depth));
        }
        return options.size() == 1 ? options[0] : New(Kind::Alternation, 0, std::move(options));
    }

    int32_t Sequence(int depth) {
        std::vector<int32_t> items;
        // "|" and ")" are left unread for Alternation and Group, which decide what they mean at
        // their level. Atom reads at least one character, so the loop moves on.
        while (ok && at < text.size() && !Next('|') && !Next(')')) {
            const int32_t atom = Atom(depth);
            if (ok) items.push_back(Quantified(atom));
        }
        return New(Kind::Sequence, 0, std::move(items));
    }

    int32_t Quantified(int32_t atom) {
        if (at >= text.size()) return atom;
        const char q = text[at];
        if (q == '{') ok = false;  // counted repeats are not supported
        if (q != '*' && q != '+' && q != '?') return atom;
        const Kind target = nodes[static_cast<size_t>(atom)].kind;
        // Anchors and look-aheads read no character, and repeating one directly, as in "^*", is
        // refused. In "(^)*" the target is the group's sequence, so that form is accepted.
        if (target == Kind::LineStart || target == Kind::LineEnd || target == Kind::Look) ok = false;
        ++at;
        if (Next('?')) ++at;  // a lazy quantifier matches the same ids
        // A second quantifier, as in "a**" or "a+{", makes the pattern unsupported instead of
        // being applied to the first.
        if (Next('*') || Next('+') || Next('?') || Next('{')) ok = false;
        return New(q == '*' ? Kind::Star : q == '+' ? Kind::Plus : Kind::Optional, 0, {atom});
    }

    int32_t Atom(int depth) {
        const char c = text[at++];
        switch (c) {
            case '^': return New(Kind::LineStart);
            case '$': return New(Kind::LineEnd);
            case '.': return New(Kind::Any);
            case '(': return Group(depth);
            case '[': return ClassAtom();
            case '\\': return EscapeAtom();
            case '*':
            case '+':
            case '?':
            case '{':
            case '}':
                // These characters have no meaning without an atom before them. A "]" outside a
                // class is no such case: it takes the default branch and stands for itself.
                ok = false;
                return New(Kind::Sequence);
            default:
                return New(Kind::Char, Lower(static_cast<unsigned char>(c)));
        }
    }

    int32_t Group(int depth) {
        // -1 for a plain group, 0 for "(?=" and 1 for "(?!"; the last two travel unchanged into
        // the Look instruction as its negation flag.
        int32_t look = -1;
        if (Next('?')) {
            const char kind = at + 1 < text.size() ? text[at + 1] : '\0';
            if (kind != ':' && kind != '=' && kind != '!') {
                ok = false;
                return New(Kind::Sequence);
            }
            at += 2;
            if (kind != ':') look = kind == '!' ? 1 : 0;
        }
        const int32_t inner = Alternation(depth + 1);
        if (!Next(')')) {
            ok = false;
            return inner;
        }
        ++at;
        // Nothing is captured, so a plain group is just its inner node.
        return look < 0 ? inner : New(Kind::Look, look, {inner});
    }

    int32_t AddClass(std::bitset<256> set) {
        // Accepts tests the raw input byte against the set, so both cases have to be in it before
        // it is stored.
        FoldCase(set);
        classes.push_back(set);
        return New(Kind::Class, static_cast<int32_t>(classes.size() - 1));
    }

    int32_t EscapeAtom() {
        if (at >= text.size()) {
            ok = false;
            return New(Kind::Sequence);
        }
        const char e = text[at++];
        std::bitset<256> set;
        if (EscapeSet(e, set)) return AddClass(set);
        const int byte = EscapedByte(e);
        if (byte < 0) ok = false;
        // A refused escape still needs some node to return; max keeps the -1 from being stored as
        // a byte, and ok already marks the pattern as failed.
        return New(Kind::Char, Lower(static_cast<unsigned char>(std::max(byte, 0))));
    }

    // One member of a class: its byte, or -1 when it was a set escape added to `set`.
    int ClassMember(std::bitset<256>& set) {
        // Callers must have checked that a character is left to read.
        const char c = text[at++];
        if (c != '\\') return static_cast<unsigned char>(c);
        if (at >= text.size()) {
            ok = false;
            return -1;
        }
        const char e = text[at++];
        if (EscapeSet(e, set)) return -1;
        // Inside a class "\b" is the backspace character; outside one, EscapedByte refuses it.
        if (e == 'b') return '\b';
        const int byte = EscapedByte(e);
        if (byte < 0) ok = false;
        return byte;
    }

    // A "]" right after the opening closes the class, so "[]" matches no byte and "[^]" matches
    // every one.
    int32_t ClassAtom() {
        const bool negated = Next('^');
        if (negated) ++at;
        std::bitset<256> set;
        while (ok) {
            if (at >= text.size()) {
                ok = false;
                break;
            }
            if (Next(']')) {
                ++at;
                break;
            }
            const int low = ClassMember(set);
            // A "-" forms a range only between two plain members. It stands for itself at the end,
            // as in "[a-]", and after a set escape, as in "[\d-x]".
            if (low < 0 || !Next('-') || at + 1 >= text.size() || text[at + 1] == ']') {
                if (low >= 0) set.set(static_cast<size_t>(low));
                continue;
            }
            ++at;
            const int high = ClassMember(set);
            // Also covers a set escape as the upper end, as in "[a-\d]": it gives -1, which is
            // below any low reached here.
            if (high < low) {
                ok = false;
                break;
            }
            for (int b = low; b <= high; ++b) set.set(static_cast<size_t>(b));
        }
        if (negated) {
            // Folding has to come before the flip. For "[^a]" the set becomes a and A, then
            // everything else; flipped first, it would contain A, and the fold in AddClass would
            // bring a back.
            FoldCase(set);
            set.flip();
        }
        return AddClass(set);
    }

    std::string_view text;
    std::vector<Node>& nodes;
    std::vector<std::bitset<256>>& classes;
    size_t at = 0;
    // Once false it stays false. The index returned after that is still a valid node, but Parse
    // reports failure and the tree is not used.
    bool ok = true;
};

// One search over an id; the look-ahead results are kept per (look-ahead, position).
struct LanguagePattern::Run {
    const LanguagePattern& pattern;
    std::string_view id;
    // -1 for not yet known, 0 for fails, 1 for holds. Each look-ahead owns id.size() + 1 entries,
    // since a position can also be the end of the id.
    std::vector<int8_t> looks;

    bool Accepts(const Instruction& in, unsigned char c) const {
        switch (in.op) {
            case Op::Char: return Lower(c) == static_cast<unsigned char>(in.x);
            case Op::Any: return c != '\n' && c != '\r';
            case Op::Class: return pattern.classes[static_cast<size_t>(in.x)][c];
            default: return false;
        }
    }

    bool LookHolds(int32_t at, size_t pos) {
        // For a 7-character id, slot 1 at position 3 is entry 1 * 8 + 3 = 11. The reference stays
        // valid through the nested From because looks keeps its size during a run.
        auto& known = looks[static_cast<size_t>(pattern.lookSlots[static_cast<size_t>(at)]) * (id.size() + 1) + pos];
        // The body starts right after the Look instruction and ends in its own Match. Nested
        // look-aheads lie further on in the code, so the recursion ends.
        if (known < 0) known = From(at + 1, pos, true) ? 1 : 0;
        return known == 1;
    }

    // Adds the states reachable from `start` without reading a character; true once the match
    // state is among them.
    bool Closure(std::vector<int32_t>& list, std::vector<uint32_t>& mark, uint32_t generation,
                 std::vector<int32_t>& stack, int32_t start, size_t pos) {
        stack.clear();
        stack.push_back(start);
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            // Each instruction is entered once per generation. This ends loops that read nothing,
            // such as the one "(a*)*" produces, and keeps the list no longer than the code.
            if (mark[static_cast<size_t>(at)] == generation) continue;
            mark[static_cast<size_t>(at)] = generation;
            const Instruction& in = pattern.code[static_cast<size_t>(at)];
            switch (in.op) {
                case Op::Jump: stack.push_back(in.x); break;
                case Op::Split:
                    stack.push_back(in.y);
                    stack.push_back(in.x);
                    break;
                case Op::LineStart:
                    if (pos == 0) stack.push_back(at + 1);
                    break;
                case Op::LineEnd:
                    if (pos == id.size()) stack.push_back(at + 1);
                    break;
                case Op::Look:
                    // Goes on when the result differs from the negation flag, at the instruction
                    // behind the body and at the same position, as a look-ahead uses up no
                    // characters.
                    if (LookHolds(at, pos) != (in.x != 0)) stack.push_back(in.y);
                    break;
                // The list may be incomplete at this point; the callers return true at once and do
                // not read it.
                case Op::Match: return true;
                default: list.push_back(at);
            }
        }
        return false;
    }

    // Whether the program at `start` matches from `pos`: there only when anchored, else anywhere after.
    bool From(int32_t start, size_t pos, bool anchored) {
        // Allocated per call, because a look-ahead starts its own From in the middle of another
        // one's Closure and must not disturb its marks.
        std::vector<uint32_t> mark(pattern.code.size(), 0);
        std::vector<int32_t> current, next, stack;
        uint32_t generation = 1;
        if (Closure(current, mark, generation, stack, start, pos)) return true;
        for (size_t i = pos; i < id.size(); ++i) {
            if (anchored && current.empty()) return false;
            // A new number makes the old marks void without clearing the vector. Counting starts
            // at 1 because the marks start at 0.
            ++generation;
            next.clear();
            const auto c = static_cast<unsigned char>(id[i]);
            for (const int32_t at : current) {
                if (Accepts(pattern.code[static_cast<size_t>(at)], c) &&
                    Closure(next, mark, generation, stack, at + 1, i + 1)) {
                    return true;
                }
            }
            // Starts a further attempt behind each character, sharing the marks with the attempts
            // already under way. For a pattern that begins with "^" it adds nothing, as LineStart
            // holds only at position 0.
            if (!anchored && Closure(next, mark, generation, stack, start, i + 1)) return true;
            current.swap(next);
        }
        return false;
    }
};

// An empty pattern parses to an empty sequence, so its program is a single Match and accepts any
// id within the length limit.
LanguagePattern::LanguagePattern(std::string_view pattern)
    : literal(pattern.substr(!pattern.empty() && pattern[0] == '^' ? 1 : 0)) {
    if (pattern.size() > kMaxPatternLength) return;
    std::vector<Node> nodes;
    int32_t root = 0;
    if (!Parser(pattern, nodes, classes).Parse(root)) {
        // The parser writes classes straight into this object, so a failed parse has to take them
        // back.
        classes.clear();
        return;
    }
    // The root goes first because Search starts at instruction 0.
    Emit(nodes, root);
    Add(Op::Match);
    usable = true;
}

// Code has to be appended through here, since lookSlots is indexed by the same instruction number.
int32_t LanguagePattern::Add(Op op, int32_t x, int32_t y) {
    code.push_back(Instruction{op, x, y});
    lookSlots.push_back(op == Op::Look ? lookCount++ : -1);
    return static_cast<int32_t>(code.size() - 1);
}

// Forward targets are filled in once the code in between exists, and by index, because code may
// move while the children are emitted.
int32_t LanguagePattern::Emit(const std::vector<Node>& nodes, int32_t index) {
    using Kind = Node::Kind;
    const Node& node = nodes[static_cast<size_t>(index)];
    const auto here = [this] { return static_cast<int32_t>(code.size()); };
    const int32_t first = here();
    switch (node.kind) {
        case Kind::Sequence:
            for (const int32_t child : node.children) Emit(nodes, child);
            break;
        case Kind::Alternation: {
            std::vector<int32_t> exits;
            for (size_t i = 0; i + 1 < node.children.size(); ++i) {
                // "a|b" becomes 0: Split 1, 3; 1: Char a; 2: Jump 4; 3: Char b, with 4 as whatever
                // follows. Each option but the last jumps over the rest.
                const int32_t split = Add(Op::Split, here() + 1);
                Emit(nodes, node.children[i]);
                exits.push_back(Add(Op::Jump));
                code[static_cast<size_t>(split)].y = here();
            }
            Emit(nodes, node.children.back());
            for (const int32_t exit : exits) code[static_cast<size_t>(exit)].x = here();
            break;
        }
        case Kind::Star: {
            // "a*" becomes 0: Split 1, 3; 1: Char a; 2: Jump 0, so the body can be skipped or
            // repeated.
            const int32_t split = Add(Op::Split, here() + 1);
            Emit(nodes, node.children[0]);
            Add(Op::Jump, split);
            code[static_cast<size_t>(split)].y = here();
            break;
        }
        case Kind::Plus:
            Emit(nodes, node.children[0]);
            // The body comes before the choice and so runs at least once: "a+" is 0: Char a; 1:
            // Split 0, 2.
            Add(Op::Split, first, here() + 1);
            break;
        case Kind::Optional: {
            const int32_t split = Add(Op::Split, here() + 1);
            Emit(nodes, node.children[0]);
            code[static_cast<size_t>(split)].y = here();
            break;
        }
        case Kind::Look: {
            // "(?!a)" becomes 0: Look 1, 3; 1: Char a; 2: Match. That Match ends the look-ahead's
            // own run, not the whole search.
            const int32_t look = Add(Op::Look, node.value);
            Emit(nodes, node.children[0]);
            Add(Op::Match);
            code[static_cast<size_t>(look)].y = here();
            break;
        }
        case Kind::Char: Add(Op::Char, node.value); break;
        case Kind::Any: Add(Op::Any); break;
        case Kind::Class: Add(Op::Class, node.value); break;
        case Kind::LineStart: Add(Op::LineStart); break;
        case Kind::LineEnd: Add(Op::LineEnd); break;
    }
    return first;
}

bool LanguagePattern::Search(std::string_view id) const {
    if (id.size() > kMaxIdLength) return false;
    if (!usable) {
        // For "^de{2}", whose counted repeat is unsupported, only ids that begin with "de{2}"
        // match, in either case.
        return id.size() >= literal.size() && std::equal(literal.begin(), literal.end(), id.begin(), [](char a, char b) {
                   return Lower(static_cast<unsigned char>(a)) == Lower(static_cast<unsigned char>(b));
               });
    }
    Run run{*this, id, std::vector<int8_t>(static_cast<size_t>(lookCount) * (id.size() + 1), -1)};
    return run.From(0, 0, false);
}

}  // namespace Orvane::Localization
