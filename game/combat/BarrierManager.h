#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"

class BarrierObj;

// The walls that close the play area around the camera's view for a boss fight or a scripted
// part of a mission. It owns a pool of identical wall pieces, lays them out as a rectangle of
// tiles (a top and a bottom row, two side columns), publishes the walled area for the maps and
// spawners, and takes the walls down again one after another.
class BarrierManager : public engine::Cloneable<BarrierManager> {
public:
    static constexpr int32_t barrierPoolSize = 300;

    static engine::ObjRef<BarrierManager> Instance;
    // The walls are up, and the inside corners of the walled area (top is the larger y).
    static inline bool MapBoundsActive = false;
    static inline engine::Vector2 MapTL{};
    static inline engine::Vector2 MapBR{};

    // Designer data.
    engine::Vector2 DeactivationDelayRange{0.0f, 0.25f};  // random delay before each wall goes
    // The arena layout's size in camera half extents: x for the right and bottom, y for the left and top.
    engine::Vector2 FrustumMultiplierSizeHoriz{1.0f, 1.0f};
    engine::Vector2 FrustumMultiplierSizeVert{1.0f, 1.0f};
    engine::Transform* BarrierObjectsContainer = nullptr;
    BarrierObj* BarrierObject = nullptr;  // the wall template; its collider is a box

    float dt = 0.0f;
    std::vector<BarrierObj*> freePool;
    std::vector<BarrierObj*> inUsePool;
    engine::Vector2 initPos;  // the last placed position

    // Registers the manager and makes the whole pool.
    virtual void Init();
    // Steps every wall in use; a wall that has been taken down goes back to the free pool.
    virtual void FrameUpdate(float inDt);
    virtual void LateFrameUpdate();
    virtual void ResetObj() { ClearBarriers(); }

    // Walls around the view, reaching further above it than below, fitted sideways into the
    // map's squad limits. Returns the centre of the walled area.
    engine::Vector2 SpawnMapBoundsForGame();
    // The same with the arena's sizes.
    void SpawnMapBoundsForArena();
    // Every wall goes after its own random delay; the area is open at once.
    void RemoveMapBounds();
    // Hides every wall in use at once; they stay in use.
    void ClearBarriers();

    // The last free wall, now in use; none when the pool is used up.
    BarrierObj* GetFromPool();
    void ReturnToPool(BarrierObj* wall);
    // Lays the walls out around MapTL-MapBR and makes the inside exact to the wall grid.
    void SetupBarriers(bool left, bool right);

    static void ResetForTests();

protected:
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Fits the area sideways into the current map's squad limits; clears the flag of a side
    // that then needs no wall.
    static void FitIntoMap(bool& left, bool& right);
    void Place(float x, float y);

    engine::Vector2 wallSize;
};
