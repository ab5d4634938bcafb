/*
 * Builds a temporary rectangle of wall tiles around the camera view and takes it down again. A
 * spawn call derives the area from the view, shifts it into the map, rounds it to whole tiles and
 * places walls from a fixed pool, which Init must have filled. The corners and the active flag are
 * class-wide, so the steps pass the area along through them. FrameUpdate must keep running after
 * removal, since that is where walls go back to the free list.
 */
#include "game/combat/BarrierManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "game/combat/BarrierObj.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/presentation/GameplayCam.h"

engine::ObjRef<BarrierManager> BarrierManager::Instance;

namespace {

// The game layout's reach in camera half extents: to each side, above and below the view.
constexpr float kGameHalfWidths = 1.3f;
constexpr float kGameHalfHeightsAbove = 1.5f;
constexpr float kGameHalfHeightsBelow = 0.7f;

struct View {
    float cx = 0.0f, cy = 0.0f, halfWidth = 0.0f, halfHeight = 0.0f;
};

// Without a camera the view is all zeros, so the area shrinks to a point at the origin. With a
// camera but no transform, the extents are real and only the centre stays at the origin.
View MissionView() {
    View view;
    const GameplayCam* cam = GameManager::Instance ? GameManager::Instance->GameCam.Get() : nullptr;
    if (!cam) return view;
    if (cam->CamTransform) {
        const engine::Vector3 p = cam->CamTransform->position();
        view.cx = p.x;
        view.cy = p.y;
    }
    view.halfWidth = cam->LocalFrustumRight;
    view.halfHeight = cam->LocalFrustumTop;
    return view;
}

}  // namespace

void BarrierManager::Init() {
    // A second manager is refused before it makes any walls, so its pool stays empty and the first
    // one remains registered.
    if (Instance) {
        engine::Log::Error("BarrierManager has already been initialized!");
        return;
    }
    Instance = this;
    freePool.reserve(barrierPoolSize);
    inUsePool.reserve(barrierPoolSize);
    if (!BarrierObject) {
        engine::Log::Error("BarrierManager has no barrier template");
        return;
    }
    // The tile size comes from the template's box, and the whole layout is measured by it. Without
    // a box the pool is still made, but SetupBarriers returns before placing anything.
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(BarrierObject->Collider))
        wallSize = box->size();
    else
        engine::Log::Error("The barrier template needs a box collider");
    for (int32_t i = 0; i < barrierPoolSize; ++i) {
        BarrierObj* wall = engine::Instantiate(*BarrierObject, BarrierObjectsContainer);
        if (!wall) return;
        wall->PoolCreationInit();
        freePool.push_back(wall);
    }
}

void BarrierManager::OnDestroy() {
    // The flag and the area are class-wide: the next mission must not start behind these walls.
    if (Instance != this) return;
    MapBoundsActive = false;
}

BarrierObj* BarrierManager::GetFromPool() {
    if (freePool.empty()) {
        engine::Log::Error("No barrier objects free - increase the pool size");
        return nullptr;
    }
    BarrierObj* wall = freePool.back();
    freePool.pop_back();
    inUsePool.push_back(wall);
    return wall;
}

void BarrierManager::ReturnToPool(BarrierObj* wall) {
    auto it = std::find(inUsePool.begin(), inUsePool.end(), wall);
    // A wall that is not in use is ignored, so returning one twice cannot put it on the free list
    // twice and have it handed out for two places.
    if (it == inUsePool.end()) return;
    inUsePool.erase(it);
    freePool.push_back(wall);
}

engine::Vector2 BarrierManager::SpawnMapBoundsForGame() {
    const View view = MissionView();
    // For a view centred on the origin with half extents 10 and 5, the corners are (13, -3.5) at
    // the bottom right and (-13, 7.5) at the top left.
    MapBR = {view.cx + kGameHalfWidths * view.halfWidth, view.cy - kGameHalfHeightsBelow * view.halfHeight};
    MapTL = {view.cx - kGameHalfWidths * view.halfWidth, view.cy + kGameHalfHeightsAbove * view.halfHeight};
    bool left = true, right = true;
    FitIntoMap(left, right);
    SetupBarriers(left, right);
    MapBoundsActive = true;
    // Computed after SetupBarriers, which moves the top and right edges, so this is the centre of
    // the area as walled rather than as requested.
    return {MapTL.x + (MapBR.x - MapTL.x) / 2.0f, MapTL.y - (MapTL.y - MapBR.y) / 2.0f};
}

void BarrierManager::SpawnMapBoundsForArena() {
    const View view = MissionView();
    MapBR = {view.cx + view.halfWidth * FrustumMultiplierSizeHoriz.x, view.cy - view.halfHeight * FrustumMultiplierSizeVert.x};
    MapTL = {view.cx - view.halfWidth * FrustumMultiplierSizeHoriz.y, view.cy + view.halfHeight * FrustumMultiplierSizeVert.y};
    bool left = true, right = true;
    FitIntoMap(left, right);
    SetupBarriers(left, right);
    MapBoundsActive = true;
}

void BarrierManager::FitIntoMap(bool& left, bool& right) {
    const MapBase* map = MapManager::Instance ? MapManager::Instance->CurMap.Get() : nullptr;
    // With no map, or one whose boundaries are off, the area stays where it is and both sides get
    // walls.
    if (!map || !map->BoundariesActive) return;
    const float mapLeft = map->TopLeftBoundary.x;
    const float mapRight = map->BottomRightBoundary.x;
    // The area keeps its width and moves in from the side it crosses; a map too narrow for it
    // becomes the area's other side as well.
    if (mapLeft > MapTL.x) {
        // The right edge moves before the left one is overwritten, as the shift is measured from
        // the old left edge. An area from -13 to 13 on a map starting at -10 becomes -10 to 16
        // without a left column. If the map ends at 12, the right edge is cut to 12 and that
        // column is dropped too.
        MapBR.x += mapLeft - MapTL.x;
        MapTL.x = mapLeft;
        left = false;
        if (MapBR.x > mapRight) {
            MapBR.x = mapRight;
            right = false;
        }
    } else if (mapRight < MapBR.x) {
        MapTL.x -= MapBR.x - mapRight;
        MapBR.x = mapRight;
        right = false;
        if (MapTL.x < mapLeft) {
            MapTL.x = mapLeft;
            left = false;
        }
    }
}

void BarrierManager::SetupBarriers(bool left, bool right) {
    const float w = wallSize.x;
    const float h = wallSize.y;
    if (w <= 0.0f || h <= 0.0f) return;  // no box to measure the grid by
    // yb and xl are tile centres, half a tile outside the area, so the walls' inner faces lie
    // exactly on its bottom and left edges.
    const float yb = MapBR.y - h / 2.0f;
    const float xl = MapTL.x - w / 2.0f;
    // The inside is rounded up to whole tiles, and an exact fit gains one more. With 1 by 1 tiles,
    // an area 4.5 wide and 2.5 high gets 3 rows and 7 columns, two of which are the side walls,
    // leaving 5 by 3 inside.
    const auto rows = static_cast<int32_t>(std::trunc((h / 2.0f + MapTL.y - yb) / h));
    const auto columns = static_cast<int32_t>(std::trunc((w / 2.0f + MapBR.x - xl) / w)) + 2;
    const float xr = xl + w * static_cast<float>(columns - 1);
    const float yt = yb + h + h * static_cast<float>(rows);
    // The published corners follow the rounding: the left and bottom edges stay, while the top and
    // right move out to the inner faces of their walls.
    MapTL.y = yt - h / 2.0f;
    MapBR.x = xr - w / 2.0f;
    // The top and bottom rows span all columns and so include the corners; the side columns fill
    // only the rows between. The 7 by 3 example takes 14 walls here and 6 below, 20 from the pool.
    for (int32_t i = 0; i < columns; ++i) {
        const float x = xl + static_cast<float>(i) * w;
        Place(x, yt);
        Place(x, yb);
    }
    for (int32_t j = 0; j < rows; ++j) {
        const float y = yb + h * static_cast<float>(j + 1);
        if (left) Place(xl, y);
        if (right) Place(xr, y);
    }
}

void BarrierManager::Place(float x, float y) {
    BarrierObj* wall = GetFromPool();
    // When the pool runs out the layout goes on without this tile, leaving a gap, and GetFromPool
    // logs an error for each missing one.
    if (!wall) return;
    wall->Appear(x, y);
    initPos = {x, y};
}

void BarrierManager::FrameUpdate(float inDt) {
    dt = inDt;
    // A wall that returns shifts the rest of the list down, so the one after it waits a pass.
    for (size_t i = 0; i < inUsePool.size(); ++i) {
        // The list is walked by index because ReturnToPool erases from this same vector, which
        // would invalidate an iterator held by the loop.
        BarrierObj* wall = inUsePool[i];
        if (wall->CustomFrameUpdate(inDt)) ReturnToPool(wall);
    }
}

void BarrierManager::LateFrameUpdate() {
    for (BarrierObj* wall : inUsePool) wall->LateFrameUpdate();
}

void BarrierManager::RemoveMapBounds() {
    for (BarrierObj* wall : inUsePool)
        wall->Disappear(engine::Random::Range(DeactivationDelayRange.x, DeactivationDelayRange.y));
    // Only the flag changes; MapTL and MapBR keep the old area, so they mean something only while
    // the flag is set.
    MapBoundsActive = false;
}

void BarrierManager::ClearBarriers() {
    // No wall moves to the free list here, so a new layout started straight away draws only on
    // walls that were already free.
    for (BarrierObj* wall : inUsePool) wall->Deactivate();
    MapBoundsActive = false;
}

void BarrierManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(BarrierObjectsContainer);
    map.Remap(BarrierObject);
}

void BarrierManager::ResetForTests() {
    // Clearing the instance lets Init register a manager again. Only class-wide state is reset, so
    // an existing manager keeps its pools.
    Instance = nullptr;
    MapBoundsActive = false;
    MapTL = MapBR = engine::Vector2::zero;
}
