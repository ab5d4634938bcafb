#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

// A shot of the backdrop's squad: it flies right, fades out after its range and is gone past
// the screen edge. The parallel lists describe each kind a shot may be drawn as.
class BattlefieldProjectile : public engine::Cloneable<BattlefieldProjectile> {
public:
    // The turn of a rotating kind, degrees per second (clockwise about the screen's normal).
    static constexpr float kSpinDegreesPerSec = -600.0f;

    // Designer values.
    float MaxDistance = 2.0f;
    float FadeOutTime = 0.25f;  // seconds
    std::vector<engine::SpritePtr> ProjectileSprites;
    std::vector<bool> ProjectileRotates;
    std::vector<float> ProjectileSpeedPerSec;
    std::vector<float> ProjectileScale;
    engine::ObjRef<engine::SpriteRenderer> TheRenderer;

    // Runtime state.
    engine::Vector3 ScreenEdge;  // a shot past its x is finished
    float PosX = 0.0f;
    bool FadingOut = false;

    // Once, when the pool creates the shot.
    void PoolCreationInit(const engine::Vector3& screenEdge);
    void Init(const engine::Vector3& position, int32_t sortingOrder);
    // One step; true when the shot is finished.
    bool FrameUpdate(float inDt);
    // The pool shows and hides the shot through its sprite; its object stays active.
    void SetShown(bool shown);

    int32_t Kind() const { return iProjIdx; }
    float Alpha() const { return fAlpha; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The kind's entry of a parallel list, or `fallback` when the list is shorter.
    template <class T>
    T KindValue(const std::vector<T>& list, T fallback) const {
        const auto i = static_cast<size_t>(iProjIdx);
        return i < list.size() ? static_cast<T>(list[i]) : fallback;
    }

    float dt = 0.0f;
    float fAngle = 0.0f;
    int32_t iProjIdx = 0;
    float fDistTraveled = 0.0f;
    float fAlpha = 1.0f;
    float fAlphaTimestep = 0.0f;
    engine::MaterialPtr matInstance;
};
