/*
 * Gives attacks a shared tracking step that also turns the boss, and a wall test that can replace
 * the step's result.
 */
#include "game/combat/BossAttackEventBase.h"

#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/GenericBoss.h"
#include "game/mission/StaticUtils.h"

engine::Vector2 BossAttackEventBase::LerpToTargetPos(engine::Vector2 pos, engine::Vector2 targetPos, float lerpSpeed,
                                                     float maxSpeedSqr, float maxSpeed) {
    // Clamping keeps a long frame from overshooting: with lerpSpeed 2, a dt of 0.25 covers half
    // the gap, and 0.5 or more covers all of it.
    const float t = engine::Mathf::Clamp01(dt * lerpSpeed);
    const engine::Vector2 step = (targetPos - pos) * t;
    engine::Vector2 next = pos + step;
    boss->DirVec = step;
    if (step.sqrMagnitude() > maxSpeedSqr) next = pos + step * (dt * maxSpeed);
    boss->DirVec = boss->DirVec.normalized();
    engine::Vector2 inside;
    return KeepInsideWalls(boss->Pos, boss->DirVec, inside) ? inside : next;
}

bool BossAttackEventBase::KeepInsideWalls(engine::Vector2 pos, engine::Vector2 direction, engine::Vector2& out) const {
    const engine::Vector2 offset = boss->Collider ? boss->Collider->offset() : engine::Vector2::zero;
    // The test works on the circle's centre, so the collider offset is added first and taken off
    // the result again. Without a collider the offset is zero.
    const engine::Vector2 centre = pos + offset;
    engine::Vector3 inside;
    if (!StaticUtils::CheckInsideAABox(engine::Vector3(centre.x, centre.y, 0.0f), boss->ColliderRadius, direction,
                                       BarrierManager::MapTL, BarrierManager::MapBR, inside))
        return false;
    out = engine::Vector2(inside.x, inside.y) - offset;
    return true;
}
