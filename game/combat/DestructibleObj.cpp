/*
 * Tracks an obstacle's health and answers hits with a flash, a counter, effects and drops.
 * Destruction takes two steps: TakeDamage marks the object dead and plays its effects at once, and
 * the next FrameUpdate queues it for its pool and runs the callback. PoolCreationInit prepares
 * what lasts over several lives and Init resets what belongs to one, so both must have run, in
 * that order, before the object is hit.
 */
#include "game/combat/DestructibleObj.h"

#include "engine/core/CloneMap.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Character.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/HitCounter.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/VFXManager.h"

void DestructibleObj::RemapReferences(const engine::CloneMap& map) {
    ObjBase::RemapReferences(map);
    map.Remap(AttachPoint);
    map.Remap(HitCounter);
}

void DestructibleObj::PoolCreationInit() {
    ObjBase::PoolCreationInit();
    const GameManager* gm = GameManager::Instance.Get();
    cam = gm ? gm->GameCam : engine::ObjRef<GameplayCam>();
    if (PlayVFXOnDestroy) DestroyedVFX.Init();
    bHasSFX = !SFXOnDestroy.empty();
    // Hashed once here, so that destroying the object does not have to hash the string.
    if (bHasSFX) sfxHash = Hash32::Compute(SFXOnDestroy);
    bHasHitCounter = HitCounter != nullptr;
    if (bHasHitCounter) HitCounter->PoolCreationInit();
    OnDestroyedCallback = nullptr;
    Drops.PoolCreationInit();
}

void DestructibleObj::Init(float x, float y, uint32_t uniqueId, float healthMultiplier) {
    BaseInit(engine::Vector2(x, y), uniqueId);
    IsDead = false;
    const MissionManager* mission = MissionManager::Instance.Get();
    // A Health of 10 with a mission factor of 1.5 and a spawn factor of 2 gives 30. Without a
    // mission manager its factor is 1.
    curHealth = Health * (mission ? mission->GetGlobalEnemyHealthMultiplier() : 1.0f) * healthMultiplier;
    if (bHasHitCounter) HitCounter->Init(curHealth);
    EnableVisualsAndCollision(true, false, false);
    bHitFlash = false;
    hitFlashIdx = 0;
    // The object may have gone back to its pool in the middle of a flash, so the exposure is
    // cleared and written to the renderer straight away.
    MatPropBlock.SetFloat(ShaderProps::OverExposure, 0.0f);
    if (TheRenderer) TheRenderer->SetPropertyBlock(MatPropBlock);
}

void DestructibleObj::ReturnToPoolInit() {
    OnDestroyedCallback = nullptr;
    ObjBase::ReturnToPoolInit();
}

void DestructibleObj::EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) {
    ObjBase::EnableVisualsAndCollision(active, setRendererImmediately, ignoreCollision);
    if (!ignoreCollision) CollisionEnabled = active;
}

bool DestructibleObj::FrameUpdate(float inDt, bool& /*posUpdated*/, bool& /*visualUpdated*/, bool& /*shadowUpdated*/) {
    BaseUpdate(inDt);
    DestructibleObjManager* manager = DestructibleObjManager::Instance.Get();
    if (IsDead) {
        // Only queued here, so the object still holds its slot while the callback runs.
        if (manager) manager->QueueForReturnToPool(this);
        // Moved out first: the callback may set a new one.
        if (auto callback = std::move(OnDestroyedCallback)) {
            OnDestroyedCallback = nullptr;
            callback();
        }
        if (bHasHitCounter) HitCounter->Deactivate();
        return true;
    }
    const GameplayCam* camera = cam.Get();
    // With the camera at y 20, a LocalFrustumTop of 5 and a collider height of 2, the object
    // leaves once its y is below 13. This way out runs no callback and gives no drops.
    if (camera && camera->CamTransform &&
        Pos.y < camera->CamTransform->position().y - camera->LocalFrustumTop - ColliderHeight) {
        if (manager) manager->QueueForReturnToPool(this);
        if (bHasHitCounter) HitCounter->Deactivate();
        return true;
    }
    if (bHitFlash) {
        // The last of the seven values is 0, so the flash ends with normal exposure and needs no
        // separate reset.
        MatPropBlock.SetFloat(ShaderProps::OverExposure, HitFlashValues[size_t(hitFlashIdx)]);
        MatPropBlockUpdated = true;
        if (++hitFlashIdx >= NumHitFlashFrames) bHitFlash = false;
    }
    if (bHasHitCounter) HitCounter->FrameUpdate(dt);
    return false;
}

float DestructibleObj::TakeDamage(float damagePercent, Character* attacker) {
    // Nothing to scale without an attacker.
    const float damage = attacker ? attacker->TotalAttack * damagePercent : 0.0f;
    // The damage is not capped by the health left: a hit of 30 on an object with 5 left returns
    // 30.
    curHealth -= damage;
    if (curHealth <= 0.0f) {
        Destroyed(attacker);
    } else if (bHasHitCounter) {
        HitCounter->UpdateVal(curHealth);
    }
    bHitFlash = true;
    hitFlashIdx = 0;
    return damage;
}

void DestructibleObj::Destroyed(Character* attacker) {
    // Set at once rather than in the next frame, so that the manager's remaining collision checks
    // of this frame pass the object over.
    IsDead = true;
    if (PlayVFXOnDestroy && DestroyedVFX.Valid)
        if (VFXManager* effects = VFXManager::Instance.Get()) effects->Play(Pos.x, Pos.y, DestroyedVFX);
    if (bHasSFX)
        if (SFXManager* sounds = SFXManager::Instance.Get()) sounds->Play(sfxHash);
    if (bHasHitCounter) HitCounter->Deactivate();
    // Points from the attacker to the object. Without an attacker it is zero, and an attacker that
    // is no PlayableChar is handed on as null.
    const engine::Vector2 direction = attacker ? (Pos - attacker->Pos).normalized() : engine::Vector2::zero;
    Drops.DropPickup(Pos.x, Pos.y, direction.x, direction.y, dynamic_cast<PlayableChar*>(attacker));
}
