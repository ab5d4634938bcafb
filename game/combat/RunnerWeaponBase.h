#pragma once

#include <memory>

#include "engine/core/ObjRef.h"
#include "engine/core/Vector3.h"
#include "game/combat/WeaponBase.h"
#include "game/presentation/LightSetupData.h"

class AnimBase;

// The weapons of the Runner and Defense modes: fixed aims (straight up for the squad, straight
// down for runner enemies) or a tracked target in the Defense mode, with a muzzle flash that
// lights the glow layer.
class RunnerWeaponBase : public engine::Cloneable<RunnerWeaponBase, WeaponBase> {
public:
    // Designer data.
    bool HasMuzzleFlash = false;
    engine::SpriteRenderer* MuzzleFlashRenderer = nullptr;
    LightSetupData LightData;
    engine::Transform* FlashTrans = nullptr;  // the flash light follows it
    float FlashTime = 0.035f;
    std::shared_ptr<AnimBase> MuzzleAnim;  // optional; replaced by the weapon's own copy
    bool ShouldTargetEnemies = true;       // Defense mode only

    void PoolCreationInit(Character* owner) override;
    void SetActive(bool active) override;
    void SetWeaponPause(bool paused) override;
    void OwnerChangedState(bool ownerAlive) override;
    // The square of the rounds' reach (guns).
    void UpdateProjectileRange() override;

    // The end of the muzzle animation.
    void OnMuzzleAnimFinished();
    Character* Target() const { return target.Get(); }
    float MuzzleFlashTime() const { return fMuzzleFlashTime; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    // Shows the flash (moved to local x `offsetX` when `move`) with its light.
    void DoMuzzleFlash(bool move, float offsetX);
    // Moves the flash to local x `offsetX` without showing it.
    void MoveMuzzleFlash(float offsetX);
    void UpdateMuzzleFlash();
    void HideMuzzleFlash();
    // A squad weapon takes the nearest enemy, an enemy weapon the local player; false for none.
    bool ChooseTarget();
    // The enemy nearest the owner among the enemy manager's nearest few; none for an empty list.
    Character* GetNearestEnemyForDefense() const;
    // The unit vector from the owner to the target's collider centre.
    engine::Vector2 DirectionToTarget() const;
    bool TargetAlive() const;
    // The owner faces the x of `direction` (Defense mode members only).
    void FaceDirection(engine::Vector2 direction) const;
    // Turns the member's weapon holder along `direction`; the rotation it set.
    engine::Quaternion TurnWeaponHolder(engine::Vector2 direction) const;
    // The rotation that turns the up axis along `direction`.
    static engine::Quaternion RotationAlong(engine::Vector2 direction);
    static bool InDefenseMode();

    float fMuzzleFlashTime = 0.0f;
    engine::Vector3 flashOffsVec;
    bool bHasMuzzleAnim = false;
    float fRangeOfRoundSqr = 0.0f;
    engine::ObjRef<Character> target;
};
