#pragma once

#include "game/mission/MapBase.h"

// A closed, arena-like map: the camera's view stays inside its camera limits, the squad inside
// its player area (cut down further by the boss walls while they stand), and enemies that
// would spawn outside the area are mirrored into it unless the map allows them out there.
class MapFixedSize : public engine::Cloneable<MapFixedSize, MapBase> {
public:
    // Designer data.
    bool AllowEnemiesToSpawnBeyondBoundaries = false;
    engine::Transform* CamBoundaryTopLeft = nullptr;
    engine::Transform* CamBoundaryBottomRight = nullptr;
    engine::Transform* PlayerTopLeftBoundary = nullptr;
    engine::Transform* PlayerBottomRightBoundary = nullptr;

    // The player area, read at Init.
    engine::Vector2 playerBoundaryTL;
    engine::Vector2 playerBoundaryBR;

    void Init() override;
    // Works the squad limits out again when the walls changed (Game and Arena modes only).
    void FrameUpdate() override;
    void CheckMapBoundaries(float x, float y, float z, engine::Vector3& position) const override;
    // Each axis of a point outside the squad limits is mirrored once; the result is not tested again.
    bool CheckSpawnLocation(engine::Vector2 offset, engine::Vector2& outOffset, bool& valid) const override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
