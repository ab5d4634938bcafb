#include "game/mission/MissionManager.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "engine/core/Narrow.h"
#include "engine/log/Log.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"

engine::ObjRef<MissionManager> MissionManager::Instance;

void MissionManager::Awake() {
    if (Instance) {
        engine::Log::Warning("MissionManager has already been initialized!");
        return;
    }
    Instance = this;
}

CurMissionData MissionManager::GetMissionInfo() const {
    CurMissionData data;
    if (SessionData::CampaignData) data.campHash = SessionData::CampaignData->GetHash32();
    data.iMissionIdx = SessionData::Int("MissionKey");
    return data;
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
        const auto value = hash->is_number_integer() ? engine::JsonIntegerChecked<uint32_t>(*hash) : std::nullopt;
        if (!value) return false;
        read.campHash = *value;
    }
    const auto idx = j.find("iMissionIdx");
    if (idx != j.end()) {
        const auto value = idx->is_number_integer() ? engine::JsonIntegerChecked<int32_t>(*idx) : std::nullopt;
        if (!value) return false;
        read.iMissionIdx = *value;
    }
    data = read;
    return true;
}

bool MissionManager::SetMissionForResume(const std::string& json) {
    CurMissionData data;
    if (!FromJson(json, data)) {
        engine::Log::Error("Stored mission could not be read: {0}", json);
        return false;
    }
    if (!CampaignManager::Instance || !CampaignManager::Instance->CampaignsSO) return false;
    auto campaign = CampaignManager::Instance->CampaignsSO->GetCampaignFromHash(data.campHash);
    // a stored mission that names no mission of this build cannot be resumed
    if (!campaign || !campaign->Campaign || data.iMissionIdx < 0 ||
        static_cast<size_t>(data.iMissionIdx) >= campaign->Campaign->Missions.size() ||
        !campaign->Campaign->Missions[static_cast<size_t>(data.iMissionIdx)]) {
        engine::Log::Error("Stored mission {0} of campaign {1} is not known", data.iMissionIdx, data.campHash);
        return false;
    }
    SessionData::CampaignData = campaign;
    SessionData::IntDict["MissionKey"] = data.iMissionIdx;
    SessionData::CurrentMission = campaign->Campaign->Missions[static_cast<size_t>(data.iMissionIdx)];
    return true;
}

int32_t MissionManager::GetAttempts(bool increment) {
    if (!SessionData::CampaignData || !SessionData::IntDict.contains("MissionKey") || !SessionData::CurrentMission) {
        return 1;
    }
    auto& record = SessionData::CurrentMission->ServerCampaignMissionData;
    if (!record) record = std::make_shared<protos::ProtoPlayerMission>();
    if (increment) record->set_total_attempts(record->total_attempts() + 1);
    return record->total_attempts();
}
