#pragma once

#include <memory>

#include "game/mission/MapVertical.h"

class AnimBase;
namespace engine {
class SpriteRenderer;
}

// The tutorial's vertical map: a crater animation plays from the start, and once the trapped
// character is freed the lower limits move to their after-rescue values.
class TutorialMap : public engine::Cloneable<TutorialMap, MapVertical> {
public:
    std::shared_ptr<AnimBase> CraterVFXAnim;  // designer asset; the map plays its own copy
    engine::SpriteRenderer* CraterRenderer = nullptr;
    engine::Transform* BottomBoundaryAfterRescue = nullptr;
    float AfterRescueMapMinY = 1.5f;

    // The vertical set-up, then the crater animation on its renderer.
    void Init() override;

    const std::shared_ptr<AnimBase>& CraterAnim() const { return craterAnim; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::shared_ptr<AnimBase> craterAnim;
};
