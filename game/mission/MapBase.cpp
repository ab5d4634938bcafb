/*
 * Keeps the order in which a map's destinations are visited, saves and restores it, and gives
 * derived maps shared camera, boundary and tile helpers. MapManager copies a template, keeps the
 * copy as CurMap and calls Init, which has to run before destinations are asked for because it
 * builds the order. GetNextUnusedDest then walks that order through iCurDestIdx, and GetSaveData
 * writes both as JSON for a later Init to read back.
 */
#include "game/mission/MapBase.h"

#include <cmath>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/SessionData.h"
#include "game/mission/DestinationNode.h"
#include "game/mission/GameManager.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/GameplayCam.h"

engine::ObjRef<MapManager> MapManager::Instance;

namespace {

using Snapshot = MapBase::MapSnapshot;

// Missing keys keep their defaults; a value of the wrong kind fails the whole record.
bool ReadInt(const nlohmann::json& value, int64_t& out) {
    // A float such as 2.0 is refused too, since only JSON integers count.
    if (!value.is_number_integer()) return false;
    out = value.get<int64_t>();
    return true;
}

bool ParseSnapshot(const std::string& json, Snapshot& out) {
    // The last argument turns parse exceptions off: broken text gives a discarded value, which is
    // not an object and fails the next test.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return false;
    int64_t value = 0;
    if (auto it = j.find("iCurDestIdx"); it != j.end()) {
        // The value is read as 64 bits first, so a number too large for int32_t is refused instead
        // of being cut down by the cast.
        if (!ReadInt(*it, value) || value < INT32_MIN || value > INT32_MAX) return false;
        out.iCurDestIdx = static_cast<int32_t>(value);
    }
    if (auto it = j.find("iRandomizedDestIndices"); it != j.end()) {
        if (!it->is_array()) return false;
        out.iRandomizedDestIndices.clear();
        for (const auto& entry : *it) {
            if (!ReadInt(entry, value) || value < INT32_MIN || value > INT32_MAX) return false;
            out.iRandomizedDestIndices.push_back(static_cast<int32_t>(value));
        }
    }
    return true;
}

// The record fits a map of `count` destinations when its next position lies inside the order and
// its first `count` entries visit every destination once.
bool FitsMap(const Snapshot& snapshot, size_t count) {
    if (snapshot.iCurDestIdx < 0 || static_cast<size_t>(snapshot.iCurDestIdx) >= count) return false;
    if (snapshot.iRandomizedDestIndices.size() < count) return false;
    std::vector<bool> seen(count, false);
    for (size_t i = 0; i < count; ++i) {
        const int32_t index = snapshot.iRandomizedDestIndices[i];
        // For three destinations, 2, 0, 1 passes, while 2, 0, 2 fails at the repeated 2. With
        // `count` distinct indices below `count`, none can be missing.
        if (index < 0 || static_cast<size_t>(index) >= count || seen[static_cast<size_t>(index)]) return false;
        seen[static_cast<size_t>(index)] = true;
    }
    return true;
}

}  // namespace

void MapBase::Init() {
    cam = GameManager::Instance ? GameManager::Instance->GameCam : nullptr;
    BoundariesActive = false;
    iRandomizedDestIndices.resize(Destinations.size());
    std::iota(iRandomizedDestIndices.begin(), iRandomizedDestIndices.end(), 0);
    iCurDestIdx = 0;
    for (DestinationNode* node : Destinations)
        if (node) node->Init();
    // Restoring is tried first, and its success skips the shuffle, so a resumed order stays as
    // saved. With neither, the order remains 0, 1, 2 and so on.
    if (!RestoreDestinationOrder() && ObjectivesPickRandomDestination) StaticUtils::Randomize(iRandomizedDestIndices);
}

// Writes to the map only after all checks have passed, so a false return leaves the order built by
// Init untouched.
bool MapBase::RestoreDestinationOrder() {
    std::string json;
    if (!SessionData::IsResumingGame || !LoadSaveProgress::GetMapResumeData(json)) return false;
    Snapshot snapshot;
    // The record is a local file: one that does not fit this map would index past its nodes.
    if (!ParseSnapshot(json, snapshot) || !FitsMap(snapshot, Destinations.size())) {
        engine::Log::Warning("The map's resume record does not fit its {0} destinations; starting a new order",
                             Destinations.size());
        return false;
    }
    iCurDestIdx = snapshot.iCurDestIdx;
    // Both sides are long enough: FitsMap has checked the source, and Init has sized the target to
    // Destinations.
    std::copy_n(snapshot.iRandomizedDestIndices.begin(), Destinations.size(), iRandomizedDestIndices.begin());
    return true;
}

DestinationNode* MapBase::GetNextUnusedDest(int32_t& position) {
    const auto count = static_cast<int32_t>(iRandomizedDestIndices.size());
    if (count == 0) {
        position = -1;
        return nullptr;
    }
    if (iCurDestIdx < 0 || iCurDestIdx >= count) iCurDestIdx = 0;
    position = iCurDestIdx;
    const int32_t given = iRandomizedDestIndices[static_cast<size_t>(iCurDestIdx)];
    // Fetched before the wrap below, because a reshuffle can put another destination at this
    // position.
    DestinationNode* node = GetNodeAtIdx(iCurDestIdx);
    ++iCurDestIdx;
    if (iCurDestIdx < count) return node;
    iCurDestIdx = 0;
    if (ObjectivesPickRandomDestination) {
        // Suppose the old round ended with destination 1 and the shuffle gives 1, 2, 0: the next
        // call then starts at position 1 and hands out 2, and destination 1 sits out that round. A
        // single destination has no alternative and simply repeats.
        StaticUtils::Randomize(iRandomizedDestIndices);
        // Skipping the first entry keeps the same destination from coming twice in a row.
        if (count >= 2 && iRandomizedDestIndices.front() == given) iCurDestIdx = 1;
    }
    return node;
}

DestinationNode* MapBase::GetNodeAtIdx(int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= iRandomizedDestIndices.size()) return nullptr;
    const int32_t index = iRandomizedDestIndices[static_cast<size_t>(position)];
    if (index < 0 || static_cast<size_t>(index) >= Destinations.size()) return nullptr;
    return Destinations[static_cast<size_t>(index)];
}

// Since iCurDestIdx is already the next position, a resumed map goes on with the destination after
// the last one given. On false, `json` is left alone.
bool MapBase::GetSaveData(std::string& json) const {
    if (iRandomizedDestIndices.empty()) return false;
    nlohmann::ordered_json j;
    j["iCurDestIdx"] = iCurDestIdx;
    j["iRandomizedDestIndices"] = iRandomizedDestIndices;
    json = j.dump();
    return true;
}

// Nothing here clears bBoundsNeedUpdating, so the answer stays true on later calls until the flag
// is reset elsewhere, normally once the limits have been worked out.
bool MapBase::BoundsChanged() {
    if (BarrierManager::MapBoundsActive != bMapBoundsLastFrame) {
        bMapBoundsLastFrame = BarrierManager::MapBoundsActive;
        bBoundsNeedUpdating = true;
    }
    return bBoundsNeedUpdating;
}

void MapBase::SnapToTileGrid(engine::Vector2 position) {
    // A zero TileWrap would divide by zero. With 4, x = 10.5 snaps to 8 and -10.5 to -8, and
    // everything between -4 and 4 snaps to 0.
    if (!MainMapTransform || TileWrap == 0.0f) return;
    MainMapTransform->SetPosition(engine::Vector3(TileWrap * std::trunc(position.x / TileWrap),
                                                  TileWrap * std::trunc(position.y / TileWrap), 0.0f));
}

engine::Vector3 MapBase::CamPosition() const {
    const GameplayCam* view = cam.Get();
    return view && view->CamTransform ? view->CamTransform->position() : engine::Vector3::zero;
}

float MapBase::CamHalfWidth() const { return cam ? cam->LocalFrustumRight : 0.0f; }

float MapBase::CamHalfHeight() const { return cam ? cam->LocalFrustumTop : 0.0f; }

void MapBase::RemapReferences(const engine::CloneMap& map) {
    // Bound by reference, so the remapped pointer lands in the vector and not in a loop copy.
    for (DestinationNode*& node : Destinations) map.Remap(node);
    map.Remap(MainMapTransform);
    map.Remap(CurBottomBoundary);
}

void MapManager::Awake() {
    // The first manager keeps the role; a second one leaves Instance as it is.
    if (Instance) {
        engine::Log::Warning("MapManager has already been initialized!");
        return;
    }
    Instance = this;
}

void MapManager::LoadTilemap(const MapBase& mapTemplate) {
    MapBase* map = engine::Instantiate(mapTemplate, MapContainerTransform);
    if (!map) {
        engine::Log::Error("MapManager could not copy the map template {0}", mapTemplate.name());
        return;
    }
    // Reached only when the copy succeeded, so after a failure the earlier map stays current.
    CurMap = map;
    map->Init();
}

void MapManager::FrameUpdate() {
    MapBase* map = CurMap.Get();
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (!map || !squads || !squads->LocalPlayer) return;
    map->UpdatePos(squads->LocalPlayer->Pos);
}

void MapManager::RemapReferences(const engine::CloneMap& map) { map.Remap(MapContainerTransform); }
