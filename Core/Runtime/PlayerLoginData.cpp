/*
 * Converts login records to and from JSON through the two functions nlohmann finds by
 * argument-dependent lookup.
 */
#include "Core/Runtime/PlayerLoginData.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

void Put(nlohmann::ordered_json& j, const char* key, const std::optional<std::string>& value) {
    if (value) {
        j[key] = *value;
    } else {
        j[key] = nullptr;
    }
}

void Take(const nlohmann::ordered_json& j, const char* key, std::optional<std::string>& out) {
    auto it = j.find(key);
    // Absent and null count the same and leave `out` untouched; another non-text value throws with
    // the member's name.
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) throw std::invalid_argument(std::string("member '") + key + "' is not a text");
    out = it->get<std::string>();
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const PlayerLoginData& record) {
    j = nlohmann::ordered_json::object();
    Put(j, "Id", record.Id);
    Put(j, "SecurityToken", record.SecurityToken);
    Put(j, "ShortId", record.ShortId);
}

void from_json(const nlohmann::ordered_json& j, PlayerLoginData& record) {
    if (!j.is_object()) throw std::invalid_argument("the login record is not an object");
    // Needed because Take skips missing members: a reused record would otherwise keep its old
    // values for them.
    record = {};
    Take(j, "Id", record.Id);
    Take(j, "SecurityToken", record.SecurityToken);
    Take(j, "ShortId", record.ShortId);
}
