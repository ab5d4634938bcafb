/*
 * Holds the groundwork the weapon kinds share: owner set-up, the gates on firing, the muzzle
 * position, passive factors, damage totals and small geometry helpers. SetupOwner has to run
 * first, through PoolCreationInit, because it stores the hashes and the owner pointers that the
 * sound, dead-member, squad-credit and team-colour code reads later. The passive factors are
 * looked up through the owner on each call and are not cached here.
 */
#include "game/combat/WeaponBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"

void WeaponBase::PoolCreationInit(Character* owner) { SetupOwner(owner); }

void WeaponBase::SetupOwner(Character* owner) {
    // Both names are hashed once here, so a later change to either string has no effect until this
    // runs again.
    projectileNameHash = Hash32::Compute(ProjectileType);
    bHasFireSFX = !FireSFXInternalIdentifier.empty();
    if (bHasFireSFX) fireSFXHash = Hash32::Compute(FireSFXInternalIdentifier);
    matProps = engine::MaterialPropertyBlock();
    Parent = owner;
    // The cast gives null for an owner that is no squad member. ParentChar must be set before
    // SetArenaTeam, which looks up the squad through it.
    ParentChar = dynamic_cast<PlayableChar*>(owner);
    if (ParentChar) {
        bIsPlayerChar = true;
        bIsBoss = false;
        if (GameManager::Mode == GameManager::GameMode::Arena) SetArenaTeam(TheRenderer, matProps);
    } else {
        bIsPlayerChar = false;
        const auto* enemy = dynamic_cast<const EnemyBaseClass*>(owner);
        bIsBoss = enemy && enemy->IsBoss;
    }
}

void WeaponBase::SetArenaTeam(engine::SpriteRenderer* renderer, engine::MaterialPropertyBlock& block) const {
    if (!renderer) return;
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const bool local = !squads || squads->IsPartOfLocalSquad(ParentChar);
    // Reading the renderer's block first lets the write below change AwayTeam and keep the other
    // properties.
    renderer->GetPropertyBlock(block);
    block.SetFloat(ShaderProps::AwayTeam, local ? 0.0f : 1.0f);
    renderer->SetPropertyBlock(block);
}

void WeaponBase::SetActive(bool active) {
    if (gameObject()) gameObject()->SetActive(active);
}

bool WeaponBase::OwnerIsDeadMember() const { return ParentChar && ParentChar->CurrentHealth <= 0.0f; }

void WeaponBase::PlaySFX() const {
    if (bHasFireSFX && SFXManager::Instance) SFXManager::Instance->Play(fireSFXHash);
}

bool WeaponBase::ArenaGateClosed() {
    if (GameManager::Mode != GameManager::GameMode::Arena) return false;
    const ArenaHUD* hud = ArenaHUD::Instance.Get();
    // A missing HUD counts as an unfinished intro and closes the gate, while a missing scene
    // manager below leaves it open.
    if (!hud || !hud->IntroFinished) return true;
    const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get();
    return arena && arena->BattleEnded;
}

engine::Vector2 WeaponBase::MuzzlePos() const {
    const engine::Transform* muzzle = MuzzleTransform ? MuzzleTransform : transform();
    // With no transform at all the owner's position stands in, and without an owner the origin.
    if (!muzzle) return Parent ? Parent->Pos : engine::Vector2::zero;
    const engine::Vector3 p = muzzle->position();
    return {p.x, p.y};
}

namespace {

const PassiveAbilitiesManager* PassivesOf(const Character* owner) {
    return owner ? owner->PassiveAbilitiesManager : nullptr;
}

}  // namespace

float WeaponBase::IntervalPercentage() const {
    const PassiveAbilitiesManager* passives = PassivesOf(Parent);
    return passives ? passives->ReducedAttackIntervalPercentage : 1.0f;
}

float WeaponBase::CooldownPercentage() const {
    const PassiveAbilitiesManager* passives = PassivesOf(Parent);
    return passives ? passives->ReducedAttackCooldownPercentage : 1.0f;
}

float WeaponBase::NonProjectileRangeMultiplier() const {
    const PassiveAbilitiesManager* passives = PassivesOf(Parent);
    return passives ? passives->IncreasedNonProjectileRangeMultiplier : 1.0f;
}

float WeaponBase::ArmorPierceMultiplier() const {
    const PassiveAbilitiesManager* passives = PassivesOf(Parent);
    return passives ? passives->IncreasedDamageOnProjectilesWithArmorPierceMultiplier : 1.0f;
}

void WeaponBase::CreditDamage(float dealt, bool ownersSquad) {
    DamageDone += dealt;
    SquadController* squad = nullptr;
    if (ownersSquad) {
        // An owner that is no squad member has no squad here, so only the level's own total grows.
        squad = ParentChar ? ParentChar->Squad : nullptr;
    } else if (SquadsManager* squads = SquadsManager::Instance.Get()) {
        squad = squads->LocalSquad;
    }
    if (squad) squad->TotalDamageDone += dealt;
}

float WeaponBase::AngleOf(engine::Vector2 direction) {
    // Negating x makes the angle grow counter-clockwise from up: (-1, 0) gives 90, while (1, 0)
    // gives -90, which the next line turns into 270.
    float degrees = std::atan2(-direction.x, direction.y) * engine::Mathf::Rad2Deg;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

engine::Vector2 WeaponBase::UnitFrom(engine::Vector2 from, engine::Vector2 to) { return (to - from).normalized(); }

float WeaponBase::RadiusOf(const engine::Collider2D& collider) {
    // A circle gives its own radius and a box half its longer side, so a 2 by 3 box counts as 1.5;
    // other shapes count as a point.
    if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) return circle->radius();
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider))
        return 0.5f * std::max(box->size().x, box->size().y);
    return 0.0f;
}

void WeaponBase::RemapReferences(const engine::CloneMap& map) {
    map.Remap(MuzzleTransform);
    map.Remap(TheRenderer);
    map.Remap(Parent);
    map.Remap(ParentChar);
}
