/*
 * Moves the local squad leader each frame, either from the virtual stick or by autoplay, by
 * writing the owner's Pos, DirVec and BaseSpeed. Autoplay first finishes any dodge, then circles
 * an active boss or walks to a pickup or enemy. Its modes share targetPos and DirVec, so a point
 * chosen in one frame can still steer later frames. The movement methods return whether the
 * position changed, which FrameUpdate hands on through posUpdated.
 */
#include "game/combat/LocalPlayerControl.h"

#include <array>

#include "engine/core/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/random/Random.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PickupBase.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/SceneManagerBase.h"
#include "game/presentation/VirtualController.h"

namespace {

constexpr float PickupTargetDelay = 0.25f;
constexpr float EnemyRetargetDelay = 0.25f;
// How close (squared) autoplay walks to an enemy's stand-off point before it stands.
constexpr float EnemyTargetThreshold = 0.1f;
// Free space kept between the squad's edge and an enemy, on top of the enemy's own size.
constexpr float StandOffGap = 0.65f;
constexpr float MapEdgeMargin = 0.25f;
constexpr float CircleStepDegrees = 10.0f;
constexpr float CornerReachedDistance = 0.05f;

// `v` turned counter-clockwise by `degrees`.
engine::Vector2 Turn(engine::Vector2 v, float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad;
    const float c = engine::Mathf::Cos(a);
    const float s = engine::Mathf::Sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void LocalPlayerControl::FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& /*shadowUpdated*/) {
    dt = inDt;
    // With no owner, the caller's flags stay untouched. A dead owner also leaves posUpdated as it
    // was, but its facing is still updated below.
    if (!owner) return;
    if (!owner->IsDead()) {
        const SquadsManager* squads = SquadsManager::Instance.Get();
        posUpdated = squads && squads->AutoPlayMode ? UpdateAutoPlay() : UpdatePlayerMovement();
    }
    owner->SetFacingDirection(visualsUpdated);
}

bool LocalPlayerControl::UpdatePlayerMovement() {
    const VirtualController* stick = VirtualController::Instance.Get();
    // Written before the early returns, so a missing stick also sets the base speed to 0.
    owner->BaseSpeed = MaxSpeedPerSec * (stick ? stick->Throttle : 0.0f);
    if (!stick || stick->StickVector == engine::Vector2::zero) return false;
    // Normalising leaves only the direction; how far the stick is pushed does not change the
    // length of the step.
    owner->DirVec = stick->StickVector.normalized();
    if (owner->DirVec.sqrMagnitude() <= 0.001f) return false;
    owner->Pos += owner->DirVec * (owner->CurSpeed * dt);
    return true;
}

// A dodge goes from LookForDirectionToRun to MoveToPoint and back to Normal, and takes precedence
// over pickups, enemies and bosses. Searching returns false even when it succeeds, because the
// owner does not move until the next frame.
bool LocalPlayerControl::UpdateAutoPlay() {
    switch (autoPlayState) {
        case AutoPlayState::MoveToPoint:
            if (MoveToFixedPoint()) autoPlayState = AutoPlayState::Normal;
            return true;
        case AutoPlayState::LookForDirectionToRun:
            if (FindDirectionToRun()) autoPlayState = AutoPlayState::MoveToPoint;
            return false;
        case AutoPlayState::Normal: break;
    }
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    return enemies && enemies->AreBossesActive() ? UpdateAutoMovementForBoss() : UpdateStandardAutoMovement();
}

bool LocalPlayerControl::FindDirectionToRun() {
    // Counting down before the test makes the tenth try the last: tries one to nine leave 9 to 1
    // and can be refused, while the tenth leaves 0, skips the raycast and is accepted. One try is
    // made per call, so a search can take ten frames.
    --iNumTimesRemainingToFindDir;
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    const engine::Vector2 direction = engine::Vector2(x, y).normalized();
    const float distance = engine::Random::Range(0.5f, 1.0f);
    fMoveDistRemaining = distance;
    targetPos = owner->Pos + direction * distance;
    // The last try is taken even when blocked, so autoplay never stands still under fire.
    if (iNumTimesRemainingToFindDir > 0 &&
        engine::Physics2D::Raycast(owner->Pos, direction, distance, Consts::EnemyCollisionLayerMask))
        return false;
    owner->DirVec = direction;
    return true;
}

bool LocalPlayerControl::MoveToFixedPoint() {
    // Uses MaxSpeedPerSec directly, so a run of 0.65 units at the default 1.3 takes half a second.
    // The last step is not shortened and may pass the chosen distance slightly.
    const float step = MaxSpeedPerSec * dt;
    owner->Pos += owner->DirVec * step;
    owner->BaseSpeed = MaxSpeedPerSec;
    fMoveDistRemaining -= step;
    return fMoveDistRemaining <= 0.0f;
}

bool LocalPlayerControl::UpdateStandardAutoMovement() {
    SquadController* squad = owner->Squad;
    const float squadRadius = squad ? squad->RadiusOfWholeSquad : 0.0f;
    // Squared stopping distance. It stays 0 for a pickup, so the leader walks right onto it; for
    // an enemy it becomes 0.1, which stops the leader about 0.32 units from the stand-off point.
    float threshold = 0.0f;
    bool hasTarget = false;
    const PickupBase* pickup = squad ? squad->ClosestPickup : nullptr;
    if (pickup) {
        rayVec = pickup->Pos - owner->Pos;
        const float distance = rayVec.magnitude();
        rayVec.Normalize();
        // The ray reaches a squad radius past the pickup, so an enemy or area effect just behind
        // it also rules it out. A blocked pickup falls through to the enemy search.
        if (!engine::Physics2D::Raycast(owner->Pos, rayVec, distance + squadRadius,
                                        Consts::EnemyCollisionLayerMask | Consts::AoEMask)) {
            targetPos = pickup->Pos;
            owner->DirVec = rayVec;
            // If the pickup disappears, the enemy branch keeps the old targetPos until this delay
            // has run out.
            fCanChangeTargetIn = PickupTargetDelay;
            hasTarget = true;
        }
    }
    if (!hasTarget) {
        const GameManager* gm = GameManager::Instance.Get();
        SceneManagerBase* scene = gm ? gm->SceneManager.Get() : nullptr;
        targetEnemy = scene ? scene->GetNearestEnemy(owner) : nullptr;
        if (!targetEnemy) {
            // With the timer at 0, the next enemy found gets a stand-off point at once.
            fCanChangeTargetIn = 0.0f;
        } else {
            threshold = EnemyTargetThreshold;
            hasTarget = true;
            fCanChangeTargetIn -= dt;
            // The nearest enemy is looked up on each call that gets here, but the stand-off point
            // moves only every quarter second, which keeps the leader from switching direction
            // each frame.
            if (fCanChangeTargetIn <= 0.0f) {
                owner->DirVec = (targetEnemy->Pos - owner->Pos).normalized();
                // A squad radius of 0.5 and a collider radius of 0.3 put the point 0.5 + 0.65 +
                // 0.6 = 1.75 units short of the enemy's centre, on the leader's side.
                targetPos = targetEnemy->Pos -
                            owner->DirVec * (squadRadius + StandOffGap + 2.0f * targetEnemy->ColliderRadius);
                fCanChangeTargetIn = EnemyRetargetDelay;
            }
        }
    }
    // Inside an area effect autoplay keeps running the way it goes, target or not.
    if (engine::Physics2D::OverlapCircle(owner->Pos, squadRadius, Consts::AoEMask)) {
        targetPos = owner->Pos + owner->DirVec;
    } else if (!hasTarget) {
        owner->BaseSpeed = 0.0f;
        return false;
    }
    // Holds the full offset for the distance test and becomes a unit vector only if the leader
    // walks.
    owner->DirVec = targetPos - owner->Pos;
    if (owner->DirVec.sqrMagnitude() <= threshold) {
        owner->BaseSpeed = 0.0f;
        return false;
    }
    owner->DirVec.Normalize();
    owner->Pos += owner->DirVec * (MaxSpeedPerSec * dt);
    owner->BaseSpeed = MaxSpeedPerSec;
    return true;
}

bool LocalPlayerControl::UpdateAutoMovementForBoss() {
    const EnemyManager* enemies = EnemyManager::Instance.Get();
    const EnemyBaseClass* boss = enemies ? enemies->GetClosestBoss() : nullptr;
    if (!boss) return false;
    fTimeUntilChangeRotDir -= dt;
    const MapBase* map = WalledMap();
    const engine::Vector2 pos = owner->Pos;
    bool nearSide = false;
    bool nearTopOrBottom = false;
    if (map) {
        const engine::Vector2 tl = map->TopLeftBoundary;
        const engine::Vector2 br = map->BottomRightBoundary;
        // The top-left corner has the smaller x and the larger y, so the signs differ between the
        // axes. With a left edge at -5, the leader counts as near it once x is below -4.75.
        nearSide = pos.x - MapEdgeMargin < tl.x || pos.x + MapEdgeMargin > br.x;
        nearTopOrBottom = pos.y + MapEdgeMargin > tl.y || pos.y - MapEdgeMargin < br.y;
        // Turning back at an edge, at most once a second.
        if ((nearSide || nearTopOrBottom) && fTimeUntilChangeRotDir <= 0.0f) {
            fRotateAroundBossDir = -fRotateAroundBossDir;
            fTimeUntilChangeRotDir = 1.0f;
        }
        // Near two edges at once, reversing the circle would only lead along the other wall, so
        // the leader heads for the middle of the map instead.
        if (nearSide && nearTopOrBottom) {
            bGettingOutOfCorner = true;
            targetPos = (tl + br) * 0.5f;
        }
    }
    // Steers towards the point chosen on an earlier call; the circle point worked out below takes
    // effect on the next one.
    owner->DirVec = targetPos - owner->Pos;
    if (bGettingOutOfCorner) {
        // Until the map's centre is reached, no new circle point is computed, so targetPos stays
        // on the centre.
        if (owner->DirVec.magnitude() < CornerReachedDistance) bGettingOutOfCorner = false;
    } else {
        // Autoplay keeps to the boss's safe area.
        const engine::Vector2 centre = boss->Pos + boss->AutoPlaySafeAreaOffs;
        const float radius = boss->AutoPlaySafeAreaRadius;
        // Takes the direction from the leader to the centre, turns it by ten degrees and steps
        // back out by the radius. With the centre at (0, 0), a radius of 2 and the leader at (2,
        // 0), direction +1 gives about (1.97, 0.35), a little further counter-clockwise. The point
        // lies on the circle whatever the leader's distance, so this also draws the leader in or
        // out to the radius.
        vecFromBoss = Turn((centre - owner->Pos).normalized(), fRotateAroundBossDir * CircleStepDegrees);
        targetPos = centre - vecFromBoss * radius;
        // The circle may reach past the walls, so its point is passed through InsideMap; without a
        // walled map it is used as it is.
        if (map) targetPos = InsideMap(*map, targetPos);
    }
    owner->DirVec.Normalize();
    owner->Pos += owner->DirVec * (MaxSpeedPerSec * dt);
    owner->BaseSpeed = MaxSpeedPerSec;
    return true;
}
