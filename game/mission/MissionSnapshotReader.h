#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

class MissionEventList;

// Reads a mission kind's resume snapshot, a JSON object from the local resume save. A missing key
// keeps the field's default and an unknown key is ignored; a value of the wrong kind (or text that
// is no object) spoils the whole record, which `Ok` then reports.
class MissionSnapshotReader {
public:
    explicit MissionSnapshotReader(const std::string& text);

    bool Ok() const { return bOk; }

    void Read(const char* key, bool& field);
    void Read(const char* key, int32_t& field);
    // Finite numbers within the float range only.
    void Read(const char* key, float& field);
    void Read(const char* key, std::string& field);
    void Read(const char* key, std::vector<int32_t>& field);

    // Whether a saved timeline checkpoint lies on `list`: an event index within its events and a
    // list time that is not negative.
    static bool CheckpointFits(const MissionEventList& list, int32_t eventIdx, float time);

private:
    const nlohmann::json* Find(const char* key) const;

    nlohmann::json j;
    bool bOk = false;
};
