#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The strict reader of the designer files in content/: every field of a record is named by the
// reader, so a key it does not know, a value of the wrong type, a number out of the field's range
// or a reference to nothing stops the load with the field's path ("waves[1].enemy") and the reason.
// A field a file leaves out keeps the record's construction default. The loader that opened the
// file puts the file's name in front of the message.

// Why one field of a file cannot be taken.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string path, std::string reason)
        : std::runtime_error(Where(path) + ": " + reason), Path(std::move(path)), Reason(std::move(reason)) {}

    // The message with the file in front: "<file>: <field path>: <reason>".
    std::string Message() const { return File + ": " + what(); }

    // Runs `read`, naming `file` in any error from it that names no file yet.
    template <class Read>
    static auto InFile(std::string_view file, Read read) {
        try {
            return read();
        } catch (ContentError& e) {
            if (e.File.empty()) e.File = file;
            throw;
        }
    }

    // The top of a file has no field name of its own.
    static std::string Where(const std::string& path) { return path.empty() ? "(top)" : path; }

    std::string File;
    std::string Path;
    std::string Reason;
};

namespace ContentRead {

// "a string", "an array", … for the reasons of type errors.
std::string KindOf(const nlohmann::json& j);
std::string Member(const std::string& path, std::string_view key);
std::string Element(const std::string& path, std::size_t index);
// Parses a whole file; unreadable text is a ContentError at the top.
nlohmann::json Parse(std::string_view text);

void Value(const nlohmann::json& j, const std::string& path, bool& out);
void Value(const nlohmann::json& j, const std::string& path, int32_t& out);
void Value(const nlohmann::json& j, const std::string& path, int64_t& out);
void Value(const nlohmann::json& j, const std::string& path, float& out);
void Value(const nlohmann::json& j, const std::string& path, std::string& out);

template <class T>
void Value(const nlohmann::json& j, const std::string& path, std::vector<T>& out) {
    if (!j.is_array()) throw ContentError(path, "expected an array, got " + KindOf(j));
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T item{};
        Value(j[i], Element(path, i), item);
        out.push_back(std::move(item));
    }
}

// An enumeration stored as its number; `valid` says which numbers it has.
template <class E, class Valid>
void Enum(const nlohmann::json& j, const std::string& path, E& out, Valid valid) {
    int32_t number = 0;
    Value(j, path, number);
    if (!valid(number)) throw ContentError(path, std::to_string(number) + " is not a value of this field");
    out = static_cast<E>(number);
}

// The numbers first to last of an enumeration without gaps.
template <class E>
auto Between(E first, E last) {
    return [first, last](int32_t n) { return n >= static_cast<int32_t>(first) && n <= static_cast<int32_t>(last); };
}

}  // namespace ContentRead

// One JSON object of a designer file being read: each field is taken by name, and `Finish`
// refuses the keys nobody took.
class ContentObject {
public:
    ContentObject(const nlohmann::json& j, std::string path);

    const std::string& Path() const { return path; }
    std::string PathOf(std::string_view key) const { return ContentRead::Member(path, key); }

    // The field's value when present (and not null), else none; the key counts as known.
    const nlohmann::json* Find(const char* key);
    // Present or an error "missing required field".
    const nlohmann::json& Need(const char* key);

    template <class T>
    ContentObject& Field(const char* key, T& value) {
        if (const auto* j = Find(key)) ContentRead::Value(*j, PathOf(key), value);
        return *this;
    }
    template <class T>
    ContentObject& Required(const char* key, T& value) {
        ContentRead::Value(Need(key), PathOf(key), value);
        return *this;
    }
    template <class E, class Valid>
    ContentObject& EnumField(const char* key, E& value, Valid valid) {
        if (const auto* j = Find(key)) ContentRead::Enum(*j, PathOf(key), value, valid);
        return *this;
    }
    // A nested record read by `read(ContentObject&)`.
    template <class Read>
    ContentObject& Object(const char* key, Read read) {
        if (const auto* j = Find(key)) {
            ContentObject inner(*j, PathOf(key));
            read(inner);
            inner.Finish();
        }
        return *this;
    }
    // An array of records, each read by `read(ContentObject&)`.
    template <class Read>
    ContentObject& Objects(const char* key, Read read) {
        const auto* j = Find(key);
        if (!j) return *this;
        const std::string at = PathOf(key);
        if (!j->is_array()) throw ContentError(at, "expected an array, got " + ContentRead::KindOf(*j));
        for (std::size_t i = 0; i < j->size(); ++i) {
            ContentObject inner((*j)[i], ContentRead::Element(at, i));
            read(inner);
            inner.Finish();
        }
        return *this;
    }
    // Keys that the export tooling writes and the game does not use; taken without a look.
    ContentObject& Ignore(std::initializer_list<const char*> keys);

    // The first key no reader took is an error.
    void Finish() const;

private:
    const nlohmann::json& json;
    std::string path;
    std::set<std::string, std::less<>> taken;
};
