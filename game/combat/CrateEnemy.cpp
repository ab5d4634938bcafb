/*
 * Runs two kinds of crate on one class, split by IsTutorialCrate. An ordinary crate just measures
 * the distance to its target each frame and queues itself for the pool when that grows too large.
 * The tutorial crate goes through a fall, a landing and a grounded phase, with bLanded choosing
 * between Fall and StepLanded. Land sets up what the grounded phase counts down or animates: the
 * parachute fade, the pointer's delay and the time on the ground. Init must reset all of this
 * because the same object is used again.
 */
#include "game/combat/CrateEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/TutorialSpeechBubble.h"

namespace {

TutorialSpeechBubble* SpeechBubble() {
    GameHUD* hud = GameHUD::Instance.Get();
    return hud ? hud->TutorialSpeechBubble : nullptr;
}

// The top edge of the view, where the tutorial crate starts its fall.
float ViewTop(float fallback) {
    const GameManager* gm = GameManager::Instance.Get();
    const GameplayCam* cam = gm ? gm->GameCam.Get() : nullptr;
    if (!cam || !cam->CamTransform) return fallback;
    return cam->CamTransform->position().y + cam->LocalFrustumTop;
}

void SetShown(engine::SpriteRenderer* renderer, bool shown) {
    if (renderer) renderer->SetEnabled(shown);
}

}  // namespace

void CrateEnemy::RemapReferences(const engine::CloneMap& map) {
    EnemyBaseClass::RemapReferences(map);
    map.Remap(ParachuteRenderer);
    map.Remap(ArrowSprite);
}

void CrateEnemy::PoolCreationInit() {
    EnemyBaseClass::PoolCreationInit();
    if (!IsTutorialCrate) return;
    // Read before any landing replaces it with LandedSortingOrder; reading it later could record
    // the landed value as the falling one.
    if (TheRenderer) iFallingSortingOrder = TheRenderer->sortingOrder;
    // The fades change these materials, which other crates must not share.
    if (ParachuteRenderer) parachuteMatInst = ParachuteRenderer->material();
    if (ArrowSprite) {
        arrowMatInst = ArrowSprite->material();
        arrowRestPos = ArrowSprite->transform()->localPosition;
    }
}

void CrateEnemy::Init(engine::Vector2 position, PlayableChar* /*target*/, uint32_t uniqueId) {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    EnemyBaseClass::Init(position, squads ? squads->LocalPlayer.Get() : nullptr, uniqueId);
    MovementAnimsPaused = true;
    if (IsTutorialCrate) {
        CanBeTargeted = false;
        // The spawn point is kept as the landing point, because Pos.y is moved to the top of the
        // view further down.
        landingPos = position;
        bLanded = false;
        if (TheRenderer) TheRenderer->sortingOrder = iFallingSortingOrder;
        bFadeParachute = false;
        SetParachuteAlpha(1.0f);
        SetShown(ParachuteRenderer, true);
        if (ShadowRenderer) ShadowRenderer->transform()->SetPosition(engine::Vector3(landingPos.x, landingPos.y, 0.0f));
        // Without a camera the fallback leaves the crate at its landing height, so it lands on the
        // first frame that moves it down.
        Pos.y = ViewTop(Pos.y);
        SetShown(ArrowSprite, false);
        // The landing takes the pointer's place as its base: not where the last life's hop left it.
        if (ArrowSprite) ArrowSprite->transform()->localPosition = arrowRestPos;
        fCosPos = 0.0f;
        fDelayBeforeShowingArrow = 0.0f;
        fTimeOnGround = 0.0f;
        bNagActivated = false;
    } else {
        CanBeTargeted = true;
    }
    if (TheTransform) TransUpdate::AddJob(Pos, 0.0f, TheTransform);
    if (VisualsContainerTransform) TransUpdate::AddVisualJob(Scale, Rot, VisualsContainerTransform);
}

// ---- Frame ----

bool CrateEnemy::FrameUpdate(float inDt, bool& posUpdated, bool& /*visualUpdated*/, bool& /*shadowUpdated*/) {
    BaseUpdate(inDt);
    if (!IsTutorialCrate) {
        if (!Target) return false;
        DistFromTargetSqr = (Target->Pos - Pos).sqrMagnitude();
        // With the default of 10, a target offset by (3, 1) gives exactly 10 and the crate stays;
        // (3, 2) gives 13 and it is queued.
        if (DistFromTargetSqr <= RecycleAtDistance) return false;
        if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->QueueForReturnToPool(this);
        return true;
    }
    if (!bLanded) {
        Fall();
        posUpdated = true;
        CollisionEnabled = false;
        return false;
    }
    StepLanded();
    return false;
}

// The step can carry the crate past its landing point, so Land snaps it back to the exact height.
// From then on FrameUpdate calls StepLanded instead.
void CrateEnemy::Fall() {
    Pos.y -= FallSpeedPerSec * dt;
    if (Pos.y < landingPos.y) Land();
}

void CrateEnemy::Land() {
    Pos.y = landingPos.y;
    bLanded = true;
    CanBeTargeted = true;
    if (TheRenderer) TheRenderer->sortingOrder = LandedSortingOrder;
    fTimeOnGround = 0.0f;
    if (ArrowSprite) {
        // Init has put the pointer back at its rest position, so this reads the unbounced place.
        // PlaceArrow then changes y alone, and x and z keep the values copied here.
        arrowPos = ArrowSprite->transform()->localPosition;
        fArrowBaseY = arrowPos.y;
    }
    fDelayBeforeShowingArrow = ArrowDelayAfterLanding;
    bFadeParachute = true;
}

void CrateEnemy::StepLanded() {
    if (Target) DistFromTargetSqr = (Target->Pos - Pos).sqrMagnitude();
    if (bFadeParachute) {
        // At 8 per second the fade takes about an eighth of a second. The stored alpha may go
        // below zero, which the test below accepts; only the value handed to the material is
        // clamped.
        SetParachuteAlpha(fParachuteAlpha - ParachuteFadePerSec * dt);
        if (fParachuteAlpha <= 0.0f) {
            bFadeParachute = false;
            SetShown(ParachuteRenderer, false);
        }
    }
    StepArrow();
    fTimeOnGround += dt;
    // The flag makes the nag fire once per landing. TakeDamage sets it too, so a crate hit before
    // the time is up never nags.
    if (!bNagActivated && fTimeOnGround >= ShowNagAfterTime) {
        bNagActivated = true;
        if (TutorialSpeechBubble* bubble = SpeechBubble()) bubble->Enable();
    }
}

// Works in two stages: first it counts down the delay set by Land, then it fades the pointer in
// and bounces it. The frame that ends the delay shows the pointer fully transparent and already in
// place, so it does not pop in.
void CrateEnemy::StepArrow() {
    if (fDelayBeforeShowingArrow > 0.0f) {
        fDelayBeforeShowingArrow -= dt;
        if (fDelayBeforeShowingArrow > 0.0f) return;
        SetArrowAlpha(0.0f);
        SetShown(ArrowSprite, true);
        PlaceArrow();
        return;
    }
    SetArrowAlpha(std::min(1.0f, fArrowAlpha + ArrowFadeInPerSec * dt));
    fCosPos += ArrowBounceSpeed * dt;
    // Half a turn of the cosine, over and over: a hop that never dips below its base.
    if (fCosPos > engine::Mathf::PI * 0.5f) fCosPos -= engine::Mathf::PI;
    PlaceArrow();
}

void CrateEnemy::PlaceArrow() {
    if (!ArrowSprite) return;
    // A phase of 0 is the top of the hop, so the pointer first appears at its highest point.
    arrowPos.y = fArrowBaseY + std::cos(fCosPos) * ArrowBounceHeight;
    ArrowSprite->transform()->localPosition = arrowPos;
}

void CrateEnemy::SetParachuteAlpha(float alpha) {
    fParachuteAlpha = alpha;
    if (parachuteMatInst) parachuteMatInst->SetFloat(ShaderProps::Alpha, std::max(0.0f, alpha));
}

void CrateEnemy::SetArrowAlpha(float alpha) {
    fArrowAlpha = alpha;
    if (arrowMatInst) arrowMatInst->SetFloat(ShaderProps::Alpha, alpha);
}

void CrateEnemy::LateFrameUpdate() {
    EnemyBaseClass::LateFrameUpdate();
    // The shadow hangs under the crate's transform; while it falls the shadow waits on the ground.
    if (IsTutorialCrate && !bLanded && ShadowRenderer) TransUpdate::AddJob(landingPos, 0.0f, ShadowRenderer->transform());
}

// ---- Other hooks ----

void CrateEnemy::EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool /*ignoreCollision*/) {
    EnemyBaseClass::EnableVisualsAndCollision(active, setRendererImmediately, false);
    if (!IsTutorialCrate) return;
    // A faded parachute and a pointer still waiting stay hidden when the crate shows again.
    SetShown(ParachuteRenderer, active && (!bLanded || bFadeParachute));
    // The same delay that StepArrow counts down decides whether the pointer may show, so hiding
    // and showing the crate cannot reveal it early.
    SetShown(ArrowSprite, active && bLanded && fDelayBeforeShowingArrow <= 0.0f);
}

// The tutorial steps run before the base class handles the damage. The base call gets true for its
// last argument, whatever the caller passed.
float CrateEnemy::TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool /*mayCrit*/) {
    if (IsTutorialCrate) {
        TutorialSpeechBubble* bubble = SpeechBubble();
        if (bubble) bubble->Disable();
        // The hint is no longer needed: its message is passed over and it never shows.
        if (!bNagActivated) {
            if (bubble) bubble->SkipNextMessage();
            bNagActivated = true;
        }
        const GameMissionBase* mission = MissionManager::CurMission;
        // Whole seconds of mission time, with the fraction dropped: 12.9 is sent as 12. Without a
        // mission it is 0.
        const auto clock = static_cast<int32_t>(mission ? mission->CurMissionTime : 0.0f);
        AnalyticsWrapper("TutorialFunnelSteps")
            .AddParameters("openedCrate", "true")
            .AddParameters("stepName", "openedCrate")
            .AddParameters("gameClock", clock)
            .SetOneTime()
            .Send();
    }
    return EnemyBaseClass::TakeDamage(pct, attacker, direction, true);
}

void CrateEnemy::EligibleForRespawn() {
    if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->RespawnEnemy(*this);
    // The relocation hides the crate, and no later step of a crate would show it again.
    EnableVisualsAndCollision(true, false, false);
    // The crate now stands somewhere else, so what was recorded about its view at the old place
    // must not carry over.
    bHasBeenInView = false;
    fTimeOutOfView = 0.0f;
}
