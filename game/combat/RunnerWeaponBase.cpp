/*
 * Gives the Runner and Defense weapons their shared muzzle flash and targeting. A flash starts in
 * DoMuzzleFlash and ends in one of two ways: the muzzle animation calls back when it finishes, or
 * UpdateMuzzleFlash runs a timer down. Targeting goes through ChooseTarget, which stores its pick
 * in target; TargetAlive and DirectionToTarget then read it. Deactivation, pausing and a change of
 * the owner's state hide the flash early. PoolCreationInit has to come before any flash, because
 * it sets bHasMuzzleAnim and makes the weapon's own animation.
 */
#include "game/combat/RunnerWeaponBase.h"

#include "engine/core/CloneMap.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/SceneManagerBase.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/LightingManager.h"

namespace {

// Squared distances at or beyond this bound never count as nearest.
constexpr float kNearestDefenseBoundSqr = 10000.0f;

}  // namespace

bool RunnerWeaponBase::InDefenseMode() { return GameManager::Mode == GameManager::GameMode::Defense; }

void RunnerWeaponBase::PoolCreationInit(Character* owner) {
    SetupOwner(owner);
    bHasMuzzleAnim = MuzzleAnim != nullptr;
    if (bHasMuzzleAnim) {
        // The copy keeps this weapon's Play, Restart and Stop from disturbing another weapon made
        // from the same template.
        MuzzleAnim = MuzzleAnim->Instantiate();
        MuzzleAnim->InstantiateInit();
    }
    if (InDefenseMode() && HasMuzzleFlash && MuzzleFlashRenderer)
        if (const DefenseSceneManager* defense = DefenseSceneManager::Instance.Get())
            MuzzleFlashRenderer->sortingOrder = defense->MuzzleFlashSort;
}

void RunnerWeaponBase::MoveMuzzleFlash(float offsetX) {
    // Replaces x alone; y and z keep what flashOffsVec already holds.
    flashOffsVec.x = offsetX;
    if (MuzzleFlashRenderer) MuzzleFlashRenderer->transform()->localPosition = flashOffsVec;
}

void RunnerWeaponBase::DoMuzzleFlash(bool move, float offsetX) {
    if (move) MoveMuzzleFlash(offsetX);
    if (MuzzleFlashRenderer) MuzzleFlashRenderer->SetEnabled(true);
    if (bHasMuzzleAnim) {
        if (MuzzleAnim->IsPlaying)
            MuzzleAnim->Restart();
        else
            MuzzleAnim->Play(MuzzleFlashRenderer, [this] { OnMuzzleAnimFinished(); });
        // A negative time switches the timer off, so UpdateMuzzleFlash returns at once and
        // OnMuzzleAnimFinished does the hiding.
        fMuzzleFlashTime = -1.0f;
    } else {
        fMuzzleFlashTime = FlashTime;
    }
    if (LightingManager* lights = LightingManager::Instance.Get(); lights && FlashTrans)
        lights->AddLight(FlashTrans, LightData);
}

void RunnerWeaponBase::UpdateMuzzleFlash() {
    if (fMuzzleFlashTime <= 0.0f) return;
    fMuzzleFlashTime -= dt;
    if (fMuzzleFlashTime <= 0.0f && MuzzleFlashRenderer) MuzzleFlashRenderer->SetEnabled(false);
}

void RunnerWeaponBase::OnMuzzleAnimFinished() {
    if (MuzzleFlashRenderer) MuzzleFlashRenderer->SetEnabled(false);
}

void RunnerWeaponBase::HideMuzzleFlash() {
    if (HasMuzzleFlash && MuzzleFlashRenderer) MuzzleFlashRenderer->SetEnabled(false);
}

void RunnerWeaponBase::SetActive(bool active) {
    WeaponBase::SetActive(active);
    HideMuzzleFlash();
}

void RunnerWeaponBase::SetWeaponPause(bool paused) {
    WeaponBase::SetWeaponPause(paused);
    HideMuzzleFlash();
    if (HasMuzzleFlash && bHasMuzzleAnim && MuzzleAnim->IsPlaying) MuzzleAnim->Stop(true);
}

void RunnerWeaponBase::OwnerChangedState(bool ownerAlive) {
    WeaponBase::OwnerChangedState(ownerAlive);
    HideMuzzleFlash();
    if (HasMuzzleFlash && bHasMuzzleAnim && MuzzleAnim->IsPlaying) MuzzleAnim->Stop(true);
}

void RunnerWeaponBase::UpdateProjectileRange() {
    const OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    const float range = ordnance ? ordnance->GetRange(projectileNameHash, Parent) : 0.0f;
    // Stored squared so that it can be compared with squared distances without a root. With no
    // ordnance manager it stays 0, which RunnerWeapon::Init reads as unknown.
    fRangeOfRoundSqr = range * range;
}

// ParentChar decides the side: with one set the weapon belongs to the squad, otherwise it aims at
// the local player. The old target is overwritten even when nothing is found.
bool RunnerWeaponBase::ChooseTarget() {
    Character* chosen = nullptr;
    if (ParentChar) {
        if (GameManager::Mode == GameManager::GameMode::Runner) {
            const GameManager* game = GameManager::Instance.Get();
            SceneManagerBase* scene = game ? game->SceneManager.Get() : nullptr;
            chosen = scene ? scene->GetNearestEnemy(ParentChar) : nullptr;
        } else {
            chosen = GetNearestEnemyForDefense();
        }
    } else if (const SquadsManager* squads = SquadsManager::Instance.Get()) {
        chosen = squads->LocalPlayer.Get();
    }
    target = chosen;
    return chosen != nullptr;
}

Character* RunnerWeaponBase::GetNearestEnemyForDefense() const {
    EnemyManager* enemies = EnemyManager::Instance.Get();
    if (!enemies || !Parent) return nullptr;
    const std::vector<EnemyBaseClass*>& nearest = enemies->GetNearestEnemies();
    if (nearest.empty()) return nullptr;
    EnemyBaseClass* best = nullptr;
    float bestSqr = kNearestDefenseBoundSqr;
    for (EnemyBaseClass* enemy : nearest) {
        const float d = (enemy->Pos - Parent->Pos).sqrMagnitude();
        if (d < bestSqr) {
            bestSqr = d;
            best = enemy;
        }
    }
    // Reached with no best when every candidate is 100 units away or more: enemies at 120 and 150
    // give 14400 and 22500, both over the bound of 10000, so the first in the list is taken.
    return best ? best : nearest.front();
}

// Reads target and Parent unchecked, so callers must make sure of both first; RunnerWeapon::Aim
// asks TargetAlive before it comes here.
engine::Vector2 RunnerWeaponBase::DirectionToTarget() const {
    engine::Vector2 to = target->Pos;
    if (target->Collider) to += target->Collider->offset();
    return UnitFrom(Parent->Pos, to);
}

bool RunnerWeaponBase::TargetAlive() const { return target && target->CurrentHealth > 0.0f; }

void RunnerWeaponBase::FaceDirection(engine::Vector2 direction) const {
    if (ParentChar) ParentChar->SetDefenseModeFacingDirection(direction.x);
}

engine::Quaternion RunnerWeaponBase::TurnWeaponHolder(engine::Vector2 direction) const {
    if (ParentChar) return ParentChar->SetWeaponTreeRotation(direction);
    // Without a squad member nothing is turned; the caller just gets the rotation.
    return RotationAlong(direction);
}

// Keeping forward on the z axis leaves the sprite flat in the 2D plane, so only its roll changes:
// (0, 1) gives no turn, (1, 0) a quarter turn clockwise.
engine::Quaternion RunnerWeaponBase::RotationAlong(engine::Vector2 direction) {
    return engine::Quaternion::LookRotation(engine::Vector3::forward, engine::Vector3(direction.x, direction.y, 0.0f));
}

// A cloned weapon starts with pointers into its template; these are redirected to the clone's own
// objects. MuzzleAnim is not among them because PoolCreationInit copies it.
void RunnerWeaponBase::RemapReferences(const engine::CloneMap& map) {
    WeaponBase::RemapReferences(map);
    map.Remap(MuzzleFlashRenderer);
    map.Remap(FlashTrans);
}
