/*
 * Steps a squad follower toward its place beside the leader and lets it rest there until the
 * leader gets too far away. FrameUpdate picks the target, moves the owner by a lerp step or a
 * capped walk, and leaves the resulting speed in BaseSpeed. ResetObj picks up the owner's squad,
 * and without a leader in it a frame changes nothing.
 */
#include "game/combat/SquadAI.h"

#include "engine/core/Mathf.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/MapBase.h"

void SquadAI::ResetObj() {
    HeadForTargetPos = true;
    squad = owner ? owner->Squad : nullptr;
    if (owner && owner->LocalPlayer) fMaxSpeedPerSec = owner->LocalPlayer->MaxSpeedPerSec;
}

void SquadAI::FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& /*shadowUpdated*/) {
    dt = inDt;
    const PlayableChar* leader = squad ? squad->Leader : nullptr;
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (!owner || !leader || !squads) return;
    posUpdated = true;
    const engine::Vector2 leaderPos = leader->Pos;
    if (HeadForTargetPos) {
        targetPos = leaderPos + activeOffs;
        if (const MapBase* map = WalledMap()) targetPos = InsideMap(*map, targetPos);
        // The clamp keeps a long frame from overshooting: a lerp speed of 5 gives 0.08 at dt
        // 0.016, but at dt 0.5 the 2.5 becomes 1 and lands on the target.
        const float lerp = engine::Mathf::Clamp01(squads->SquadLerpSpeedPerSec * dt);
        const engine::Vector2 lerped = owner->Pos + (targetPos - owner->Pos) * lerp;
        const engine::Vector2 step = lerped - owner->Pos;
        owner->DirVec = step.normalized();
        const float speed = fMaxSpeedPerSec * squads->SquadSpeedBoost;
        owner->BaseSpeed = speed;
        // The cap compares the squared step with v² × dt, not (v × dt)²: a follower far behind
        // walks at v, one near its slot takes the whole lerp step.
        if (step.sqrMagnitude() > speed * speed * dt) {
            owner->Pos += owner->DirVec * (speed * dt);
        } else {
            owner->Pos = lerped;
            // The setting is compared with a squared distance, so 0.04 means the slot counts as
            // reached within 0.2 units.
            if ((targetPos - owner->Pos).sqrMagnitude() < squads->MaxDistFromTargetSquadPos) {
                HeadForTargetPos = false;
                owner->BaseSpeed = 0.0f;
            } else {
                owner->BaseSpeed = step.sqrMagnitude();
            }
        }
    } else if ((leaderPos - owner->Pos).sqrMagnitude() > squads->MaxDistFromPlayer) {
        HeadForTargetPos = true;
        activeOffs = offsInSquad;
    } else {
        owner->BaseSpeed = 0.0f;
    }
    owner->SetFacingDirection(visualsUpdated);
}
