#pragma once

#include "engine/core/ObjRef.h"
#include "game/mission/MapVertical.h"

namespace engine {
class SpriteRenderer;
}

// A runner level's map: a vertical map with a finish line that the runner's end puts in place.
// The view's top edge stops at `MapStopTrans` once the mission waits for its end.
class MapRunner : public engine::Cloneable<MapRunner, MapVertical> {
public:
    engine::Transform* FinishLineTrans = nullptr;
    engine::SpriteRenderer* FinishLineRendererUnder = nullptr;
    engine::SpriteRenderer* FinishLineRendererOver = nullptr;
    engine::ObjRef<engine::Object> MapStopTrans;
    engine::Transform* FinishLineBottomTrans = nullptr;  // read by the runner's mission end
    engine::Transform* PlayerTriggerTrans = nullptr;     // read by the runner's player control

    // The vertical set-up with the finish line hidden.
    void Init() override;
    // Puts the finish line at height y and shows it.
    void SetFinishLine(float y);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowFinishLine(bool shown);
};
