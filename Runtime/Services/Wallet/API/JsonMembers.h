#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Narrow.h"

// Reading the wallet's JSON records: a missing or null member keeps the default, anything else
// must have the member's shape.
namespace Orvane::Platform::Wallet::API::detail {

// A record must be a JSON object; anything else is a reading error.
inline void RequireObject(const nlohmann::ordered_json& j, const char* record) {
    if (!j.is_object()) throw std::invalid_argument(std::string(record) + " is no JSON object: " + j.type_name());
}

template <class T>
void ReadMember(const nlohmann::ordered_json& j, const char* key, T& into) {
    const auto it = j.find(key);
    if (it != j.end() && !it->is_null()) it->get_to(into);
}

template <class T>
void ReadMember(const nlohmann::ordered_json& j, const char* key, std::optional<T>& into) {
    const auto it = j.find(key);
    if (it != j.end() && !it->is_null()) into = it->template get<T>();
}

// A JSON object read as its members in order.
template <class T>
void ReadMember(const nlohmann::ordered_json& j, const char* key, std::vector<std::pair<std::string, T>>& into) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    RequireObject(*it, key);
    into.clear();
    for (const auto& [name, value] : it->items()) into.emplace_back(name, value.template get<T>());
}

template <class T>
void ReadMember(const nlohmann::ordered_json& j, const char* key,
                std::optional<std::vector<std::pair<std::string, T>>>& into) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    into.emplace();
    ReadMember(j, key, *into);
}

// A 64-bit amount; a number beyond the range is a reading error, never a wrapped value.
inline void ReadAmount(const nlohmann::ordered_json& j, const char* key, std::int64_t& into) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    const auto amount = engine::JsonIntegerChecked<std::int64_t>(*it);
    if (!amount) throw std::out_of_range(std::string("\"") + key + "\" " + it->dump() + " is not a 64-bit integer");
    into = *amount;
}

}  // namespace Orvane::Platform::Wallet::API::detail
