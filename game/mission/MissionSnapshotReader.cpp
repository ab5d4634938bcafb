/*
 * Parses a JSON text once and hands out typed values into fields the caller owns, so a caller
 * makes its run of Read calls and asks Ok at the end. The overloads share bOk: a value of the
 * wrong kind clears it, no later read sets it again, and Find then yields null, so the remaining
 * fields stay as they are. Fields read before the failure keep their new values.
 */
#include "game/mission/MissionSnapshotReader.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Narrow.h"
#include "game/mission/MissionEventList.h"

namespace {

// A number written with a fraction, even 3.0, is a float to the parser and gives nullopt instead
// of being rounded.
std::optional<int32_t> ReadInt(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    return engine::JsonIntegerChecked<int32_t>(value);
}

}  // namespace

// With exceptions turned off, malformed text parses to a discarded value, which is no object. The
// initialiser of bOk reads j, so j has to stay declared first.
MissionSnapshotReader::MissionSnapshotReader(const std::string& text)
    : j(nlohmann::json::parse(text, nullptr, false)), bOk(j.is_object()) {}

const nlohmann::json* MissionSnapshotReader::Find(const char* key) const {
    if (!bOk) return nullptr;
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

void MissionSnapshotReader::Read(const char* key, bool& field) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (value->is_boolean()) field = value->get<bool>();
    else bOk = false;
}

void MissionSnapshotReader::Read(const char* key, int32_t& field) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (const auto read = ReadInt(*value)) field = *read;
    else bOk = false;
}

void MissionSnapshotReader::Read(const char* key, float& field) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    // NaN stands in for a non-number, so the finite test below rejects both cases. The range is
    // checked as a double because narrowing an out-of-range value to float is undefined.
    const double read = value->is_number() ? value->get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (std::isfinite(read) && std::abs(read) <= std::numeric_limits<float>::max()) field = static_cast<float>(read);
    else bOk = false;
}

void MissionSnapshotReader::Read(const char* key, std::string& field) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (value->is_string()) field = value->get<std::string>();
    else bOk = false;
}

void MissionSnapshotReader::Read(const char* key, std::vector<int32_t>& field) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_array()) {
        bOk = false;
        return;
    }
    // Collected apart from the field, so [1, 2, "x"] leaves the field's old contents whole.
    std::vector<int32_t> read;
    read.reserve(value->size());
    for (const auto& entry : *value) {
        const auto number = ReadInt(entry);
        if (!number) {
            bOk = false;
            return;
        }
        read.push_back(*number);
    }
    field = std::move(read);
}

bool MissionSnapshotReader::CheckpointFits(const MissionEventList& list, int32_t eventIdx, float time) {
    // An index equal to the event count passes: with 3 events, 0 to 3 fit. The sign is tested
    // first because the cast would turn a negative index into a huge one.
    return eventIdx >= 0 && static_cast<size_t>(eventIdx) <= list.Events.size() && time >= 0.0f;
}
