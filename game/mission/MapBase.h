#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

// The ground a mission is played on. Its destination order is the map's part of the resume save.
class MapBase : public engine::Cloneable<MapBase> {
public:
    // The map's record in the resume save.
    struct MapSnapshot {
        // The point kept inside the map's play area; the base map has no boundaries.
    virtual void CheckMapBoundaries(float x, float y, float z, engine::Vector3& position) const {
        position = engine::Vector3(x, y, z);
    }
    // The map's own step, once per frame after the camera has been placed.
    virtual void FrameUpdate() {}

    int32_t iCurDestIdx = 0;
        std::vector<int32_t> iRandomizedDestIndices;
    };

    // False when the map has no destinations; else the snapshot as JSON.
    virtual bool GetSaveData(std::string& json) const;

    // The point kept inside the map's play area; the base map has no boundaries.
    virtual void CheckMapBoundaries(float x, float y, float z, engine::Vector3& position) const {
        position = engine::Vector3(x, y, z);
    }
    // The map's own step, once per frame after the camera has been placed.
    virtual void FrameUpdate() {}

    int32_t iCurDestIdx = 0;
    // The order in which the destinations are visited, one entry per destination.
    std::vector<int32_t> iRandomizedDestIndices;
};

// A runner level's map: the view's top edge stops at `MapStopTrans` once the mission waits for its end.
class MapRunner : public engine::Cloneable<MapRunner, MapBase> {
public:
    engine::ObjRef<engine::Object> MapStopTrans;
};

// Makes the mission's map and keeps the one in use.
class MapManager : public engine::Cloneable<MapManager> {
public:
    static engine::ObjRef<MapManager> Instance;

    engine::ObjRef<MapBase> CurMap;

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
};
