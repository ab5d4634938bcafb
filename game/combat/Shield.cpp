/*
 * Damages what stands in a circle around the carrier and can clear rounds out of it. FrameUpdate
 * merely stores dt; the work happens in LateFrameUpdate, which picks the rules by game mode,
 * applies the damage and then hands the rounds to ReturnRounds. Both steps share the hits buffer,
 * each filling it afresh. PoolCreationInit has to run first, as it caches the transform and the
 * radius that these steps use.
 */
#include "game/combat/Shield.h"

#include <span>

#include "engine/core/CloneMap.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/VFXManager.h"

void Shield::PoolCreationInit(Character* owner) {
    // The carrier comes from the shield's own data; the owner handed in stands in when it is unset.
    if (!Parent) Parent = owner;
    // Stays null when the carrier is not a squad member; the arena branch then stops no rounds,
    // since it has no squad to compare with.
    if (!ParentChar) ParentChar = dynamic_cast<PlayableChar*>(Parent);
    theTransform = transform();
    fRadius = TheCollider ? TheCollider->radius() : 0.0f;
    // An own copy, so that two shields made from one template animate their own renderers.
    if (ShieldAnim) {
        ShieldAnim = ShieldAnim->Instantiate();
        ShieldAnim->InstantiateInit();
    }
    matProps = engine::MaterialPropertyBlock();
    ProjectileExplodeVFX.Init();
}

// The IsPlaying checks make repeated calls harmless: a running animation is not started over and a
// stopped one is not stopped again.
void Shield::PlayAnim(bool play) {
    if (!ShieldAnim) return;
    if (play) {
        if (!ShieldAnim->IsPlaying) ShieldAnim->Play(TheRenderer, true);
    } else if (ShieldAnim->IsPlaying) {
        ShieldAnim->Stop(true);
    }
}

void Shield::SetActive(bool active) {
    WeaponBase::SetActive(active);
    PlayAnim(active);
}

void Shield::OwnerChangedState(bool ownerAlive) {
    OwnerIsAlive = ownerAlive;
    if (TheRenderer) TheRenderer->SetEnabled(ownerAlive);
    PlayAnim(ownerAlive);
}

void Shield::LateFrameUpdate() {
    if (GameManager::Paused() || !Parent) return;
    // Health is checked every frame, so the shield vanishes and stops hurting as soon as the
    // carrier has none left, without waiting for OwnerChangedState.
    if (Parent->CurrentHealth <= 0.0f) {
        if (TheRenderer) TheRenderer->SetEnabled(false);
        return;
    }
    const bool droppingIn = ParentChar && ParentChar->ControlType == PlayableChar::ControlTypes::DroppingIn;
    // Brings the renderer back once the carrier has health again, but leaves it hidden while a
    // member is still dropping in.
    if (TheRenderer && !TheRenderer->enabled() && !droppingIn) TheRenderer->SetEnabled(true);

    const engine::Vector3 at = theTransform ? theTransform->position() : engine::Vector3::zero;
    const engine::Vector2 offset = TheCollider ? TheCollider->offset() : engine::Vector2::zero;
    const engine::Vector2 centre(at.x + offset.x, at.y + offset.y);
    const float radius = fRadius * NonProjectileRangeMultiplier();
    float dealt = 0.0f;
    if (GameManager::Mode == GameManager::GameMode::Game) {
        // The rate is per second, so it is scaled by the frame time: 0.01 with a dt of 0.02 gives
        // 0.0002 a frame, which adds up to 0.01 over 50 frames.
        dealt = OrdnanceManager::CheckForDamageFromAOE(centre, radius, std::span(hits), DamagePercentPerSec * dt,
                                                       Parent, true, false, 0.0f);
        if (StopsIncomingRounds) CheckForEnemyProjectiles(radius);
    } else if (const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get()) {
        OrdnanceManager::CheckForDamageFromAOE(centre, radius, std::span(hits),
                                               DamagePercentPerSec * arena->DamageModifierForArena * dt, ParentChar);
        if (StopsIncomingRounds && ParentChar && ParentChar->Squad)
            CheckForOtherTeamProjectiles(radius, ParentChar->Squad->ID);
    }
    CreditDamage(dealt, false);
}

void Shield::CheckForEnemyProjectiles(float radius) {
    ReturnRounds(radius, Consts::EnemyProjectileLayerMask, false, 0);
}

void Shield::CheckForOtherTeamProjectiles(float radius, uint32_t squadId) {
    ReturnRounds(radius, Consts::PlayerProjectileLayerMask, true, squadId);
}

void Shield::ReturnRounds(float radius, int32_t mask, bool skipOwnSquad, uint32_t squadId) {
    OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    if (!ordnance) return;
    const engine::Vector3 at = theTransform ? theTransform->position() : engine::Vector3::zero;
    // The result is bounded by the buffer, so one call handles at most MaxHits colliders; rounds
    // beyond that can be caught on a later frame.
    const int found = engine::Physics2D::OverlapCircle({at.x, at.y}, radius, std::span(hits), mask);
    for (int i = 0; i < found; ++i) {
        const engine::Collider2D* hit = hits[size_t(i)];
        OrdnanceBase* round = hit ? ordnance->GetOrdnanceFromColliderID(hit->GetInstanceID()) : nullptr;
        if (!round) continue;
        if (skipOwnSquad) {
            const auto* owner = dynamic_cast<const PlayableChar*>(round->Owner);
            // Spares rounds fired by the carrier's own squad. A round whose owner is no squad
            // member, or has no squad, does not match and is sent back.
            if (owner && owner->Squad && owner->Squad->ID == squadId) continue;
        }
        round->ReturnThisToPool(true);
        if (ProjectileExplodeVFX.Valid && VFXManager::Instance) {
            const engine::Vector2 c = hit->worldCenter();
            VFXManager::Instance->Play(c.x, c.y, ProjectileExplodeVFX);
        }
    }
}

// TheCollider must point at the clone's own collider before PoolCreationInit reads the radius.
// theTransform needs no remapping, as it is fetched again there.
void Shield::RemapReferences(const engine::CloneMap& map) {
    WeaponBase::RemapReferences(map);
    map.Remap(TheCollider);
}
