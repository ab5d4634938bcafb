/*
 * Steers one squad member toward an opponent in an arena battle. Each frame first handles the
 * states without movement, battle ended and intro running, then refreshes the target and approach
 * offset, moves, and resolves squad collisions. BaseSpeed tells whether the member walks or
 * stands, so it is set last from the distance really covered.
 */
#include "game/combat/ArenaAI.h"

#include "engine/random/Random.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/ArenaHUD.h"

namespace {

// The approach point lies 0.25 from the opponent and counts as reached within 0.1, so a member
// halts roughly 0.15 to 0.35 away.
constexpr float ApproachRadius = 0.25f;
constexpr float CloseEnough = 0.1f;
// A distance per frame, not a speed: at a dt of 0.02, net movement slower than 0.5 units per
// second counts as standing.
constexpr float StandingMove = 0.01f;

bool IntroRunning() {
    if (GameManager::Mode != GameManager::GameMode::Arena) return false;
    const ArenaHUD* hud = ArenaHUD::Instance.Get();
    // Without a HUD no intro is reported, so members start fighting at once.
    return hud && !hud->IntroFinished;
}

}  // namespace

void ArenaAI::ResetObj() {
    if (owner && owner->LocalPlayer) fMaxSpeedPerSec = owner->LocalPlayer->MaxSpeedPerSec;
}

void ArenaAI::SetOffset(engine::Vector2 offset) {
    if (owner && owner->Squad && owner->Squad->Leader) owner->Pos = owner->Squad->Leader->Pos + offset;
}

void ArenaAI::PickNewTarget() {
    SquadsManager* squads = SquadsManager::Instance.Get();
    // With no squads manager or no owner the target is cleared, and FrameUpdate tries again on its
    // next pass.
    ArenaTarget = squads && owner ? squads->GetClosestEnemySquadChar(owner) : nullptr;
}

void ArenaAI::FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& /*shadowUpdated*/) {
    if (!owner) return;
    const ArenaSceneManager* arena = ArenaSceneManager::Instance.Get();
    if (arena && arena->BattleEnded) {
        owner->BaseSpeed = 0.0f;
        return;
    }
    SquadsManager* squads = SquadsManager::Instance.Get();
    if (IntroRunning()) {
        const bool home = squads && owner->Squad == squads->LocalSquad;
        // During the intro the local squad faces right and the other squad left, so the two sides
        // look at each other. The target and offset timer stay untouched until it ends.
        owner->DirVec.x = home ? 1.0f : -1.0f;
        owner->SetFacingDirection(visualsUpdated);
        posUpdated = true;
        owner->BaseSpeed = 0.0f;
        return;
    }
    dt = inDt;
    if (!ArenaTarget || ArenaTarget->IsDead()) PickNewTarget();
    fTimeUntilChangeOffs -= dt;
    // The timer starts at 0, so the first fighting frame already draws an offset. Normalizing
    // keeps only its direction; ApproachRadius supplies the length.
    if (fTimeUntilChangeOffs <= 0.0f) {
        fTimeUntilChangeOffs = engine::Random::Range(0.5f, 1.5f);
        const float x = engine::Random::Range(-1.0f, 1.0f);
        const float y = engine::Random::Range(-1.0f, 1.0f);
        dirOffs = engine::Vector2(x, y).normalized();
    }
    const engine::Vector2 before = owner->Pos;
    if (const PlayableChar* target = ArenaTarget.Get()) {
        targetPos = target->Pos + dirOffs * ApproachRadius;
        // The direction is set even when the member is close enough to stop, so it keeps facing
        // its approach point while standing.
        owner->DirVec = (targetPos - owner->Pos).normalized();
        if ((targetPos - owner->Pos).magnitude() < CloseEnough) {
            owner->BaseSpeed = 0.0f;
        } else {
            owner->BaseSpeed = fMaxSpeedPerSec;
            owner->Pos += owner->DirVec * (dt * fMaxSpeedPerSec);
        }
    }
    // Runs after the step and also without a target, so a standing member is still kept apart from
    // the others.
    if (squads) squads->CheckSquadCollisions(*owner);
    // A member held in place by the others shows as standing.
    if ((owner->Pos - before).magnitude() < StandingMove) owner->BaseSpeed = 0.0f;
    posUpdated = true;
    owner->SetFacingDirection(visualsUpdated);
}
