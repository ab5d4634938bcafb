/*
 * Moves a follower towards its slot beside the squad leader, treating the two axes separately.
 * Until level, it falls or climbs without collision; Caught then turns collision on, upgrades its
 * first weapon and shows its HUD, and from the next frame its height on the map is pinned to the
 * slot. ResetObj must run first, since it fetches the squad and clears both caught flags.
 */
#include "game/combat/RunnerSquadAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/RunnerHUD.h"
#include "game/presentation/WeaponInfoHUD.h"

namespace {

constexpr float ClimbSpeed = 2.0f;
constexpr float SinkSpeed = 1.0f;
constexpr float CaughtDistance = 0.05f;

}  // namespace

void RunnerSquadAI::ResetObj() {
    squad = owner ? owner->Squad : nullptr;
    bLeaderCaughtY = false;
    bLeaderCaughtX = false;
    if (owner) owner->CollisionEnabled = false;
}

void RunnerSquadAI::FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) {
    dt = inDt;
    const PlayableChar* leader = squad ? squad->Leader : nullptr;
    if (!owner || !leader) return;
    posUpdated = true;
    targetPos = leader->Pos + activeOffs;
    owner->DirVec = (targetPos - owner->Pos).normalized();
    if (bLeaderCaughtY)
        owner->Pos.y = targetPos.y;
    else
        CatchUpVertically(*leader, shadowUpdated);
    // No sideways slide while it is still in the air.
    if (owner->Height == 0.0f) {
        const float gap = targetPos.x - owner->Pos.x;
        if (bLeaderCaughtX) {
            // Covers a share of the gap with no speed cap: at dt 0.02 and a rate of 15, 30% per
            // frame.
            owner->Pos.x += gap * engine::Mathf::Clamp01(HorizLerpSpeedOnceCaught * dt);
        } else {
            // At most 1 unit per second until the slot is reached.
            owner->Pos.x += std::clamp(gap * engine::Mathf::Clamp01(HorizLerpSpeed * dt), -dt, dt);
            if (std::fabs(targetPos.x - owner->Pos.x) < CaughtDistance) bLeaderCaughtX = true;
        }
    }
    owner->BaseSpeed = leader->BaseSpeed;
    owner->SetFacingDirection(visualsUpdated);
}

void RunnerSquadAI::CatchUpVertically(const PlayableChar& leader, bool& shadowUpdated) {
    owner->CollisionEnabled = false;
    // A frame spent falling neither climbs nor checks for having caught up.
    if (FallUnderGravity(HeightVel, shadowUpdated)) return;
    // Steps only when the gap exceeds one full step, so it cannot overshoot and jitter around the
    // slot.
    if (targetPos.y - owner->Pos.y > ClimbSpeed * dt)
        owner->Pos.y += ClimbSpeed * dt;
    else if (owner->Pos.y - targetPos.y > SinkSpeed * dt)
        owner->Pos.y -= SinkSpeed * dt;
    if (std::fabs(owner->Pos.y - leader.Pos.y) < CaughtDistance) Caught();
}

void RunnerSquadAI::Caught() {
    // Ends the calls to CatchUpVertically, so the upgrade below happens once per reset.
    bLeaderCaughtY = true;
    owner->CollisionEnabled = true;
    if (!owner->Weapons.empty() && owner->Weapons.front()) owner->Weapons.front()->Upgrade();
    ShowHealthBar(true);
    RunnerHUD* hud = RunnerHUD::Instance.Get();
    if (hud && hud->WeaponHUD) hud->WeaponHUD->Activate(owner);
}
