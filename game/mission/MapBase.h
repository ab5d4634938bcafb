#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class DestinationNode;
class GameplayCam;

// The ground a mission is played on, base of every map kind. It answers where the camera may go
// (`CheckMapBoundaries`), where the squad may go (`TopLeftBoundary`, `BottomRightBoundary` while
// `BoundariesActive`), whether and from which angle an enemy may spawn, and in which order the
// objectives visit its destinations. That order is the map's part of the resume save.
//
// Spawn offsets are relative to the camera's centre; angles are radians with 0 up the screen,
// growing clockwise (direction (sin, cos)).
class MapBase : public engine::Cloneable<MapBase> {
public:
    // The map's record in the resume save.
    struct MapSnapshot {
        int32_t iCurDestIdx = 0;
        std::vector<int32_t> iRandomizedDestIndices;
    };

    // Designer data.
    float TileWrap = 4.0f;  // background tile size; the main transform snaps to multiples of it
    bool ObjectivesPickRandomDestination = true;
    std::vector<DestinationNode*> Destinations;
    engine::Transform* MainMapTransform = nullptr;  // the tiled background

    // Lower limits of a vertical map (the trapped character moves them after its rescue).
    engine::Transform* CurBottomBoundary = nullptr;
    float CurMapMinY = 0.0f;
    // The squad's limits apply; top is the larger y.
    bool BoundariesActive = false;
    engine::Vector2 TopLeftBoundary;
    engine::Vector2 BottomRightBoundary;
    engine::ObjRef<GameplayCam> cam;
    bool bBoundsNeedUpdating = false;
    bool bMapBoundsLastFrame = false;  // the walls' flag as last seen
    // The order in which the destinations are visited (indices into `Destinations`) and the next
    // position in it.
    std::vector<int32_t> iRandomizedDestIndices;
    int32_t iCurDestIdx = 0;

    // Set-up once the map is made: camera, destination order (restored or shuffled), nodes.
    virtual void Init();
    // The map's own step, once per frame after the camera has been placed.
    virtual void FrameUpdate() {}
    // Follows the local squad leader; the base map stays where it is.
    virtual void UpdatePos(engine::Vector2 position) { (void)position; }
    // The camera point kept inside the map's camera limits; the base map has none.
    virtual void CheckMapBoundaries(float x, float y, float z, engine::Vector3& position) const {
        position = engine::Vector3(x, y, z);
    }
    virtual void SetTopMapBoundary(bool active, engine::Transform* top, float maxY) {
        (void)active, (void)top, (void)maxY;
    }
    // True when the offset had to be mirrored into the play area; `valid` false when no point
    // could be found. The base map takes every offset as it is.
    virtual bool CheckSpawnLocation(engine::Vector2 offset, engine::Vector2& outOffset, bool& valid) const {
        outOffset = offset;
        valid = true;
        return false;
    }
    virtual float ValidateSpawnAngle(float angle) const { return angle; }

    // The node at the next position of the order and that position; once the order is used up
    // it starts again (reshuffled, never with the node just given). None without destinations.
    DestinationNode* GetNextUnusedDest(int32_t& position);
    // The node at a position of the order; none for a position outside it.
    DestinationNode* GetNodeAtIdx(int32_t position) const;

    // False when the map has no destinations; else the snapshot as JSON.
    virtual bool GetSaveData(std::string& json) const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    // True when the squad limits are to be worked out again: a kind asked for it, or the walls
    // went up or down since the last look (which also sets `bBoundsNeedUpdating`).
    bool BoundsChanged();
    // The main transform on the tile grid at `position`, truncated towards zero.
    void SnapToTileGrid(engine::Vector2 position);

    // The view's centre and half extents; zero without a camera.
    engine::Vector3 CamPosition() const;
    float CamHalfWidth() const;
    float CamHalfHeight() const;

private:
    // The stored order when resuming a mission whose save holds a map record that fits this map.
    bool RestoreDestinationOrder();
};

// Makes the mission's map from its template and keeps the one in use.
class MapManager : public engine::Cloneable<MapManager> {
public:
    static engine::ObjRef<MapManager> Instance;

    engine::Transform* MapContainerTransform = nullptr;  // designer: parent of the map
    engine::ObjRef<MapBase> CurMap;

    // A copy of the template under the container becomes the current map and is set up.
    virtual void LoadTilemap(const MapBase& mapTemplate);
    // Moves the current map with the local squad leader.
    virtual void FrameUpdate();

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
