/*
 * Moves a pickup from its spawn to its collector as a small state machine. Init leaves it Dormant,
 * CollectedByPlayer turns it to Kicked, and StepKicked hands over to StepTracking, which ends in
 * AwardPickupToPlayer. FrameUpdate picks the step for the current state and answers true once the
 * pickup is done, with its place in the pool left to PickupManager. The manager also supplies the
 * curves and ranges, so it has to exist before PoolCreationInit for the timesteps to be set.
 */
#include "game/combat/PickupBase.h"

#include <algorithm>
#include <limits>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/App.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/SFXManager.h"

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

bool DefenseMode() { return GameManager::Mode == GameManager::GameMode::Defense; }

}  // namespace

void PickupBase::RemapReferences(const engine::CloneMap& map) {
    ObjBase::RemapReferences(map);
    map.Remap(BackGroundFrame);
}

void PickupBase::PoolCreationInit() {
    ObjBase::PoolCreationInit();
    if (const PickupManager* tuning = PickupManager::Instance.Get()) {
        // Timesteps are reciprocals of durations, so a step times dt is the share of the curve
        // covered: a KickCurveTime of 0.25 s gives 4 per second, and a 0.05 s frame advances 0.2.
        // The lateral curve spans both legs, so the wobble does not restart when the kick ends.
        fKickCurveTimestep = 1.0f / tuning->KickCurveTime;
        fLateralCurveTimestep = 1.0f / (tuning->KickCurveTime + tuning->TrackCurveTime);
    }
    finalOffs = engine::Vector2(0.0f, 0.025f);
    bHasSFX = !PickupSFX.empty();
    if (bHasSFX) pickupSFXHash = Hash32::Compute(PickupSFX);
    theCam = GameManager::Instance ? GameManager::Instance->GameCam : engine::ObjRef<GameplayCam>();
    if (DefenseMode() && TheRenderer && DefenseSceneManager::Instance)
        TheRenderer->sortingOrder = DefenseSceneManager::Instance->ProjectileSort;
}

void PickupBase::Init(engine::Vector2 position, uint32_t uniqueId, float upwardSpeed, engine::Vector2 direction,
                      float groundSpeed, PlayableChar* character) {
    BaseInit(position, uniqueId);
    if (PickupIfMissionEnds && ShowsInRewardScreen) AddToMissionRewards();
    // Pooled objects are reused, so the state of the last flight is cleared here. With InFlight
    // left true, CollectedByPlayer would return at once and the pickup could not be picked up.
    InFlight = false;
    QueuedForReturnToPool = false;
    Dropped = true;
    curState = State::Dormant;
    collector = nullptr;
    bMoving = false;
    if (upwardSpeed != 0.0f) {
        fVelY = upwardSpeed;
        Height = 0.0f;
        BaseSpeed = groundSpeed;
        DirVec = direction;
        bMoving = true;
    }
    // Comes last because it moves the pickup to Kicked, which the resets above would undo.
    if (DefenseMode()) CollectedByPlayer(character);
}

// Init calls this when PickupIfMissionEnds and ShowsInRewardScreen are both set, so a pickup type
// with both needs its own override.
void PickupBase::AddToMissionRewards() {
    engine::Log::Error("Pickup set for show in end screen, but didn't have a sprite to show. Pickup: {0}",
                       gameObject()->name);
}

void PickupBase::CollectedByPlayer(PlayableChar* character) {
    if (InFlight || !character) return;
    // From here on OnDestroy no longer awards the pickup; the effect comes from the arrival
    // instead.
    Dropped = false;
    collector = character;
    curState = State::Kicked;
    // Points from the member to the pickup, so the kick leads away from the member. With the
    // member at (0, 0), the pickup at (3, 4) and a kick of 1, DirVec is (0.6, 0.8) and targetPos
    // is (3.6, 4.8).
    const engine::Vector2 d = Pos - character->Pos;
    DirVec = d.normalized();
    const PickupManager* tuning = PickupManager::Instance.Get();
    const float kick = tuning ? engine::Random::Range(tuning->KickDistanceRange.x, tuning->KickDistanceRange.y) : 0.0f;
    startPos = d;
    targetPos = d + DirVec * kick;
    fCurvePos = 0.0f;
    fLateralCurvePos = 0.0f;
    fLateralSize =
        tuning ? engine::Random::Range(tuning->LateralMovementRange.x, tuning->LateralMovementRange.y) : 0.0f;
    // DirVec turned a quarter clockwise and scaled: direction (0, 1) with size 0.5 gives (0.5, 0).
    // A negative size wobbles to the other side.
    latVec = engine::Vector2(fLateralSize * DirVec.y, -fLateralSize * DirVec.x);
    InFlight = true;
    if (bHasSFX && SFXManager::Instance) SFXManager::Instance->Play(pickupSFXHash);
    // The flight steps never report a shadow update, so a visible shadow would stay behind on the
    // ground.
    if (ShadowRenderer) ShadowRenderer->SetEnabled(false);
}

bool PickupBase::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    (void)visualUpdated;
    BaseUpdate(inDt);
    if (curState == State::Dormant) return StepDormant(posUpdated, shadowUpdated);
    PickupManager* tuning = PickupManager::Instance.Get();
    const PlayableChar* to = collector.Get();
    if (!tuning || !to) {
        // The collector has gone: the pickup leaves play without giving anything.
        if (tuning) tuning->QueueForReturnToPool(this);
        return true;
    }
    if (curState == State::Kicked) {
        StepKicked(*tuning, *to, posUpdated);
        return false;
    }
    return StepTracking(*tuning, *to, posUpdated);
}

float PickupBase::StepLateral(const PickupManager& tuning) {
    // The homing leg lasts as long as its distance demands, so the curve can run out first; the
    // cap then holds its end value.
    fLateralCurvePos = std::min(fLateralCurvePos + dt * fLateralCurveTimestep, 1.0f);
    return tuning.LateralMovementCurve.Evaluate(fLateralCurvePos);
}

bool PickupBase::StepDormant(bool& posUpdated, bool& shadowUpdated) {
    if (bMoving) {
        Pos += DirVec * CurSpeed * dt;
        Height += dt * fVelY;
        // The strict test keeps a zero-length first step, with Height still 0, from counting as a
        // landing.
        if (Height < 0.0f) {
            Height = 0.0f;
            bMoving = false;
        } else if (const PickupManager* tuning = PickupManager::Instance.Get()) {
            fVelY -= dt * tuning->Gravity;
        }
        posUpdated = true;
        shadowUpdated = ShadowRenderer != nullptr;
    }
    const GameplayCam* cam = theCam.Get();
    if (!MissionManager::IsRunnerMode || !cam || !cam->CamTransform) return false;
    // A runner level scrolls: what falls off the bottom of the view is gone.
    if (Pos.y < cam->CamTransform->position().y - cam->LocalFrustumTop - ColliderRadius) {
        if (PickupManager* manager = PickupManager::Instance.Get()) manager->QueueForReturnToPool(this);
        return true;
    }
    return false;
}

void PickupBase::StepKicked(const PickupManager& tuning, const PlayableChar& to, bool& posUpdated) {
    fCurvePos += fKickCurveTimestep * dt;
    const float lat = StepLateral(tuning);
    if (fCurvePos < 1.0f) {
        Pos = to.Pos + startPos + (targetPos - startPos) * Clamp01(tuning.KickCurve.Evaluate(fCurvePos)) + latVec * lat;
    } else {
        curState = State::TrackingPlayer;
        fCurvePos = 0.0f;
        startPos = targetPos;
        Pos = to.Pos + targetPos + latVec * lat;
        // The distance sets the flight time, so the average speed is the same for near and far
        // pickups: at 10 units per second, 2 units give a timestep of 5, or 0.2 s.
        const float distance = (Pos - to.Pos).magnitude();
        // Kicked from the collector's own spot with no wobble: it arrives on the next step.
        fTrackCurveTimestep =
            distance > 0.0f ? tuning.MaxVelocityPerSec / distance : std::numeric_limits<float>::max();
    }
    CollisionEnabled = false;
    posUpdated = true;
}

bool PickupBase::StepTracking(PickupManager& tuning, const PlayableChar& to, bool& posUpdated) {
    fCurvePos += fTrackCurveTimestep * dt;
    if (fCurvePos >= 1.0f) {
        // Queued before the award, so that InstaCollectPickupsInFlight, if the award leads to it,
        // sees the flag and does not award this pickup again.
        tuning.QueueForReturnToPool(this);
        AwardPickupToPlayer();
        return true;
    }
    const float lat = StepLateral(tuning);
    Pos = to.Pos + startPos + (finalOffs - startPos) * Clamp01(tuning.TrackCurve.Evaluate(fCurvePos)) + latVec * lat;
    CollisionEnabled = false;
    posUpdated = true;
    return false;
}

PlayableChar* PickupBase::CollectorForAward() const {
    PlayableChar* member = collector.Get();
    if (!member) engine::Log::Warning("Pickup {0} has no collector to award it to, skipping", gameObject()->name);
    return member;
}

void PickupBase::OnDestroy() {
    // Collecting and returning to the pool both clear Dropped, so pooled and flying pickups give
    // nothing here.
    if (App::Instance && SquadsManager::Instance && PickupIfMissionEnds && Dropped) AwardPickupToPlayer();
    Dropped = false;
}
