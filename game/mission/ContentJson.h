#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Narrow.h"

// Readers shared by the JSON forms of the designer records: a missing or null key keeps the
// default, a value of the wrong type throws nlohmann's exception for the caller to report.
namespace ContentJson {

template <class T>
void Read(const nlohmann::json& j, const char* key, T& value) {
    const auto it = j.find(key);
    if (it != j.end() && !it->is_null()) it->get_to(value);
}

// Numbers are held to 32 bits with a warning rather than wrapped.
inline void Read(const nlohmann::json& j, const char* key, int32_t& value) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    value = engine::JsonIntegerClamped<int32_t>(*it, key);
}

template <class E>
void ReadEnum(const nlohmann::json& j, const char* key, E& value) {
    int32_t number = static_cast<int32_t>(value);
    Read(j, key, number);
    value = static_cast<E>(number);
}

}  // namespace ContentJson
