#pragma once

#include "game/mission/MapBase.h"

// A corridor that scrolls up: the squad is held between its side limits (and, when set, above
// its bottom limit and below a top limit the mission can put up), the camera between its side
// limits and above its lowest point, and the optional side layers drift with the camera.
// Enemies may be kept from spawning from the top or the bottom of the view.
class MapVertical : public engine::Cloneable<MapVertical, MapBase> {
public:
    // Designer data.
    bool CanSpawnFromTop = true;
    bool CanSpawnFromBottom = true;
    engine::Transform* CamBoundaryLeft = nullptr;
    engine::Transform* CamBoundaryRight = nullptr;
    bool SetLowerVerticalMapLimit = false;
    float MapMinY = 0.0f;
    engine::Transform* LeftBoundary = nullptr;
    engine::Transform* RightBoundary = nullptr;
    bool UseBottomBoundary = false;
    engine::Transform* BottomBoundary = nullptr;
    // Side layers: camera x ranges and the layers' x positions over them.
    float ParallaxTileWrap = 4.0f;
    engine::Transform* CamLeftParallaxStartX = nullptr;
    engine::Transform* CamLeftParallaxEndX = nullptr;
    engine::Transform* CamRightParallaxStartX = nullptr;
    engine::Transform* CamRightParallaxEndX = nullptr;
    float LeftMapStartX = 0.51f;
    float LeftMapEndX = -0.61f;
    float RightMapStartX = 0.73f;
    float RightMapEndX = 0.0f;
    float ParallaxSpeed = 0.75f;  // share of the camera's speed
    engine::Transform* LeftParallaxTransform = nullptr;   // optional
    engine::Transform* RightParallaxTransform = nullptr;  // optional

    bool bHasLeftParallax = false;
    bool bHasRightParallax = false;
    float fMapMaxY = 0.0f;
    engine::Transform* tempTopBoundary = nullptr;
    bool bTopBoundaryActive = false;
    float fCamMinX = 0.0f;
    float fCamMaxX = 0.0f;
    float fCamLeftParallaxStartX = 0.0f;
    float fCamLeftParallaxEndX = 0.0f;
    float fCamRightParallaxStartX = 0.0f;
    float fCamRightParallaxEndX = 0.0f;

    void Init() override;
    // Squad limits when asked for or when the walls changed, then the side layers.
    void FrameUpdate() override;
    void UpdatePos(engine::Vector2 position) override { SnapToTileGrid(position); }
    void CheckMapBoundaries(float x, float y, float z, engine::Vector3& position) const override;
    void SetTopMapBoundary(bool active, engine::Transform* top, float maxY) override;
    // Mirrors the x of a point beyond a side limit; invalid when the mirrored point is beyond the other.
    bool CheckSpawnLocation(engine::Vector2 offset, engine::Vector2& outOffset, bool& valid) const override;
    float ValidateSpawnAngle(float angle) const override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void UpdateLimits();
    void UpdateParallax();
};
