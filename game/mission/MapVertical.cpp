/*
 * Keeps the squad, the camera and enemy spawns inside an upward corridor. Init caches the camera's
 * side limits and parallax ranges, so moving those markers later has no effect until the next
 * Init. FrameUpdate refreshes the squad limits on request and moves the side layers every time.
 * Spawn positions are tested against the squad limits, so they depend on UpdateLimits having run.
 */
#include "game/mission/MapVertical.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/random/Random.h"
#include "game/combat/BarrierManager.h"

namespace {

// Limits far enough away to mean "none".
constexpr float kNoLimit = 100000.0f;
// Spawn angles (radians, 0 up, clockwise): within 60 degrees of straight up comes from the top,
// 120 to 240 degrees from the bottom.
constexpr float kSixtyDegrees = 1.047f;
// 120 degrees, the full width of the upward cone; a draw from 0 to this, less 60 degrees, covers
// both sides of straight up.
constexpr float kUpSpread = 2.094f;
constexpr float kThreeHundredDegrees = 5.2361856f;
constexpr float kBottomFrom = 2.0945926f;
constexpr float kBottomTo = 4.188593f;

// A missing marker reads as 0, so an unset side limit lies at x 0 rather than being absent.
float X(const engine::Transform* transform) { return transform ? transform->position().x : 0.0f; }
float Y(const engine::Transform* transform) { return transform ? transform->position().y : 0.0f; }

}  // namespace

void MapVertical::Init() {
    MapBase::Init();
    bBoundsNeedUpdating = true;
    bHasLeftParallax = LeftParallaxTransform != nullptr;
    if (bHasLeftParallax) {
        fCamLeftParallaxStartX = X(CamLeftParallaxStartX);
        fCamLeftParallaxEndX = X(CamLeftParallaxEndX);
    }
    bHasRightParallax = RightParallaxTransform != nullptr;
    if (bHasRightParallax) {
        fCamRightParallaxStartX = X(CamRightParallaxStartX);
        fCamRightParallaxEndX = X(CamRightParallaxEndX);
    }
    if (UseBottomBoundary) CurBottomBoundary = BottomBoundary;
    fCamMinX = X(CamBoundaryLeft);
    fCamMaxX = X(CamBoundaryRight);
    CurMapMinY = MapMinY;
}

void MapVertical::FrameUpdate() {
    if (BoundsChanged()) UpdateLimits();
    UpdateParallax();
}

void MapVertical::UpdateLimits() {
    BoundariesActive = true;
    if (BarrierManager::MapBoundsActive) {
        const engine::Vector2 wallTL = BarrierManager::MapTL;
        const engine::Vector2 wallBR = BarrierManager::MapBR;
        // The tighter side wins on x, while the top comes from the walls alone as long as they
        // stand.
        TopLeftBoundary = {engine::Mathf::Max(X(LeftBoundary), wallTL.x), wallTL.y};
        BottomRightBoundary = {engine::Mathf::Min(X(RightBoundary), wallBR.x),
                               UseBottomBoundary ? engine::Mathf::Max(wallBR.y, Y(CurBottomBoundary)) : wallBR.y};
    } else {
        TopLeftBoundary = {X(LeftBoundary), bTopBoundaryActive ? Y(tempTopBoundary) : kNoLimit};
        BottomRightBoundary = {X(RightBoundary), UseBottomBoundary ? Y(CurBottomBoundary) : -kNoLimit};
    }
    bBoundsNeedUpdating = false;
}

void MapVertical::UpdateParallax() {
    if (!bHasLeftParallax && !bHasRightParallax) return;
    const engine::Vector3 centre = CamPosition();
    const float halfWidth = CamHalfWidth();
    const float mapY = MainMapTransform ? MainMapTransform->position().y : 0.0f;
    // The remainder makes the layer jump back by one tile instead of drifting away: camera y 10,
    // speed 0.75 and wrap 4 give 7.5, which leaves 3.5. The wrap must not be 0.
    const float y = mapY + std::fmod(centre.y * ParallaxSpeed, ParallaxTileWrap);
    if (bHasLeftParallax) {
        float x = LeftParallaxTransform->position().x;
        const float edge = centre.x - halfWidth;
        // The layer keeps its x until the view's left edge passes the start marker. With start -2,
        // end -4 and edge -3 the share is 0.5, so the default values give 0.51 - 1.12 * 0.75 * 0.5
        // = 0.09. The start and end markers must differ in x.
        if (edge < fCamLeftParallaxStartX) {
            x = LeftMapStartX + (LeftMapEndX - LeftMapStartX) * ParallaxSpeed * (edge - fCamLeftParallaxStartX) /
                                    (fCamLeftParallaxEndX - fCamLeftParallaxStartX);
        }
        LeftParallaxTransform->SetPosition(engine::Vector3(x, y, 0.0f));
    }
    if (bHasRightParallax) {
        float x = RightParallaxTransform->position().x;
        const float edge = centre.x + halfWidth;
        if (edge > fCamRightParallaxStartX) {
            // The right layer runs from RightMapEndX towards RightMapStartX, the reverse of the
            // left one; halfway through the range the defaults give 0.75 * 0.5 * 0.73, about 0.27.
            x = RightMapEndX + ParallaxSpeed * (edge - fCamRightParallaxStartX) /
                                   (fCamRightParallaxEndX - fCamRightParallaxStartX) * (RightMapStartX - RightMapEndX);
        }
        RightParallaxTransform->SetPosition(engine::Vector3(x, y, 0.0f));
    }
}

void MapVertical::CheckMapBoundaries(float x, float y, float z, engine::Vector3& position) const {
    const float halfWidth = CamHalfWidth();
    position = engine::Vector3(x, y, z);
    if (fCamMinX > x - halfWidth)
        position.x = fCamMinX + halfWidth;
    else if (fCamMaxX < x + halfWidth)
        position.x = fCamMaxX - halfWidth;
    // Unlike the side limits, these two hold the camera's centre, not the view's edge. The upper
    // one is applied last and wins if they conflict.
    if (SetLowerVerticalMapLimit && position.y < CurMapMinY) position.y = CurMapMinY;
    if (bTopBoundaryActive && position.y > fMapMaxY) position.y = fMapMaxY;
}

// The marker limits the squad and maxY limits the camera. The camera limit applies from the next
// check, the squad's once FrameUpdate has worked the limits out again.
void MapVertical::SetTopMapBoundary(bool active, engine::Transform* top, float maxY) {
    fMapMaxY = maxY;
    bTopBoundaryActive = active;
    tempTopBoundary = top;
    bBoundsNeedUpdating = true;
}

bool MapVertical::CheckSpawnLocation(engine::Vector2 offset, engine::Vector2& outOffset, bool& valid) const {
    outOffset = offset;
    valid = true;
    bool moved = false;
    const float cx = CamPosition().x;
    if (cx + outOffset.x < TopLeftBoundary.x) {
        outOffset.x = -outOffset.x;
        moved = true;
        // When neither side fits, the next block flips the offset back: centre 0, limits -2 and 2
        // and offset -5 give 5, then -5 again, returned as moved but invalid.
        if (cx + outOffset.x > BottomRightBoundary.x) {
            valid = false;
            moved = false;
        }
    }
    if (cx + outOffset.x > BottomRightBoundary.x) {
        outOffset.x = -outOffset.x;
        moved = true;
        if (cx + outOffset.x < TopLeftBoundary.x) valid = false;
    }
    return moved;
}

float MapVertical::ValidateSpawnAngle(float angle) const {
    float result = angle;
    if (angle > kSixtyDegrees && angle < kThreeHundredDegrees && !CanSpawnFromBottom) {
        // The draw lies between -60 and 60 degrees; a negative angle is wrapped by a full turn, so
        // -0.5 becomes about 5.78.
        result = engine::Random::Range(0.0f, kUpSpread) - kSixtyDegrees;
        if (result < 0.0f) result += 2.0f * engine::Mathf::PI;
    }
    // This tests the angle passed in, not the redrawn one. Sideways angles are redirected too: 1.5
    // is outside both cones, so it is redrawn whenever either direction is barred.
    if (!CanSpawnFromTop && (angle < kBottomFrom || angle > kBottomTo)) return engine::Random::Range(kBottomFrom, kBottomTo);
    return result;
}

void MapVertical::RemapReferences(const engine::CloneMap& map) {
    MapBase::RemapReferences(map);
    for (engine::Transform** t : {&CamBoundaryLeft, &CamBoundaryRight, &LeftBoundary, &RightBoundary, &BottomBoundary,
                                  &CamLeftParallaxStartX, &CamLeftParallaxEndX, &CamRightParallaxStartX,
                                  &CamRightParallaxEndX, &LeftParallaxTransform, &RightParallaxTransform, &tempTopBoundary})
        map.Remap(*t);
}
