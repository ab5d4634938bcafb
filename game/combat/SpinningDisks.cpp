/*
 * Carries a ring of disks around the owner through a cycle of Cooldown, Appearing, Spinning and
 * Disappearing. PoolCreationInit lays the disks out and works out the ring's full reach and the
 * fade speeds; FrameUpdate then advances the cycle. While the disks are out, each frame turns the
 * ring first and tests collisions after, so hits are judged at the new positions. CheckCollisions
 * can itself cut the cycle short by starting a cooldown. LateFrameUpdate watches the owner's
 * health and holds an inactive weapon at its starting wait.
 */
#include "game/combat/SpinningDisks.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/combat/DiskObj.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/SceneManagerBase.h"
#include "game/presentation/VFXManager.h"

namespace {

// Corrects by a single turn, so the input must lie within one turn of the range: 370 becomes 10
// and -5 becomes 355, but 800 would still be 440. Exactly 360 is left as it is.
float Wrap360Once(float degrees) {
    if (degrees > 360.0f) return degrees - 360.0f;
    if (degrees < 0.0f) return degrees + 360.0f;
    return degrees;
}

}  // namespace

void SpinningDisks::PoolCreationInit(Character* owner) {
    SetupOwner(owner);
    const size_t n = Disks.size();
    // The step is one degree short of an even split.
    const float step = n > 0 ? 360.0f / static_cast<float>(n) - 1.0f : 0.0f;
    float largest = 0.0f;
    bDoAnyDisksStopIncomingRounds = false;
    for (size_t k = 0; k < n; ++k) {
        DiskObj* disk = Disks[k];
        if (!disk) continue;
        engine::Transform* t = disk->TheTransform ? disk->TheTransform : disk->transform();
        if (t) {
            // Four disks and a first angle of 0 give a step of 89, so they sit at 0, 89, 178 and
            // 267 degrees, with 0 straight up. An empty slot still uses up its k and leaves a gap.
            const float angle = StartingAngleForFirstDisk + static_cast<float>(k) * step;
            const engine::Vector2 at = Turn(engine::Quaternion::Euler(0.0f, 0.0f, angle), {0.0f, DisksRadius});
            t->localPosition = engine::Vector3(at.x, at.y, 0.0f);
            t->localScale = engine::Vector3(DisksScale, DisksScale, DisksScale);
        }
        disk->PoolCreationInit();
        // Read after the disk's own PoolCreationInit, so that any change made there is counted.
        largest = std::max(largest, disk->CollisionRadius);
        if (disk->StopsIncomingRounds) bDoAnyDisksStopIncomingRounds = true;
    }
    // Reaches from the ring's centre to the outer edge of the largest disk, so one circle query
    // can cover the whole ring.
    fTotalWeaponCollisionRadius = DisksRadius + largest;
    ProjectileExplodeVFX.Init();
    curState = State::Cooldown;
    fAlpha = 0.0f;
    fWaitTime = StartWaitTime;
    fMainRingAngle = StartingAngleForFirstDisk;
    // Alpha gained per second: a fade of 0.5 s gives 2. A time of zero would divide by zero, so a
    // huge rate stands in and the fade ends within a single ordinary frame.
    fFadeInTimestep = FadeInTime > 0.0f ? 1.0f / FadeInTime : 1e6f;
    fFadeOutTimestep = FadeOutTime > 0.0f ? 1.0f / FadeOutTime : 1e6f;
}

void SpinningDisks::Init() {
    DamageDone = 0.0f;
    curState = State::Cooldown;
    fWaitTime = StartWaitTime;
}

void SpinningDisks::SetActive(bool active) {
    WeaponBase::SetActive(active);
    bActive = active;
    for (DiskObj* disk : Disks)
        if (disk) disk->SetActive(active);
}

void SpinningDisks::OwnerChangedState(bool ownerAlive) {
    OwnerIsAlive = ownerAlive;
    if (!ownerAlive) {
        SetActive(false);
        return;
    }
    StartCooldown(StartWaitTime);
    fAlpha = 0.0f;
    fMainRingAngle = StartingAngleForFirstDisk;
    if (gameObject()) gameObject()->SetActive(true);
    // Set directly instead of through SetActive, which would show the disks at once; they should
    // stay away until the starting wait is over and Appear brings them in.
    bActive = true;
}

void SpinningDisks::LateFrameUpdate() {
    if (GameManager::Paused()) return;
    if (Parent && Parent->CurrentHealth <= 0.0f && bActive) {
        for (DiskObj* disk : Disks)
            if (disk) disk->SetActive(false);
        bActive = false;
    }
    const bool droppingIn = ParentChar && ParentChar->ControlType == PlayableChar::ControlTypes::DroppingIn;
    // Repeated every frame while inactive, so the wait cannot run down and a returning weapon
    // begins with the full StartWaitTime. A member who is dropping in is exempt.
    if (!bActive && !droppingIn) StartCooldown(StartWaitTime);
}

void SpinningDisks::StartCooldown(float wait) {
    curState = State::Cooldown;
    fWaitTime = wait;
}

void SpinningDisks::FrameUpdate(float inDt) {
    dt = inDt;
    // dt is stored before this exit because the helpers read the member rather than a parameter.
    if (!bActive || BaseUpdate()) return;
    switch (curState) {
        case State::Appearing:
            Spin();
            CheckCollisions();
            // CheckCollisions may have switched to Cooldown. Without this test, repeated in the
            // next two states, the rest of the case would overwrite the new state or its wait
            // time.
            if (curState != State::Appearing) break;
            fAlpha += fFadeInTimestep * dt;
            if (fAlpha >= 1.0f) {
                curState = State::Spinning;
                fAlpha = 1.0f;
                fWaitTime = DisksActiveTime;
            }
            SetDisksAlpha();
            break;
        case State::Spinning:
            Spin();
            CheckCollisions();
            if (curState != State::Spinning) break;
            fWaitTime -= dt;
            if (fWaitTime <= 0.0f) curState = State::Disappearing;
            break;
        case State::Disappearing:
            Spin();
            CheckCollisions();
            if (curState != State::Disappearing) break;
            fAlpha -= fFadeOutTimestep * dt;
            if (fAlpha < 0.0f) {
                // The cooldown starts only when alpha falls below 0, after which it is set back to
                // 0 so the next fade-in begins from fully transparent.
                StartCooldown(CooldownTime * CooldownPercentage());
                fAlpha = 0.0f;
                SetDisksActive(false);
            }
            SetDisksAlpha();
            break;
        case State::Cooldown:
            fWaitTime -= dt;
            if (fWaitTime < 0.0f) Appear();
            break;
    }
}

void SpinningDisks::Appear() {
    // Without the reset, or without an owner, the ring resumes from the angle where it last
    // stopped.
    if (ResetSpinAngleOnCooldown && Parent) {
        if (StartingAngleFacesClosestEnemy) {
            // With no enemy at all the ring keeps its angle.
            const GameManager* game = GameManager::Instance.Get();
            SceneManagerBase* scene = game ? game->SceneManager.Get() : nullptr;
            const Character* nearest = scene ? scene->GetNearestEnemy(ParentChar) : nullptr;
            if (nearest) fMainRingAngle = AngleOf(UnitFrom(Parent->Pos, nearest->Pos));
        } else {
            fMainRingAngle = AngleOf(Parent->DirVec);
        }
    }
    curState = State::Appearing;
    SetDisksActive(true);
    PlaySFX();
}

// Two separate turns: the container carries the ring round, while each disk also spins about its
// own centre. Both scale with dt, so the speed does not depend on the frame rate.
void SpinningDisks::Spin() {
    fMainRingAngle = Wrap360Once(fMainRingAngle + DisksRotationSpeedPerSec * dt);
    fDiskAngle = Wrap360Once(fDiskAngle + DiskSpinSpeedPerSec * dt);
    if (DisksContainer) DisksContainer->localRotation = engine::Quaternion::Euler(0.0f, 0.0f, fMainRingAngle);
    const engine::Quaternion spin = engine::Quaternion::Euler(0.0f, 0.0f, fDiskAngle);
    for (DiskObj* disk : Disks)
        if (disk && disk->TheTransform) disk->TheTransform->localRotation = spin;
}

void SpinningDisks::SetDisksActive(bool active) {
    // The arena gate blocks showing alone; hiding goes through even while it is closed.
    if (active && ArenaGateClosed()) return;
    for (DiskObj* disk : Disks)
        if (disk) disk->SetActive(active);
}

void SpinningDisks::SetDisksAlpha() {
    for (DiskObj* disk : Disks)
        if (disk) disk->SetAlpha(fAlpha);
}

// Returns the first shown disk in list order that overlaps the collider, not the nearest. anyShown
// tells the caller whether a null result means a miss or that no disk is out.
DiskObj* SpinningDisks::TouchingDisk(const engine::Collider2D& hit, bool& anyShown) const {
    const engine::Vector2 centre = hit.worldCenter();
    const float r = RadiusOf(hit);
    const float multiplier = NonProjectileRangeMultiplier();
    anyShown = false;
    for (DiskObj* disk : Disks) {
        if (!disk || !disk->Shown()) continue;
        anyShown = true;
        // Comparing squares avoids a root. A collider of radius 0.5 and a disk of 0.3 with a
        // multiplier of 2 give a reach of 1.1, so centres less than 1.21 apart in squared distance
        // touch.
        const float reach = r + disk->CollisionRadius * multiplier;
        if ((centre - disk->Position()).sqrMagnitude() < reach * reach) return disk;
    }
    return nullptr;
}

// A piercing disk survives its hits and strikes again each frame, so its damage is a rate scaled
// by dt: 0.5 at a dt of 0.02 is 0.01 a frame before the multiplier. Any other disk explodes on a
// hit and deals its full percentage once.
float SpinningDisks::HitPercent(const DiskObj& disk) const {
    return disk.ArmorPiercing ? disk.DamagePercent * dt * ArmorPierceMultiplier() : disk.DamagePercent;
}

void SpinningDisks::StopRound(DiskObj& disk, const engine::Collider2D& hit) {
    OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    OrdnanceBase* round = ordnance ? ordnance->GetOrdnanceFromColliderID(hit.GetInstanceID()) : nullptr;
    if (!round) return;
    round->ReturnThisToPool(true);
    if (!disk.ArmorPiercing) {
        disk.Explode();
    } else if (ProjectileExplodeVFX.Valid && VFXManager::Instance) {
        VFXManager::Instance->Play(round->Pos.x, round->Pos.y, ProjectileExplodeVFX);
    }
}

// Works in two passes: one circle around the whole ring gathers candidates, then TouchingDisk
// checks each against the single disks, since the circle also takes in the empty space between
// them.
void SpinningDisks::CheckCollisions() {
    const bool arena = GameManager::Mode == GameManager::GameMode::Arena;
    if ((!arena && GameManager::Mode != GameManager::GameMode::Game) || !DisksContainer) return;
    const int32_t bodyLayer = arena ? Consts::PlayerCollisionLayer : Consts::EnemyCollisionLayer;
    const int32_t roundsMask = arena ? Consts::PlayerProjectileLayerMask : Consts::EnemyProjectileLayerMask;
    // The body layer is an index and has to be shifted into a bit, while the rounds value is a
    // mask already. Leaving rounds out when no disk stops them keeps them from filling the buffer.
    const int32_t mask = (1 << bodyLayer) | (bDoAnyDisksStopIncomingRounds ? roundsMask : 0);
    const engine::Vector3 at = DisksContainer->position();
    const int found = engine::Physics2D::OverlapCircle(
        {at.x, at.y}, fTotalWeaponCollisionRadius * NonProjectileRangeMultiplier(), std::span(hits), mask);
    for (int i = 0; i < found; ++i) {
        const engine::Collider2D* hit = hits[size_t(i)];
        if (!hit) continue;
        bool anyShown = false;
        DiskObj* disk = TouchingDisk(*hit, anyShown);
        // With no disk left showing there is nothing to hit with, so the ring skips the rest of
        // its active time and goes to cooldown. This is noticed only when the query finds a
        // collider.
        if (!anyShown) {
            StartCooldown(CooldownTime * CooldownPercentage());
            return;
        }
        if (!disk) continue;
        if (hit->layer() != bodyLayer) {
            if (!arena || IsOtherSquadsRound(*hit)) StopRound(*disk, *hit);
            continue;
        }
        const bool struck = arena ? HitMember(*disk, *hit) : HitEnemy(*disk, *hit);
        // A hit that was refused, such as one on a dead enemy, does not use up the disk.
        if (struck && !disk->ArmorPiercing) disk->Explode();
    }
}

// The push goes away from the owner, not from the disk, and is zero without an owner. Damage comes
// first, so that knockback is given only to an enemy that survived it.
bool SpinningDisks::HitEnemy(const DiskObj& disk, const engine::Collider2D& hit) {
    EnemyManager* enemies = EnemyManager::Instance.Get();
    EnemyBaseClass* enemy = enemies ? enemies->GetEnemyFromColliderID(hit.GetInstanceID()) : nullptr;
    if (!enemy || enemy->IsDead || !enemy->CollisionEnabled) return false;
    const engine::Vector2 direction = Parent ? UnitFrom(Parent->Pos, enemy->Pos) : engine::Vector2::zero;
    CreditDamage(enemy->TakeDamage(HitPercent(disk), Parent, direction, true), false);
    if (disk.KnockbackAmount > 0.0f && enemy->CurrentHealth > 0.0f) enemy->Knockback(direction, disk.KnockbackAmount);
    return true;
}

bool SpinningDisks::HitMember(const DiskObj& disk, const engine::Collider2D& hit) {
    SquadsManager* squads = SquadsManager::Instance.Get();
    const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get();
    const SquadController* own = ParentChar ? ParentChar->Squad : nullptr;
    PlayableChar* member = squads ? squads->GetCharFromColliderID(hit.GetInstanceID()) : nullptr;
    // The check on own also vouches for ParentChar, which is read below without a test of its own.
    // Members of the owner's squad are left unharmed.
    if (!member || !arena || !own || member->IsDead() || !member->CollisionEnabled || !member->Squad ||
        member->Squad->ID == own->ID)
        return false;
    CreditDamage(member->TakeDamage(HitPercent(disk), ParentChar->TotalAttack * arena->DamageModifierForArena), true);
    return true;
}

// Any missing link, be it the round, its firer or either squad, gives false, so a round of unknown
// origin flies on.
bool SpinningDisks::IsOtherSquadsRound(const engine::Collider2D& hit) const {
    const OrdnanceManager* ordnance = OrdnanceManager::Instance.Get();
    const OrdnanceBase* round = ordnance ? ordnance->GetOrdnanceFromColliderID(hit.GetInstanceID()) : nullptr;
    const auto* firer = round ? dynamic_cast<const PlayableChar*>(round->Owner) : nullptr;
    const SquadController* own = ParentChar ? ParentChar->Squad : nullptr;
    return firer && firer->Squad && own && firer->Squad->ID != own->ID;
}

void SpinningDisks::RemapReferences(const engine::CloneMap& map) {
    WeaponBase::RemapReferences(map);
    map.Remap(DisksContainer);
    // Taken by reference so that the slots in Disks themselves are rewritten; a copy of the
    // pointer would leave the clone driving the template's disks.
    for (DiskObj*& disk : Disks) map.Remap(disk);
}
