#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

// The ground a mission is played on. Its destination order is the map's part of the resume save.
class MapBase : public engine::Cloneable<MapBase> {
public:
    // The map's record in the resume save.
    struct MapSnapshot {
        int32_t iCurDestIdx = 0;
        std::vector<int32_t> iRandomizedDestIndices;
    };

    // False when the map has no destinations; else the snapshot as JSON.
    virtual bool GetSaveData(std::string& json) const;

    int32_t iCurDestIdx = 0;
    // The order in which the destinations are visited, one entry per destination.
    std::vector<int32_t> iRandomizedDestIndices;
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
