#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Store/API/Models/StoreContent.h"
#include "engine/core/Narrow.h"

// Member readers shared by the store's answer models. A missing or null member keeps the default;
// a member of the wrong type or out of its range throws, naming the member.
namespace Orvane::Platform::Store::API::Models::Reading {

using Json = nlohmann::ordered_json;

// The member's value; null when it is missing or JSON null.
inline const Json* Member(const Json& j, const char* key) {
    if (!j.is_object()) throw std::invalid_argument("expected an object holding \"" + std::string(key) + "\"");
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    return &*it;
}

inline const Json& Required(const Json& j, const char* key) {
    const Json* value = Member(j, key);
    if (value == nullptr) throw std::invalid_argument("\"" + std::string(key) + "\" is missing");
    return *value;
}

inline void Text(const Json& j, const char* key, std::string& out) {
    if (const Json* value = Member(j, key)) out = value->get<std::string>();
}

inline void Text(const Json& j, const char* key, std::optional<std::string>& out) {
    if (const Json* value = Member(j, key)) out = value->get<std::string>();
}

inline void Flag(const Json& j, const char* key, bool& out) {
    if (const Json* value = Member(j, key)) out = value->get<bool>();
}

// A whole number within T's range (a fraction is cut toward zero, as every reader of outside
// integers does).
template <class T>
T IntegerOf(const Json& value, const std::string& what) {
    if (!value.is_number()) throw std::invalid_argument(what + " is not a number");
    const auto narrowed = engine::JsonIntegerChecked<T>(value);
    if (!narrowed) throw std::out_of_range(what + " is out of the " + std::to_string(sizeof(T) * 8) + "-bit range");
    return *narrowed;
}

inline void Int32(const Json& j, const char* key, std::int32_t& out) {
    if (const Json* value = Member(j, key)) out = IntegerOf<std::int32_t>(*value, "\"" + std::string(key) + "\"");
}

inline void Float32(const Json& j, const char* key, float& out) {
    const Json* value = Member(j, key);
    if (value == nullptr) return;
    if (!value->is_number()) throw std::invalid_argument("\"" + std::string(key) + "\" is not a number");
    const double v = value->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        throw std::out_of_range("\"" + std::string(key) + "\" is out of the 32-bit float range");
    }
    out = static_cast<float>(v);
}

// A text-keyed map of whole numbers, each within the range of the map's value type.
template <class Map>
void NumberMap(const Json& j, const char* key, std::optional<Map>& out) {
    const Json* value = Member(j, key);
    if (value == nullptr) return;
    if (!value->is_object()) throw std::invalid_argument("\"" + std::string(key) + "\" is not an object");
    Map map;
    for (const auto& [name, amount] : value->items()) {
        map[name] = IntegerOf<typename Map::mapped_type>(amount, "\"" + std::string(key) + "\"." + name);
    }
    out = std::move(map);
}

inline void AnyValues(const Json& j, const char* key, std::optional<AnyMap>& out) {
    const Json* value = Member(j, key);
    if (value == nullptr) return;
    if (!value->is_object()) throw std::invalid_argument("\"" + std::string(key) + "\" is not an object");
    out = value->get<AnyMap>();
}

// A list of records read by their own from_json; missing or null is an empty list.
template <class T>
void List(const Json& j, const char* key, std::vector<T>& out) {
    const Json* value = Member(j, key);
    if (value == nullptr) return;
    if (!value->is_array()) throw std::invalid_argument("\"" + std::string(key) + "\" is not a list");
    out.clear();
    out.reserve(value->size());
    for (const Json& element : *value) out.push_back(element.get<T>());
}

template <class T>
void List(const Json& j, const char* key, std::optional<std::vector<T>>& out) {
    if (Member(j, key) == nullptr) return;
    std::vector<T> list;
    List(j, key, list);
    out = std::move(list);
}

}  // namespace Orvane::Platform::Store::API::Models::Reading
