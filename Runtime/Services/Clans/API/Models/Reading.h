#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Narrow.h"

// Member readers of the clans backends' replies. A missing or null member keeps its empty value;
// a member of the wrong type or out of its range throws, naming the member, so the reply counts
// as undecodable.
namespace Orvane::Platform::Clans::API::Models::Reading {

using Json = nlohmann::ordered_json;

inline const Json* Find(const Json& j, const char* key) {
    if (!j.is_object()) throw std::invalid_argument("a clans record must be a JSON object");
    const auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

template <class T>
T Whole(const Json& value, const char* key) {
    const auto narrowed = value.is_number() ? engine::JsonIntegerChecked<T>(value) : std::nullopt;
    if (!narrowed) throw std::out_of_range("\"" + std::string(key) + "\" is no " + std::to_string(sizeof(T) * 8) +
                                           "-bit integer");
    return *narrowed;
}

// Texts, flags, text maps and records (through their from_json).
template <class T>
void Read(const Json& j, const char* key, T& out) {
    if (const Json* value = Find(j, key)) value->get_to(out);
}

template <class T>
void Read(const Json& j, const char* key, std::optional<T>& out) {
    if (const Json* value = Find(j, key)) out = value->get<T>();
}

inline void Read(const Json& j, const char* key, std::int32_t& out) {
    if (const Json* value = Find(j, key)) out = Whole<std::int32_t>(*value, key);
}

inline void Read(const Json& j, const char* key, std::int64_t& out) {
    if (const Json* value = Find(j, key)) out = Whole<std::int64_t>(*value, key);
}

inline void Read(const Json& j, const char* key, std::map<std::string, std::int32_t>& out) {
    const Json* value = Find(j, key);
    if (value == nullptr) return;
    if (!value->is_object()) throw std::invalid_argument("\"" + std::string(key) + "\" is not an object");
    out.clear();
    for (const auto& [name, number] : value->items()) out[name] = Whole<std::int32_t>(number, key);
}

}  // namespace Orvane::Platform::Clans::API::Models::Reading
