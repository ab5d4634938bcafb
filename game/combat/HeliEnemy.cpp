/*
 * Init fixes the flight line in DirVec and FrameUpdate follows it without aiming again, while
 * TrackTarget shifts only the position, along perpVec, until bPassedTarget is set. Init must
 * therefore run before the first frame.
 */
#include "game/combat/HeliEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Quaternion.h"
#include "engine/random/Random.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"

void HeliEnemy::RemapReferences(const engine::CloneMap& map) {
    EnemyBaseClass::RemapReferences(map);
    map.Remap(RotorBlades);
}

void HeliEnemy::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    EnemyBaseClass::Init(position, target, uniqueId);
    BaseSpeed = Speed;
    fRotorAngle = engine::Random::Range(0.0f, 359.0f);
    DirVec = DirToTarget();
    if (ShouldTrackToTarget) {
        bPassedTarget = false;
        // The flight direction turned a quarter clockwise: flying along (0, 1) gives (1, 0), so
        // positive offsets lie to the right.
        perpVec = engine::Vector2(DirVec.y, -DirVec.x);
    }
}

bool HeliEnemy::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& /*shadowUpdated*/) {
    BaseUpdate(inDt);
    // Out of view too long, it has just left play.
    if (IndexInUsedPool < 0) return true;
    if (ShouldTrackToTarget && !bPassedTarget && TrackTarget()) posUpdated = true;
    if (CurSpeed > 0.0f) {
        Pos += DirVec * (CurSpeed * dt);
        posUpdated = true;
    }
    SetFacingDirection(visualUpdated);
    fRotorAngle += RotorSpeedPerSec * dt;
    // One subtraction is enough while a frame turns the rotor by less than a full circle.
    if (fRotorAngle >= 360.0f) fRotorAngle -= 360.0f;
    if (RotorBlades) RotorBlades->SetRotation(engine::Quaternion::AngleAxis(fRotorAngle, engine::Vector3::up));
    return false;
}

bool HeliEnemy::TrackTarget() {
    if (!Target) return false;
    const engine::Vector2 toTarget = Target->Pos - Pos;
    // A negative dot product means the target lies behind; the flag then ends the drift until the
    // next Init.
    if (engine::Vector2::Dot(toTarget, DirVec) < 0.0f) {
        bPassedTarget = true;
        return false;
    }
    const float offset = engine::Vector2::Dot(perpVec, toTarget);
    if (!(std::fabs(offset) > LateralDeadZone)) return false;
    // With the defaults an offset of 3 gives a share of 0.6, a drift of 1.2 units per second.
    const float share = std::min(std::fabs(offset) / MaxDistForMaxSpeed, 1.0f);
    const float side = offset > 0.0f ? 1.0f : -1.0f;
    Pos += perpVec * (side * share * LateralMovementSpeedPerSec * dt);
    return true;
}

void HeliEnemy::EligibleForRespawn() {
    if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->ReturnToPool(this, true);
}
