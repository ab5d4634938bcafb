#include "game/mission/MapBase.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

engine::ObjRef<MapManager> MapManager::Instance;

bool MapBase::GetSaveData(std::string& json) const {
    if (iRandomizedDestIndices.empty()) return false;
    nlohmann::ordered_json j;
    j["iCurDestIdx"] = iCurDestIdx;
    j["iRandomizedDestIndices"] = iRandomizedDestIndices;
    json = j.dump();
    return true;
}

void MapManager::Awake() {
    if (Instance) {
        engine::Log::Warning("MapManager has already been initialized!");
        return;
    }
    Instance = this;
}
