/*
 * Steps a weapon through cooldown, swing, wait for the animation and, between swings of one
 * attack, a shorter delay. FrameUpdate drives these states, but hits are tested apart from them,
 * when a swing's animation fires the trigger installed by PoolCreationInit. StartSwing leaves its
 * aim in vecToTarget, and CheckArcCollision turns that into the two edges of the arc. The
 * direction is therefore fixed when the swing starts, while the arc's origin follows the owner
 * until the trigger.
 */
#include "game/combat/MeleeWeapon.h"

#include <span>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/SceneManagerBase.h"
#include "game/presentation/AnimBase.h"

void MeleeWeapon::PoolCreationInit(Character* owner) {
    SetupOwner(owner);
    for (std::shared_ptr<AnimBase>& swing : AnimForEachSwing) {
        if (!swing) continue;
        // The trigger below captures this weapon, so an animation shared between weapons would run
        // the hit test on the wrong one.
        swing = swing->Instantiate();
        swing->InstantiateInit([this](int) { CheckArcCollision(); });
    }
    // Half the full angle goes to each side of the aim: the default 25 degrees gives edges at
    // -12.5 and +12.5.
    halfArcQuatRight = engine::Quaternion::Euler(0.0f, 0.0f, -CollisionArcRadius * 0.5f);
    halfArcQuatLeft = engine::Quaternion::Euler(0.0f, 0.0f, CollisionArcRadius * 0.5f);
    fArcStartSqr = CollisionArcStartingDistance * CollisionArcStartingDistance;
    if (TheRenderer) TheRenderer->SetEnabled(false);
    TheTransform = transform();
}

void MeleeWeapon::Init() {
    WeaponBase::Init();
    fCooldownDelay = CooldownBetweenAttacks;
    // Spreads out the first attacks in the arena: a cooldown of 2 seconds starts anywhere from 1
    // to 3. Later cooldowns are not randomised.
    if (GameManager::Mode == GameManager::GameMode::Arena)
        fCooldownDelay = engine::Random::Range(0.5f, 1.5f) * CooldownBetweenAttacks;
    curState = State::Cooldown;
    iCurSwipe = 0;
    if (TheRenderer) TheRenderer->SetEnabled(false);
}

void MeleeWeapon::FrameUpdate(float inDt) {
    dt = inDt;
    if (BaseUpdate()) return;
    switch (curState) {
        case State::Cooldown:
            fCooldownDelay -= dt;
            if (fCooldownDelay <= 0.0f) {
                // One state runs per step, so the swing itself starts on the next one.
                curState = State::Attacking;
                iCurSwipe = 0;
            }
            break;
        case State::Attacking:
            // With the gate closed the state stays Attacking, so the swing starts on the first
            // step after it opens, with no further cooldown.
            if (!ArenaGateClosed()) StartSwing();
            break;
        case State::WaitingForAttackToFinish: {
            const size_t swing = static_cast<size_t>(iCurSwipe);
            const AnimBase* anim = swing < AnimForEachSwing.size() ? AnimForEachSwing[swing].get() : nullptr;
            // An empty animation slot counts as finished, so it cannot hold the weapon in this
            // state.
            if (!anim || !anim->IsPlaying) SwingFinished();
            break;
        }
        case State::DelayBetweenAttacks:
            fCooldownDelay -= dt;
            if (fCooldownDelay <= 0.0f) curState = State::Attacking;
            break;
    }
}

void MeleeWeapon::StartSwing() {
    const size_t swing = static_cast<size_t>(iCurSwipe);
    AnimBase* anim = swing < AnimForEachSwing.size() ? AnimForEachSwing[swing].get() : nullptr;
    if (anim) anim->Play(TheRenderer, true);
    if (TheRenderer) TheRenderer->SetEnabled(true);
    curState = State::WaitingForAttackToFinish;
    vecToTarget = Parent ? Parent->DirVec : engine::Vector2(0.0f, 1.0f);
    PlaySFX();
    if (AutoAimAtEnemy && Parent) {
        const GameManager* game = GameManager::Instance.Get();
        SceneManagerBase* scene = game ? game->SceneManager.Get() : nullptr;
        // Without an enemy in the scene the aim stays on the owner's facing set above.
        if (const Character* nearest = scene ? scene->GetNearestEnemy(ParentChar) : nullptr)
            vecToTarget = UnitFrom(Parent->Pos, nearest->Pos);
    }
    if (TheTransform) TheTransform->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, AngleOf(vecToTarget)));
}

void MeleeWeapon::SwingFinished() {
    if (TheRenderer) TheRenderer->SetEnabled(false);
    const size_t done = static_cast<size_t>(iCurSwipe);
    // With three animations, swings 0 and 1 lead to a delay and swing 2 ends the attack.
    if (done + 1 < AnimForEachSwing.size()) {
        // A delay list shorter than the animation list gives the remaining swings no delay.
        const float delay = done < DelayAfterEachSwing.size() ? DelayAfterEachSwing[done] : 0.0f;
        fCooldownDelay = delay * IntervalPercentage();
        ++iCurSwipe;
        curState = State::DelayBetweenAttacks;
        return;
    }
    iCurSwipe = 0;
    fCooldownDelay = CooldownBetweenAttacks * (ParentChar ? CooldownPercentage() : 1.0f);
    curState = State::Cooldown;
}

// For edges of length 1, each bracket is the signed distance of the centre from that edge,
// positive on the inner side; adding r lets in a collider that only touches the arc. With left (0,
// 1) and r 0.5, a centre at (-0.3, 1) gives 0.2 and passes, while (-0.6, 1) gives -0.1 and fails.
// The starting distance is compared with the centre alone, squared to avoid a root.
bool MeleeWeapon::InArc(engine::Vector2 d, float r, engine::Vector2 left, engine::Vector2 right) const {
    return d.sqrMagnitude() > fArcStartSqr && r + (left.y * d.x - left.x * d.y) >= 0.0f &&
           r + (right.x * d.y - right.y * d.x) >= 0.0f;
}

void MeleeWeapon::CheckArcCollision() {
    if (!Parent) return;
    const bool arena = GameManager::Mode == GameManager::GameMode::Arena;
    if (!arena && GameManager::Mode != GameManager::GameMode::Game) return;
    engine::Vector2 origin = Parent->Pos;
    if (MuzzleTransform) {
        // The muzzle's x offset follows the facing and y does not: a local x of -0.5 moves the
        // origin by +0.5 when DirVec.x is 1 and by -0.5 when it is -1.
        origin.x -= MuzzleTransform->localPosition.x * Parent->DirVec.x;
        origin.y += MuzzleTransform->localPosition.y;
    }
    const int32_t mask = arena ? Consts::PlayerCollisionLayerMask : Consts::EnemyCollisionLayerMask;
    const int found = engine::Physics2D::OverlapCircle(origin, CollisionArcMaxDistance * NonProjectileRangeMultiplier(),
                                                       std::span(hits), mask);
    const engine::Vector2 left = Turn(halfArcQuatLeft, vecToTarget);
    const engine::Vector2 right = Turn(halfArcQuatRight, vecToTarget);
    EnemyManager* enemies = EnemyManager::Instance.Get();
    SquadsManager* squads = SquadsManager::Instance.Get();
    const ArenaSceneManager* arenaScene = ArenaSceneManager::Instance.Get();
    for (int i = 0; i < found; ++i) {
        const engine::Collider2D* hit = hits[size_t(i)];
        // The circle query covers all directions up to the maximum distance; this narrows it to
        // the arc.
        if (!hit || !InArc(hit->worldCenter() - origin, RadiusOf(*hit), left, right)) continue;
        if (!arena) {
            EnemyBaseClass* enemy = enemies ? enemies->GetEnemyFromColliderID(hit->GetInstanceID()) : nullptr;
            if (!enemy || enemy->IsDead || !enemy->CollisionEnabled) continue;
            const float dealt = enemy->TakeDamage(DamagePercentOfOwner, Parent, UnitFrom(origin, enemy->Pos), true);
            CreditDamage(dealt, false);
            // Only a survivor is pushed, and away from the owner's position rather than from the
            // muzzle origin used for the hit.
            if (KnockbackAmount > 0.0f && enemy->CurrentHealth > 0.0f)
                enemy->Knockback(UnitFrom(Parent->Pos, enemy->Pos), KnockbackAmount);
            continue;
        }
        PlayableChar* member = squads ? squads->GetCharFromColliderID(hit->GetInstanceID()) : nullptr;
        const SquadController* own = ParentChar ? ParentChar->Squad : nullptr;
        // The arena mask selects players, the owner's own squad among them, so members with the
        // same squad ID are skipped. Requiring `own` also guarantees that ParentChar is set for
        // the damage below.
        if (!member || !member->Squad || !own || !arenaScene || member->Squad->ID == own->ID) continue;
        const float dealt =
            member->TakeDamage(DamagePercentOfOwner, ParentChar->TotalAttack * arenaScene->DamageModifierForArena);
        CreditDamage(dealt, true);
    }
}

void MeleeWeapon::OwnerChangedState(bool ownerAlive) {
    OwnerIsAlive = ownerAlive;
    if (ownerAlive) {
        // A revived owner starts with a full, unscaled cooldown. iCurSwipe may still point into
        // the interrupted attack; the end of the cooldown resets it.
        curState = State::Cooldown;
        fCooldownDelay = CooldownBetweenAttacks;
    } else {
        const size_t swing = static_cast<size_t>(iCurSwipe);
        AnimBase* anim = swing < AnimForEachSwing.size() ? AnimForEachSwing[swing].get() : nullptr;
        // Stopped before its trigger frame, the animation cannot deal a dead owner's hit.
        if (anim && anim->IsPlaying) anim->Stop(true);
    }
    if (TheRenderer) TheRenderer->SetEnabled(false);
}

void MeleeWeapon::OnDestroy() {
    for (const std::shared_ptr<AnimBase>& swing : AnimForEachSwing)
        if (swing && swing->IsPlaying) swing->Stop(true);
}
