#pragma once

#include "engine/core/Vector3.h"

// Where the runner's spawn events place what they spawn: relative to the spawn line, one unit
// above the top edge of the view, kept inside the current map's boundary box.
struct RunnerSpawnLine {
    // The view's centre height; 0 without a mission camera.
    static float CameraY();
    // The camera's y + its top half extent + 1.
    static float Y();
    // The circle at `pos` with `radius` moved inside the map's box; as it is without a map.
    static engine::Vector3 InsideMap(const engine::Vector3& pos, float radius);
};
