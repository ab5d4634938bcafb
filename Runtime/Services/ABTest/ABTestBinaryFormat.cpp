#include "Runtime/Services/ABTest/ABTestBinaryFormat.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <variant>

namespace Orvane::Platform::ABTest {

namespace {

// Record kinds of the format that this shape uses.
enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

enum BinaryType : std::uint8_t { Primitive = 0, String = 1, Class = 4 };
enum PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8 };
constexpr std::uint8_t kSingleArray = 0;

constexpr std::array<const char*, 5> kMemberNames = {"name", "group", "version", "state", "isKivraExperiment"};
constexpr std::array<std::uint8_t, 5> kMemberTypes = {String, String, Primitive, String, Primitive};

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstObjectId = 3;

// ---- writing ----

class Writer {
public:
    void Byte(std::uint8_t value) { out += static_cast<char>(value); }
    void Int(std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(u >> shift));
    }
    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t part = length & 0x7F;
            length >>= 7;
            if (length) part |= 0x80;
            Byte(part);
        } while (length);
        out += text;
    }
    void OptionalString(const std::optional<std::string>& value, std::int32_t& nextId) {
        if (!value) {
            Byte(ObjectNull);
            return;
        }
        Byte(BinaryObjectString);
        Int(nextId++);
        Text(*value);
    }

    std::string out;
};

// ---- reading ----

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    bool AtEnd() const { return pos == bytes.size(); }
    std::size_t Left() const { return bytes.size() - pos; }

    std::optional<std::uint8_t> Byte() {
        if (pos >= bytes.size()) return std::nullopt;
        return static_cast<std::uint8_t>(bytes[pos++]);
    }
    std::optional<std::int32_t> Int() {
        if (Left() < 4) return std::nullopt;
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[pos++])) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    // A length-prefixed UTF-8 text.
    std::optional<std::string> Text() {
        std::uint64_t length = 0;
        for (int i = 0;; ++i) {
            const auto part = Byte();
            if (!part || i == 5) return std::nullopt;
            length |= static_cast<std::uint64_t>(*part & 0x7F) << (7 * i);
            if (!(*part & 0x80)) break;
        }
        if (length > Left()) return std::nullopt;
        std::string text(bytes.substr(pos, length));
        pos += length;
        if (!ValidUtf8(text)) return std::nullopt;
        return text;
    }

private:
    static bool ValidUtf8(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<std::uint8_t>(text[i]);
            std::size_t extra = 0;
            std::uint32_t code = 0;
            if (c < 0x80) {
                ++i;
                continue;
            } else if ((c & 0xE0) == 0xC0) {
                extra = 1;
                code = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
                code = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
                code = c & 0x07;
            } else {
                return false;
            }
            if (i + extra >= text.size()) return false;
            for (std::size_t k = 1; k <= extra; ++k) {
                const auto next = static_cast<std::uint8_t>(text[i + k]);
                if ((next & 0xC0) != 0x80) return false;
                code = (code << 6) | (next & 0x3F);
            }
            constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
            if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
            i += extra + 1;
        }
        return true;
    }

    std::string_view bytes;
    std::size_t pos = 0;
};

// A string field: its text, a reference to a string record, or null.
struct StringRef {
    std::int32_t id;
};
using StringField = std::variant<std::monostate, std::string, StringRef>;

struct ObjectFields {
    std::array<StringField, 3> strings;  // name, group, state
    std::int32_t version = 0;
    bool isKivraExperiment = false;
};

class Parser {
public:
    explicit Parser(std::string_view bytes) : in(bytes) {}

    std::optional<std::vector<ABTestTest>> Run() {
        if (!Header()) return std::nullopt;
        for (;;) {
            const auto kind = in.Byte();
            if (!kind) return std::nullopt;
            bool ok = false;
            switch (*kind) {
                case BinaryLibrary: ok = Library(); break;
                case BinaryArray: ok = Array(); break;
                case ClassWithMembersAndTypes: ok = Object(true); break;
                case ClassWithId: ok = Object(false); break;
                case MessageEnd: return in.AtEnd() ? Resolve() : std::nullopt;
                default: return std::nullopt;
            }
            if (!ok) return std::nullopt;
        }
    }

private:
    bool Header() {
        const auto kind = in.Byte();
        const auto root = in.Int();
        const auto header = in.Int();
        const auto major = in.Int();
        const auto minor = in.Int();
        if (!kind || *kind != SerializedStreamHeader || !root || !header || !major || !minor) return false;
        rootId = *root;
        return *major == 1 && *minor == 0;
    }

    bool NewId(std::int32_t id) { return id > 0 && ids.insert(id).second; }

    bool Library() {
        const auto id = in.Int();
        const auto name = in.Text();
        if (!id || !name || !NewId(*id)) return false;
        libraries.insert(*id);
        return true;
    }

    bool Array() {
        if (arrayRead) return false;
        arrayRead = true;
        const auto id = in.Int();
        const auto shape = in.Byte();
        const auto rank = in.Int();
        const auto length = in.Int();
        const auto type = in.Byte();
        if (!id || *id != rootId || !NewId(*id) || !shape || *shape != kSingleArray || !rank || *rank != 1 || !length ||
            *length < 0 || !type || *type != Class) {
            return false;
        }
        const auto className = in.Text();
        const auto library = in.Int();
        if (!className || *className != ABTestBinaryFormat::ClassName || !library) return false;
        usedLibraries.insert(*library);
        // Every item takes at least one byte, so the length cannot run past the input.
        if (static_cast<std::size_t>(*length) > in.Left()) return false;
        std::int64_t remaining = *length;
        while (remaining > 0) {
            const auto kind = in.Byte();
            if (!kind) return false;
            std::int64_t nulls = 0;
            if (*kind == MemberReference) {
                const auto ref = in.Int();
                if (!ref) return false;
                items.push_back(*ref);
                --remaining;
                continue;
            }
            if (*kind == ObjectNull) {
                nulls = 1;
            } else if (*kind == ObjectNullMultiple256) {
                const auto count = in.Byte();
                if (!count) return false;
                nulls = *count;
            } else if (*kind == ObjectNullMultiple) {
                const auto count = in.Int();
                if (!count) return false;
                nulls = *count;
            } else {
                return false;
            }
            if (nulls < 1 || nulls > remaining) return false;
            remaining -= nulls;
        }
        return true;
    }

    bool Object(bool withMembers) {
        const auto id = in.Int();
        if (!id || !NewId(*id)) return false;
        if (withMembers) {
            const auto className = in.Text();
            const auto count = in.Int();
            if (!className || *className != ABTestBinaryFormat::ClassName || !count || *count != 5) return false;
            for (const char* expected : kMemberNames) {
                const auto name = in.Text();
                if (!name || *name != expected) return false;
            }
            for (const std::uint8_t expected : kMemberTypes) {
                const auto type = in.Byte();
                if (!type || *type != expected) return false;
            }
            const auto versionType = in.Byte();
            const auto flagType = in.Byte();
            const auto library = in.Int();
            if (!versionType || *versionType != Int32 || !flagType || *flagType != Boolean || !library) return false;
            usedLibraries.insert(*library);
            classes.insert(*id);
        } else {
            const auto metadata = in.Int();
            if (!metadata || !classes.contains(*metadata)) return false;
        }
        ObjectFields fields;
        if (!StringValue(fields.strings[0]) || !StringValue(fields.strings[1])) return false;
        const auto version = in.Int();
        if (!version || !StringValue(fields.strings[2])) return false;
        const auto flag = in.Byte();
        if (!flag || *flag > 1) return false;
        fields.version = *version;
        fields.isKivraExperiment = *flag == 1;
        objects.emplace(*id, std::move(fields));
        return true;
    }

    bool StringValue(StringField& field) {
        const auto kind = in.Byte();
        if (!kind) return false;
        switch (*kind) {
            case ObjectNull: field = std::monostate{}; return true;
            case MemberReference: {
                const auto ref = in.Int();
                if (!ref) return false;
                field = StringRef{*ref};
                return true;
            }
            case BinaryObjectString: {
                const auto id = in.Int();
                auto text = in.Text();
                if (!id || !text || !NewId(*id)) return false;
                strings.emplace(*id, *text);
                field = std::move(*text);
                return true;
            }
            default: return false;
        }
    }

    std::optional<std::string> ResolveString(const StringField& field, bool& ok) const {
        if (const auto* text = std::get_if<std::string>(&field)) return *text;
        if (const auto* ref = std::get_if<StringRef>(&field)) {
            const auto it = strings.find(ref->id);
            if (it == strings.end()) ok = false;
            return it == strings.end() ? std::nullopt : std::optional<std::string>(it->second);
        }
        return std::nullopt;
    }

    std::optional<std::vector<ABTestTest>> Resolve() const {
        if (!arrayRead) return std::nullopt;
        for (const std::int32_t library : usedLibraries) {
            if (!libraries.contains(library)) return std::nullopt;
        }
        std::vector<ABTestTest> tests;
        tests.reserve(items.size());
        bool ok = true;
        for (const std::int32_t ref : items) {
            const auto it = objects.find(ref);
            if (it == objects.end()) return std::nullopt;
            const ObjectFields& fields = it->second;
            ABTestTest test;
            test.name = ResolveString(fields.strings[0], ok);
            test.group = ResolveString(fields.strings[1], ok);
            test.version = fields.version;
            test.state = ResolveString(fields.strings[2], ok);
            test.isKivraExperiment = fields.isKivraExperiment;
            tests.push_back(std::move(test));
        }
        if (!ok) return std::nullopt;
        return tests;
    }

    Reader in;
    std::int32_t rootId = 0;
    bool arrayRead = false;
    std::set<std::int32_t> ids;
    std::set<std::int32_t> libraries;
    std::set<std::int32_t> usedLibraries;
    std::set<std::int32_t> classes;
    std::vector<std::int32_t> items;
    std::map<std::int32_t, ObjectFields> objects;
    std::map<std::int32_t, std::string> strings;
};

}  // namespace

std::string ABTestBinaryFormat::Write(const std::vector<ABTestTest>& tests) {
    Writer w;
    w.Byte(SerializedStreamHeader);
    w.Int(kRootId);
    w.Int(-1);
    w.Int(1);
    w.Int(0);

    w.Byte(BinaryLibrary);
    w.Int(kLibraryId);
    w.Text(LibraryName);

    const auto count = static_cast<std::int32_t>(tests.size());
    w.Byte(BinaryArray);
    w.Int(kRootId);
    w.Byte(kSingleArray);
    w.Int(1);
    w.Int(count);
    w.Byte(Class);
    w.Text(ClassName);
    w.Int(kLibraryId);
    for (std::int32_t i = 0; i < count; ++i) {
        w.Byte(MemberReference);
        w.Int(kFirstObjectId + i);
    }

    std::int32_t nextId = kFirstObjectId + count;
    for (std::int32_t i = 0; i < count; ++i) {
        const ABTestTest& test = tests[static_cast<std::size_t>(i)];
        if (i == 0) {
            w.Byte(ClassWithMembersAndTypes);
            w.Int(kFirstObjectId);
            w.Text(ClassName);
            w.Int(static_cast<std::int32_t>(kMemberNames.size()));
            for (const char* name : kMemberNames) w.Text(name);
            for (const std::uint8_t type : kMemberTypes) w.Byte(type);
            w.Byte(Int32);
            w.Byte(Boolean);
            w.Int(kLibraryId);
        } else {
            w.Byte(ClassWithId);
            w.Int(kFirstObjectId + i);
            w.Int(kFirstObjectId);
        }
        w.OptionalString(test.name, nextId);
        w.OptionalString(test.group, nextId);
        w.Int(test.version);
        w.OptionalString(test.state, nextId);
        w.Byte(test.isKivraExperiment ? 1 : 0);
    }
    w.Byte(MessageEnd);
    return std::move(w.out);
}

std::optional<std::vector<ABTestTest>> ABTestBinaryFormat::Read(std::string_view bytes) {
    return Parser(bytes).Run();
}

}  // namespace Orvane::Platform::ABTest
