/*
 * Takes an enemy through three phases: waiting for a free spawn spot, walking down to its stop
 * line, and attacking from there. Init picks the heading and the stop line, FrameUpdate chooses
 * the phase from bWaitingForFreeSpace and bReachedStopTarget, and ReachStopLine ends the walk.
 * SetSpawnRetryParams has to come after Init, which overwrites the retry centre and radius. The
 * map reference is static, so one lookup serves all instances.
 */
#include "game/combat/DefenseEnemy.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/random/Random.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/AnimBase.h"

namespace {

float YOf(const engine::Transform* marker, float fallback) { return marker ? marker->position().y : fallback; }

engine::Vector2 Scaled(engine::Vector2 offset, const engine::Vector3& scale) {
    return {offset.x * scale.x, offset.y * scale.y};
}

}  // namespace

// ---- Spawn ----

void DefenseEnemy::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    EnemyBaseClass::Init(position, target, uniqueId);
    // If no defense map is found the flag stays false, and the next enemy to spawn looks again.
    if (!MapRefValid) {
        const MapManager* maps = MapManager::Instance.Get();
        TheMap = maps ? dynamic_cast<MapDefense*>(maps->CurMap.Get()) : nullptr;
        MapRefValid = static_cast<bool>(TheMap);
    }
    // ReachStopLine zeroes BaseSpeed, so an instance that is used again needs it restored.
    BaseSpeed = Speed;
    // Down is fixed at -1 before normalizing, so the slant is at most 45 degrees: a random x of 1
    // gives about (0.71, -0.71). Normalizing keeps a slanted walk as fast as a straight one.
    DirVec = AllowHorizMovement ? engine::Vector2(engine::Random::Range(-1.0f, 1.0f), -1.0f).normalized()
                                : engine::Vector2(0.0f, -1.0f);
    EnableVisualsAndCollision(false, true, false);
    CollisionEnabled = false;
    MovementAnimsPaused = true;
    bWaitingForFreeSpace = true;
    // Until the spawn event says otherwise, other spots are tried only where it spawned.
    spawnRetryCenter = position;
    fSpawnRetryRadius = 0.0f;
    HideHealthBarUntilHit();
    fStartingHealth = CurrentHealth;
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const PlayableChar* player = squads ? squads->LocalPlayer.Get() : nullptr;
    fPlayerPosY = player ? player->Pos.y : 0.0f;
    const MapDefense* map = TheMap.Get();
    // Without a map, or without the marker concerned, the stop line falls back to the base line.
    if (!map) fStopTargetY = fPlayerPosY;
    else if (bHasWeapon)
        fStopTargetY = engine::Random::Range(YOf(map->ShooterEnemyStopTransLower, fPlayerPosY),
                                             YOf(map->ShooterEnemyStopTransUpper, fPlayerPosY));
    else fStopTargetY = YOf(map->MeleeEnemyStopTrans, fPlayerPosY);
    bReachedStopTarget = false;
    // Zeros make both products in SetFacingDirection zero, so the history of an earlier life
    // cannot block the first turn.
    previousDirs = {};
    iNumFramesStuck = 0;
}

void DefenseEnemy::SetSpawnRetryParams(engine::Vector2 center, float radius) {
    spawnRetryCenter = center;
    fSpawnRetryRadius = radius;
    fSpawnRetryTime = engine::Random::Range(SpawnRetryTimeLow, SpawnRetryTimeHigh);
}

// ---- Frame ----

bool DefenseEnemy::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& /*shadowUpdated*/) {
    if (bWaitingForFreeSpace) {
        // CheckForFreeSpace counts its timer down with dt, and BaseUpdate has not run yet at this
        // point.
        dt = inDt;
        if (!CheckForFreeSpace(posUpdated)) return false;
    }
    bPosUpdated = false;
    if (BaseUpdate(inDt)) return true;
    // A frame that still slides skips the walk, the stuck count and the damage to the base. Once
    // the slide reports its end, the same frame goes on with the normal step.
    if (bInKnockback && StepKnockback()) {
        posUpdated = true;
        return false;
    }
    if (bPlayingPreDeathAnim) return false;
    if (bReachedStopTarget) {
        DamageBase();
    } else {
        if (!StoppedByCrowd) ProcessMovement(visualUpdated);
        StepStuck(visualUpdated);
    }
    // Height above the base line: the lowest walkers come first.
    DistFromTargetSqr = Pos.y - fPlayerPosY;
    if (bPosUpdated) posUpdated = true;
    return false;
}

bool DefenseEnemy::CheckForFreeSpace(bool& posUpdated) {
    // The frame that finds the spot free also takes the first step, because FrameUpdate carries on
    // after true.
    if (!SpawnSpotOccupied()) {
        EnableVisualsAndCollision(true, true, false);
        MovementAnimsPaused = false;
        CollisionEnabled = true;
        bWaitingForFreeSpace = false;
        if (bHasCrowdControlCollider) ParticipateInCrowdControl = true;
        return true;
    }
    fSpawnRetryTime -= dt;
    // A wait lasts 0.05 to 0.167 seconds, about 3 to 10 frames at 60 frames per second. The new
    // spot is tested in the next frame.
    if (fSpawnRetryTime <= 0.0f) {
        posUpdated = true;
        const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
        const float distance = engine::Random::Range(0.0f, fSpawnRetryRadius);
        // Only x changes, so the enemy keeps its spawn height. The hop stays within the radius: an
        // angle of 60 degrees and a distance of 1 move it 0.5 to the right of the centre, and a
        // radius of 0 puts it on the centre itself.
        Pos.x = spawnRetryCenter.x + std::cos(angle) * distance;
        fSpawnRetryTime = engine::Random::Range(SpawnRetryTimeLow, SpawnRetryTimeHigh);
    }
    return false;
}

bool DefenseEnemy::SpawnSpotOccupied() {
    // Offset, radius and layer mask must all follow this one choice, or the query would test one
    // collider's circle against the other's layer.
    const bool crowd = bHasCrowdControlCollider && ParticipateInCrowdControl;
    const engine::Collider2D* own = crowd ? static_cast<engine::Collider2D*>(CrowdCollider) : Collider;
    const engine::Vector2 offset = own ? own->offset() : engine::Vector2::zero;
    const engine::Vector2 centre = Pos + Scaled(offset, Scale);
    const float radius = FreeSpaceRadiusScale * (crowd ? CrowdControlRadius : ColliderRadius);
    const int32_t mask = crowd ? Consts::CrowdControlMask : Consts::EnemyCollisionLayerMask;
    const int found = engine::Physics2D::OverlapCircle(centre, radius, Hits, mask);
    // The enemy's own circles stay on until the collider-disabling queue has run.
    for (int i = 0; i < found; ++i)
        if (Hits[size_t(i)] != CrowdCollider && Hits[size_t(i)] != Collider) return true;
    return false;
}

bool DefenseEnemy::StepKnockback() {
    const float oldX = Pos.x;
    if (!StepKnockbackSlide()) return false;
    float left = 0.0f, right = 0.0f;
    // Only the sideways part of the slide is undone, so the enemy is still pushed back vertically.
    // This tests the edge of the circle while the walk limits its centre: with a left side of -3
    // and a radius of 0.5, a slide to -2.6 is refused although a walk may reach -3.
    if (SideLimits(left, right) && (Pos.x - ColliderRadius < left || Pos.x + ColliderRadius > right)) Pos.x = oldX;
    return true;
}

void DefenseEnemy::ProcessMovement(bool& visualUpdated) {
    if (CurSpeed > 0.0f) {
        Pos += DirVec * (CurSpeed * dt);
        float left = 0.0f, right = 0.0f;
        if (SideLimits(left, right)) {
            if (Pos.x < left) {
                // Setting the sign instead of flipping it means a second frame beyond the side
                // cannot send the enemy outward again.
                DirVec.x = std::fabs(DirVec.x);
                Pos.x = left;
            } else if (Pos.x > right) {
                DirVec.x = -std::fabs(DirVec.x);
                Pos.x = right;
            }
        }
        // The oldest direction drops out at the front and the newest goes in last, after a bounce
        // has been applied.
        previousDirs = {previousDirs[1], previousDirs[2], DirVec.x};
        SetFacingDirection(visualUpdated);
        if (Pos.y < fStopTargetY) ReachStopLine();
        bPosUpdated = true;
    } else if (!bReachedStopTarget && !StoppedByCrowd) {
        BaseSpeed = Speed;
    }
    iNumFramesStuck = 0;
}

void DefenseEnemy::ReachStopLine() {
    CurSpeed = BaseSpeed = 0.0f;
    bReachedStopTarget = true;
    // A shooter holds its place; a melee walker no longer takes part in the crowd's pushing.
    if (bHasWeapon) StoppedByCrowd = true;
    else ParticipateInCrowdControl = false;
}

// Only a crowd stop keeps the enemy from rising less than a hair: every walk resets the count.
void DefenseEnemy::StepStuck(bool& visualUpdated) {
    // A larger rise leaves the count as it is and does not clear it.
    if (Pos.y - PosLastFrame.y >= StuckRise) return;
    // The count must reach 21 to turn the enemy. A walking one is set to 0 by ProcessMovement and
    // raised to 1 here, so it does not get there.
    if (++iNumFramesStuck <= fChangeDirAfterFrames) return;
    DirVec.x = -DirVec.x;
    // This steps even though StoppedByCrowd is set, which lets a slanted walker slip out to the
    // other side. A straight walker has an x of 0 and just steps down.
    ProcessMovement(visualUpdated);
    iNumFramesStuck = 0;
}

void DefenseEnemy::DamageBase() {
    // Scaled by dt, so the loss per second does not depend on the frame rate: an attack of 20 at
    // 0.5 costs the base 10 per second.
    if (DefenseSceneManager* scene = DefenseSceneManager::Instance.Get())
        scene->BaseTakeDamage(dt * DamagePercentPerSecToPlayerOnContact * BaseAttack);
}

bool DefenseEnemy::SideLimits(float& left, float& right) const {
    const MapDefense* map = TheMap.Get();
    if (!map) return false;
    left = map->TopLeftBoundary.x;
    right = map->BottomRightBoundary.x;
    return true;
}

void DefenseEnemy::LateFrameUpdate() {
    EnemyBaseClass::LateFrameUpdate();
    if (bHasWeapon) TheWeapon->LateFrameUpdate();
}

// ---- Facing, weapons, animations, damage ----

void DefenseEnemy::SetFacingDirection(bool& visualChanged) {
    // A negative product marks a change of sign. After a bounce the history reads 0.6, 0.6, -0.6,
    // then 0.6, -0.6, -0.6, and only the third frame, with three times -0.6, lets the enemy turn.
    if (previousDirs[0] * previousDirs[1] < 0.0f || previousDirs[1] * previousDirs[2] < 0.0f) return;
    EnemyBaseClass::SetFacingDirection(visualChanged);
}

void DefenseEnemy::ProcessWeapons() {
    if (bReachedStopTarget) EnemyBaseClass::ProcessWeapons();
}

void DefenseEnemy::ProcessMovementAnims() {
    if (MovementAnimsPaused || !Walk) return;
    const bool walking = CurrentAnim() == Walk.get() && Walk->IsPlaying;
    // An unarmed enemy keeps its walk animation running even at the stop line; the standing cases
    // below are for armed ones.
    if (!bHasWeapon) {
        if (!walking) PlayAnim(Walk.get(), true, {});
        return;
    }
    if (CurSpeed > 0.0f) {
        if (!walking) PlayAnim(Walk.get(), true, {});
        else if (Walk->IsPaused) Walk->SetPaused(false);
        return;
    }
    // Pending values must reach the renderer first, because reading its block back at the end
    // overwrites MatPropBlock and would lose them.
    if (MatPropBlockUpdated && TheRenderer) {
        TheRenderer->SetPropertyBlock(MatPropBlock);
        MatPropBlockUpdated = false;
    }
    if (walking) {
        if (Idle) PlayAnim(Idle.get(), true, {});
        else Walk->SetPaused(true);
    }
    // The new frame may have changed the renderer's block.
    if (TheRenderer) TheRenderer->GetPropertyBlock(MatPropBlock);
}

float DefenseEnemy::TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool mayCrit) {
    const float dealt = EnemyBaseClass::TakeDamage(pct, attacker, direction, mayCrit);
    ShowHealthBarAfterHit(fStartingHealth);
    return dealt;
}
