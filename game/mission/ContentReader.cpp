/*
 * Turns parsed JSON into typed values and reports refusals as ContentError with the field's path.
 * Parse yields the document, a ContentObject wraps one object of it, and the Value overloads
 * convert single fields. ContentObject records in `taken` the keys asked for, and Finish compares
 * that set with the object's real keys, so it has to run after the last field is read.
 */
#include "game/mission/ContentReader.h"

#include <cmath>
#include <limits>

#include "engine/core/Narrow.h"

namespace ContentRead {

std::string KindOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "an unknown value";
    }
}

std::string Member(const std::string& path, std::string_view key) {
    // Path "waves[1]" with key "enemy" gives "waves[1].enemy"; at the top, key "waves" stays
    // "waves" with no leading dot.
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Element(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

nlohmann::json Parse(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann's message starts with its own tag ("[json.exception.parse_error.101] ").
        std::string message = e.what();
        if (const auto close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
        // Rethrown as ContentError because InFile catches only that type; the empty path prints as
        // "(top)".
        throw ContentError("", "unreadable JSON: " + message);
    }
}

void Value(const nlohmann::json& j, const std::string& path, bool& out) {
    // Checked before `get`, which would otherwise throw the JSON library's own exception, without
    // a field path.
    if (!j.is_boolean()) throw ContentError(path, "expected true or false, got " + KindOf(j));
    out = j.get<bool>();
}

namespace {

template <class Int>
void WholeNumber(const nlohmann::json& j, const std::string& path, Int& out) {
    if (!j.is_number()) throw ContentError(path, "expected a whole number, got " + KindOf(j));
    if (j.is_number_float()) {
        const double value = j.get<double>();
        // A float without a fraction passes: 3.0 is read as 3, while 2.5 is refused.
        if (std::trunc(value) != value) throw ContentError(path, "expected a whole number, got " + j.dump());
    }
    const auto held = engine::JsonIntegerChecked<Int>(j);
    if (!held) throw ContentError(path, j.dump() + " is out of range");
    // Written only after the checks, so a refused value leaves `out` as it was.
    out = *held;
}

}  // namespace

void Value(const nlohmann::json& j, const std::string& path, int32_t& out) { WholeNumber(j, path, out); }
void Value(const nlohmann::json& j, const std::string& path, int64_t& out) { WholeNumber(j, path, out); }

void Value(const nlohmann::json& j, const std::string& path, float& out) {
    if (!j.is_number()) throw ContentError(path, "expected a number, got " + KindOf(j));
    const double value = j.get<double>();
    // Tested while still a double, since casting a value beyond float's range is undefined: 1e39
    // is refused here.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw ContentError(path, j.dump() + " is out of range");
    out = static_cast<float>(value);
}

void Value(const nlohmann::json& j, const std::string& path, std::string& out) {
    if (!j.is_string()) throw ContentError(path, "expected a string, got " + KindOf(j));
    out = j.get<std::string>();
}

}  // namespace ContentRead

// Keeps a reference to `j`, not a copy, so the parsed document must outlive this object.
ContentObject::ContentObject(const nlohmann::json& j, std::string at) : json(j), path(std::move(at)) {
    if (!json.is_object()) throw ContentError(path, "expected an object, got " + ContentRead::KindOf(json));
}

const nlohmann::json* ContentObject::Find(const char* key) {
    // Recorded before the lookup, so absent and null fields count too.
    taken.emplace(key);
    const auto it = json.find(key);
    // Null is treated as absent, so Need reports a null field as missing.
    if (it == json.end() || it->is_null()) return nullptr;
    return &*it;
}

const nlohmann::json& ContentObject::Need(const char* key) {
    const auto* j = Find(key);
    if (!j) throw ContentError(PathOf(key), "missing required field");
    return *j;
}

ContentObject& ContentObject::Ignore(std::initializer_list<const char*> keys) {
    for (const char* key : keys) taken.emplace(key);
    return *this;
}

void ContentObject::Finish() const {
    for (const auto& [key, value] : json.items()) {
        // A null value does not excuse an unknown key.
        if (!taken.contains(key)) throw ContentError(PathOf(key), "unknown field");
    }
}
