#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class AnimBase;
namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

// One place of the backdrop's walking squad. It has no frame hook of its own: the backdrop
// manager steps it.
class BattlefieldChar : public engine::Cloneable<BattlefieldChar> {
public:
    // The scale a member starts from when it is dealt a character; it shrinks to its target.
    static constexpr float kDealtScale = 1.25f;

    // Designer values.
    float ScaleAnimSpeed = 2.0f;  // scale units per second
    engine::Vector2 DelayBetwenShotsRange{2.0f, 4.0f};  // seconds, drawn uniformly
    engine::ObjRef<engine::Transform> ProjectileSpawn;
    engine::ObjRef<engine::SpriteRenderer> TheRenderer;
    engine::ObjRef<engine::SpriteRenderer> ShadowRenderer;
    std::shared_ptr<AnimBase> WalkAnim;             // the animation in use
    std::shared_ptr<AnimBase> GenericCharWalkAnim;  // the walk of a place with no character

    // Runtime state.
    float TimeUntilFire = 0.0f;
    float dt = 0.0f;
    bool bActive = false;
    bool bAnimating = false;
    float fScale = 1.0f;
    float fTargetScale = 1.0f;

    // One step; true when the actor is finished and goes back to its pool.
    virtual bool FrameUpdate(float inDt);
    // Once, when the pool creates the actor.
    virtual void PoolCreationInit();
    // Each time the actor is taken from its pool.
    virtual void Init(const engine::Vector3& position);

    // Walks with `walk` (none: the fallback walk), from a random frame when asked; the member
    // pops in at a larger scale and shrinks to its target.
    void SetCharacter(const std::shared_ptr<AnimBase>& walk, bool randomizeFrame);
    // Shows or hides the sprite and its shadow; the shot countdown starts over.
    void SetActive(bool active);
    void Stop();
    bool IsActive() const { return bActive; }

    // Its own copy of the fallback walk, so places never share an animation's state.
    void CopyFallbackWalk();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
