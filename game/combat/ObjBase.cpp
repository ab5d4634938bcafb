/*
 * Carries the life cycle shared by pooled objects. PoolCreationInit caches collider and renderer
 * data once, BaseInit resets the play state on spawn, and ReturnToPoolInit hides the object again.
 * In between, changes to the property blocks and to visibility are marked with flags, which
 * LateFrameUpdate hands to the renderers and clears, so several changes in a frame cost one write.
 */
#include "game/combat/ObjBase.h"

#include "engine/core/CloneMap.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/GameManager.h"
#include "game/mission/SceneObjController.h"
#include "game/presentation/AnimBase.h"

// A further pointer to one of the object's own parts needs a line here, or copies would keep
// pointing at the template's part.
void ObjBase::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TheRenderer);
    map.Remap(ShadowRenderer);
    map.Remap(Collider);
    map.Remap(VisualsContainerTransform);
    map.Remap(TheTransform);
    map.Remap(ColliderTransform);
}

void ObjBase::PoolCreationInit() {
    // ObjPool files the object under this hash right after this call, so it must be set here.
    NameHash = Hash32::Compute(InternalIdentifier);
    if (Collider) {
        colliderLayer = Collider->layer();
        ColliderTransform = Collider->transform();
        ColliderInstanceID = Collider->GetInstanceID();
        ColliderBounds = Collider->bounds();
        if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(Collider)) {
            ColliderRadius = circle->radius();
        } else if (auto* box = dynamic_cast<engine::BoxCollider2D*>(Collider)) {
            // A box of 2 by 3 gives height 3 and half size 1 by 1.5; ColliderRadius is set for
            // circles only.
            ColliderHeight = box->size().y;
            ColliderSize = box->size();
            HalfColliderSize = box->size() * 0.5f;
        }
    }
    TheTransform = transform();
    if (TheRenderer) {
        baseScale = TheRenderer->transform()->localScale;
        // Starts from the properties the renderer already has, so that later writes of the whole
        // block keep them.
        TheRenderer->GetPropertyBlock(MatPropBlock);
        TheRenderer->SetPropertyBlock(MatPropBlock);
        // The block and the renderer's copy take their room while the pool is filled, so the
        // properties a spawn first writes cost no allocation in a frame.
        MatPropBlock.Reserve();
        TheRenderer->ReservePropertyBlock();
    }
    if (ShadowRenderer) {
        ShadowRenderer->GetPropertyBlock(ShadowMatPropBlock);
        ShadowRenderer->SetPropertyBlock(ShadowMatPropBlock);
        ShadowMatPropBlock.Reserve();
        ShadowRenderer->ReservePropertyBlock();
        bHasShadowRenderer = true;
    }
    UniqueID = ::UniqueID{};
}

void ObjBase::BaseInit(engine::Vector2 startPosition, uint32_t uniqueId) {
    UniqueID.SetID(uniqueId);
    Pos = startPosition;
    if (TheTransform) TheTransform->SetPosition(engine::Vector3(startPosition.x, startPosition.y, 0.0f));
    Height = 0.0f;
    Scale = engine::Vector3::one;
    CurSpeed = BaseSpeed = 0.0f;
    fSpeedMultiplier = 1.0f;
    // A negative time means no slowdown, so BaseUpdate uses BaseSpeed alone.
    fSpeedMultiplierTimeLeft = -1.0f;
    // BaseUpdate sets this again, so code that tests the flag passes over a new object until its
    // first step.
    CollisionEnabled = false;
    Rot = engine::Quaternion::identity;
    StopAnim();
}

bool ObjBase::FrameUpdate(float inDt, bool& /*posUpdated*/, bool& /*visualUpdated*/, bool& /*shadowUpdated*/) {
    dt = inDt;
    return false;
}

void ObjBase::LateFrameUpdate() {
    // One test of the three flags, which most objects have all clear.
    if (MatPropBlockUpdated | ShadowMatPropBlockUpdated | bChangeRendererSetting) ApplyRendererChanges();
    if (curAnim && curAnim->IsPlaying) StepAnim();
}

[[gnu::noinline]] void ObjBase::ApplyRendererChanges() {
    if (MatPropBlockUpdated) {
        if (TheRenderer) TheRenderer->SetPropertyBlock(MatPropBlock);
        MatPropBlockUpdated = false;
    }
    if (ShadowMatPropBlockUpdated) {
        if (ShadowRenderer) ShadowRenderer->SetPropertyBlock(ShadowMatPropBlock);
        ShadowMatPropBlockUpdated = false;
    }
    // Comes after the block writes, so a renderer being shown already has its new properties.
    if (bChangeRendererSetting) {
        if (TheRenderer) TheRenderer->SetEnabled(bRendererEnabled);
        bChangeRendererSetting = false;
    }
}

[[gnu::noinline]] void ObjBase::StepAnim() {
    bool changed = false;
    curAnim->LateFrameUpdate(dt, changed);
    // Takes in what the animation changed; otherwise the next write of MatPropBlock would undo it.
    if (changed && TheRenderer) TheRenderer->GetPropertyBlock(MatPropBlock);
}

void ObjBase::ReturnToPoolInit() {
    Rot = engine::Quaternion::identity;
    Scale = engine::Vector3::one;
    EnableVisualsAndCollision(false, true, false);
    CurSpeed = BaseSpeed = 0.0f;
}

void ObjBase::SetFacingDirection(bool& /*visualChanged*/) {}

void ObjBase::EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) {
    if (setRendererImmediately) {
        if (TheRenderer) TheRenderer->SetEnabled(active);
        // Drops a change still waiting for the end of the frame: an object spawned and returned in
        // one frame would otherwise be shown again.
        bChangeRendererSetting = false;
    } else {
        bChangeRendererSetting = true;
        bRendererEnabled = active;
    }
    if (bHasShadowRenderer && ShadowRenderer) ShadowRenderer->SetEnabled(active);
    if (ignoreCollision) return;
    if (active) {
        // A disable still queued from an earlier return would switch off the collider this spawn
        // needs.
        if (UnderSOCControl) SceneObjController::RemoveFromQueue(this);
        if (Collider) Collider->SetEnabled(true);
    } else if (GameManager::InitComplete) {
        // Once set-up is complete, disabling goes through the queue; before that, as while pools
        // are filled, the collider is switched off directly.
        QueueCollisionDisable();
    } else if (Collider) {
        Collider->SetEnabled(false);
    }
}

void ObjBase::QueueCollisionDisable() { SceneObjController::QueueForCollisionDisable(this); }

// With multiplier 0.5 and BaseSpeed 4, BaseUpdate gives CurSpeed 2. The step in which the time
// runs out is still slowed.
void ObjBase::SlowForTime(float multiplier, float time) {
    fSpeedMultiplier = multiplier;
    fSpeedMultiplierTimeLeft = time;
}

void ObjBase::PlayAnim(AnimBase* anim, bool restartIfAlreadyPlaying, std::function<void()> onComplete) {
    // The new onComplete is dropped here too; the running animation keeps the callback it was
    // started with.
    if (anim == curAnim && !restartIfAlreadyPlaying) return;
    if (curAnim) curAnim->Stop(false);
    curAnim = anim;
    if (curAnim) curAnim->Play(TheRenderer, std::move(onComplete), false);
}

void ObjBase::StopAnim() {
    if (curAnim) curAnim->Stop(false);
    curAnim = nullptr;
}
