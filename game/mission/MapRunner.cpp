/*
 * Hides both finish line sprites at Init and reveals them together once SetFinishLine has moved
 * the line to its height.
 */
#include "game/mission/MapRunner.h"

#include "engine/core/CloneMap.h"
#include "engine/render/SpriteRenderer.h"

void MapRunner::Init() {
    MapVertical::Init();
    ShowFinishLine(false);
}

void MapRunner::SetFinishLine(float y) {
    // The position is replaced as a whole, so x and z become 0 whatever the line had before.
    if (FinishLineTrans) FinishLineTrans->SetPosition(engine::Vector3(0.0f, y, 0.0f));
    ShowFinishLine(true);
}

void MapRunner::ShowFinishLine(bool shown) {
    if (FinishLineRendererUnder) FinishLineRendererUnder->SetEnabled(shown);
    if (FinishLineRendererOver) FinishLineRendererOver->SetEnabled(shown);
}

void MapRunner::RemapReferences(const engine::CloneMap& map) {
    MapVertical::RemapReferences(map);
    map.Remap(FinishLineTrans);
    map.Remap(FinishLineRendererUnder);
    map.Remap(FinishLineRendererOver);
    map.Remap(MapStopTrans);
    map.Remap(FinishLineBottomTrans);
    map.Remap(PlayerTriggerTrans);
}
