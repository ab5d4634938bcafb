#include "game/mission/MissionManager.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

engine::ObjRef<MissionManager> MissionManager::Instance;

void MissionManager::Awake() {
    if (Instance) {
        engine::Log::Warning("MissionManager has already been initialized!");
        return;
    }
    Instance = this;
}

CurMissionData MissionManager::GetMissionInfo() const {
    return {};
}

std::string MissionManager::GetMissionSaveData() const {
    return CurMission ? CurMission->GetSaveData() : std::string();
}

std::string MissionManager::ToJson(const CurMissionData& data) {
    nlohmann::ordered_json j;
    j["campHash"] = data.campHash;
    j["iMissionIdx"] = data.iMissionIdx;
    return j.dump();
}

bool MissionManager::FromJson(const std::string& json, CurMissionData& data) {
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return false;
    CurMissionData read;
    const auto hash = j.find("campHash");
    if (hash != j.end()) {
        if (!hash->is_number_unsigned()) return false;
        read.campHash = hash->get<uint32_t>();
    }
    const auto idx = j.find("iMissionIdx");
    if (idx != j.end()) {
        if (!idx->is_number_integer()) return false;
        read.iMissionIdx = idx->get<int32_t>();
    }
    data = read;
    return true;
}

bool MissionManager::SetMissionForResume(const std::string& json) {
    CurMissionData data;
    if (!FromJson(json, data)) return false;
    return false;
}
