#pragma once

#include "game/mission/MapBase.h"

// An endless map: the background tiles follow the squad leader, and the squad is held only by
// the boss walls while they stand.
class MapInfinite : public engine::Cloneable<MapInfinite, MapBase> {
public:
    // Takes the walled area as the squad limits while the walls stand. Once the walls have gone up
    // or down the first time, the limits are copied again every frame.
    void FrameUpdate() override;
    void UpdatePos(engine::Vector2 position) override { SnapToTileGrid(position); }
};
