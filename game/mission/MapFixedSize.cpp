/*
 * Turns the map's corner markers into a camera clamp, squad limits and a spawn test. Init reads
 * the player area once and requests an update; FrameUpdate then combines that area with the
 * barrier walls into the corner limits that CheckSpawnLocation reads. The camera clamp uses its
 * own pair of markers, read afresh on each call.
 */
#include "game/mission/MapFixedSize.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "game/combat/BarrierManager.h"
#include "game/mission/GameManager.h"

namespace {

engine::Vector2 Position2D(const engine::Transform* transform) {
    if (!transform) return engine::Vector2::zero;
    const engine::Vector3 p = transform->position();
    return {p.x, p.y};
}

}  // namespace

void MapFixedSize::Init() {
    MapBase::Init();
    bBoundsNeedUpdating = true;
    playerBoundaryTL = Position2D(PlayerTopLeftBoundary);
    playerBoundaryBR = Position2D(PlayerBottomRightBoundary);
}

void MapFixedSize::FrameUpdate() {
    using Mode = GameManager::GameMode;
    // In other modes the request stays pending, because the flag is cleared at the end of a full
    // update.
    if (GameManager::Mode != Mode::Game && GameManager::Mode != Mode::Arena) return;
    if (!BoundsChanged()) return;
    BoundariesActive = true;
    if (BarrierManager::MapBoundsActive) {
        const engine::Vector2 wallTL = BarrierManager::MapTL;
        const engine::Vector2 wallBR = BarrierManager::MapBR;
        // Y grows upwards, so the tighter corner has the larger x and the smaller y: area corner
        // (-5, 8) with wall corner (-3, 10) gives (-3, 8).
        TopLeftBoundary = {engine::Mathf::Max(playerBoundaryTL.x, wallTL.x), engine::Mathf::Min(playerBoundaryTL.y, wallTL.y)};
        BottomRightBoundary = {engine::Mathf::Min(playerBoundaryBR.x, wallBR.x), engine::Mathf::Max(playerBoundaryBR.y, wallBR.y)};
    } else {
        TopLeftBoundary = playerBoundaryTL;
        BottomRightBoundary = playerBoundaryBR;
    }
    bBoundsNeedUpdating = false;
}

void MapFixedSize::CheckMapBoundaries(float x, float y, float z, engine::Vector3& position) const {
    position = engine::Vector3(x, y, z);
    if (!CamBoundaryTopLeft || !CamBoundaryBottomRight) return;
    const engine::Vector3 topLeft = CamBoundaryTopLeft->position();
    const engine::Vector3 bottomRight = CamBoundaryBottomRight->position();
    const float halfWidth = CamHalfWidth();
    const float halfHeight = CamHalfHeight();
    // The view's edge is tested, not its centre: left limit -10, half width 4 and x -8 put the
    // edge at -12, so the centre moves to -6. If the view overlaps both sides, the left limit
    // wins.
    if (topLeft.x > x - halfWidth)
        position.x = topLeft.x + halfWidth;
    else if (bottomRight.x < x + halfWidth)
        position.x = bottomRight.x - halfWidth;
    if (topLeft.y < y + halfHeight)
        position.y = topLeft.y - halfHeight;
    else if (bottomRight.y > y - halfHeight)
        position.y = bottomRight.y + halfHeight;
}

bool MapFixedSize::CheckSpawnLocation(engine::Vector2 offset, engine::Vector2& outOffset, bool& valid) const {
    outOffset = offset;
    valid = true;
    if (AllowEnemiesToSpawnBeyondBoundaries) return false;
    const engine::Vector3 centre = CamPosition();
    const float x = centre.x + offset.x;
    const float y = centre.y + offset.y;
    bool moved = false;
    // Negating the offset mirrors the point about the camera centre: centre 2, offset 6 and right
    // limit 5 give 8, so the offset becomes -6 and the point lands at -4.
    if (x < TopLeftBoundary.x || x > BottomRightBoundary.x) {
        outOffset.x = -offset.x;
        moved = true;
    }
    if (y > TopLeftBoundary.y || y < BottomRightBoundary.y) {
        outOffset.y = -offset.y;
        moved = true;
    }
    return moved;
}

void MapFixedSize::RemapReferences(const engine::CloneMap& map) {
    MapBase::RemapReferences(map);
    map.Remap(CamBoundaryTopLeft);
    map.Remap(CamBoundaryBottomRight);
    map.Remap(PlayerTopLeftBoundary);
    map.Remap(PlayerBottomRightBoundary);
}
