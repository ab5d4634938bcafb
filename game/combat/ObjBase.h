#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/loop/Time.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/mission/Hash32.h"
#include "game/mission/UniqueID.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class AnimBase;

// Base of every pooled object of a mission. It gets no engine frame hooks: its manager creates it
// with the pool, hands it out on spawn, steps it in the frame and end-of-frame passes and takes it
// back when it leaves play. While in play it never writes its transforms itself; it reports what
// changed and its manager queues the writes.
class ObjBase : public engine::Cloneable<ObjBase> {
public:
    // In the object's first cache line, with the vtable pointer that every pass's virtual calls
    // read (the object is 64-byte aligned: see `baseScale`).
    engine::SpriteRenderer* TheRenderer = nullptr;

    // Designer data.
    std::string InternalIdentifier;
    std::string DisplayName;
    engine::Transform* VisualsContainerTransform = nullptr;

    Hash32 NameHash;
    ::UniqueID UniqueID;
    engine::Transform* ColliderTransform = nullptr;
    int32_t ColliderInstanceID = 0;
    engine::Bounds ColliderBounds;
    float ColliderHeight = 0.0f;
    engine::Vector2 ColliderSize;
    engine::Vector2 HalfColliderSize;
    engine::MaterialPropertyBlock ShadowMatPropBlock;
    bool UnderSOCControl = false;
    int32_t SOCIndex = -1;

    // Common bookkeeping at the start of a frame step; a dt of -1 takes the engine's frame time.
    // Inline, below: the kinds' frame starts, run for every object each frame, call it first.
    virtual bool BaseUpdate(float inDt);
    // The frame step: sets each flag when that part changed; true when the object has finished
    // and queued itself for return to its pool.
    virtual bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated);
    virtual void LateFrameUpdate();
    virtual void BaseInit(engine::Vector2 startPosition, uint32_t uniqueId);
    virtual void PoolCreationInit();
    virtual void ReturnToPoolInit();
    virtual void SetFacingDirection(bool& visualChanged);
    virtual void EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision);

    void StopAnim();
    // Scales the speed by `multiplier` for `time` seconds of frame steps; a later call replaces it.
    void SlowForTime(float multiplier, float time);
    void PlayAnim(AnimBase* anim, bool restartIfAlreadyPlaying, std::function<void()> onComplete);

    AnimBase* CurrentAnim() const { return curAnim; }
    float Dt() const { return dt; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    // Hands the collider to the collider-disabling queue; an enemy queues its crowd collider too.
    virtual void QueueCollisionDisable();
    // The rarer ends of LateFrameUpdate, out of line so that its pass over objects with nothing to
    // hand on runs without a stack frame: the renderer changes the flags ask for, and the playing
    // animation's step.
    void ApplyRendererChanges();
    void StepAnim();

    bool bHasShadowRenderer = false;
    int32_t colliderLayer = 0;
    float fSpeedMultiplier = 1.0f;  // read only while `fSpeedMultiplierTimeLeft` is above 0

    // The frame passes over every object in play read the three cache lines from here, 64 bytes
    // each; the alignment makes the object, and so its first line, 64-byte aligned too.
    //
    // What a character's hit flash, a round's fade and a round's spin (`Rot`, every frame) write.
    alignas(64) engine::Vector3 baseScale = engine::Vector3::one;

public:
    engine::SpriteRenderer* ShadowRenderer = nullptr;  // optional ground shadow (designer data)
    engine::MaterialPropertyBlock MatPropBlock;
    engine::Quaternion Rot;

    // What the frame step and the collision passes read, and all that the end-of-frame step reads
    // of an object with nothing to update: the collision pass over the enemies, just before their
    // end-of-frame steps, has brought this line in.
    engine::Collider2D* Collider = nullptr;
    engine::Transform* TheTransform = nullptr;

protected:
    AnimBase* curAnim = nullptr;

public:
    engine::Vector2 Pos;
    engine::Vector2 DirVec;
    engine::Vector3 Scale = engine::Vector3::one;
    float Height = 0.0f;
    float ColliderRadius = 0.0f;
    bool CollisionEnabled = false;
    bool MatPropBlockUpdated = false;
    bool ShadowMatPropBlockUpdated = false;

protected:
    bool bChangeRendererSetting = false;

    // What the frame step reads; the first fields of the derived classes that it reads fill the
    // rest of this line.
    float dt = 0.0f;
    float fSpeedMultiplierTimeLeft = -1.0f;

public:
    float BaseSpeed = 0.0f;
    float CurSpeed = 0.0f;

protected:
    bool bRendererEnabled = false;
};

inline bool ObjBase::BaseUpdate(float inDt) {
    if (inDt == -1.0f) inDt = engine::Time::deltaTime;
    dt = inDt;
    if (!CollisionEnabled) CollisionEnabled = true;
    if (fSpeedMultiplierTimeLeft > 0.0f) {
        fSpeedMultiplierTimeLeft -= dt;
        CurSpeed = BaseSpeed * fSpeedMultiplier;
    } else {
        CurSpeed = BaseSpeed;
    }
    return false;
}
