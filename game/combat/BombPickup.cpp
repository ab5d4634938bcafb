/*
 * Runs a bomb through a one-way chain: inert, countdown, first full-screen half, white flash,
 * second half, then back to the pool. FrameUpdate drives the two timed states, which share
 * fCountdown. The two animation halves move on through OnAnimComplete, called by the camera or
 * directly by PlayFullScreen when nothing can be played.
 */
#include "game/combat/BombPickup.h"

#include "engine/core/Color.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "game/presentation/VFXManager.h"

void BombPickup::PoolCreationInit() {
    PickupBase::PoolCreationInit();
    ExplodeAnimFirstHalf = AnimBase::OwnCopy(ExplodeAnimFirstHalf);
    ExplodeAnimSecondHalf = AnimBase::OwnCopy(ExplodeAnimSecondHalf);
    ExplodeVFX.Init();
    // Both steps are rates per second, so CountdownTime must not be zero. The default data gives
    // 0.75 / 2 = 0.375 for the glow and (1.5 - 1) / 2 = 0.25 for the scale.
    fOverExpStep = EndOverExposure / CountdownTime;
    fScaleStep = (EndScale - 1.0f) / CountdownTime;
    bHasExplosionSFX = !ExplosionSFX.empty();
    if (bHasExplosionSFX) explosionSFXHash = Hash32::Compute(ExplosionSFX);
}

void BombPickup::Init(engine::Vector2 position, uint32_t uniqueId, float upwardSpeed, engine::Vector2 direction,
                      float groundSpeed, PlayableChar* character) {
    (void)upwardSpeed, (void)direction, (void)groundSpeed;
    curDetState = State::Inert;
    // The launch speeds and direction passed in are ignored and zeros go to the base, so the bomb
    // does not fly out.
    PickupBase::Init(position, uniqueId, 0.0f, engine::Vector2::zero, 0.0f, character);
    if (TheTransform) TransUpdate::AddJob(Pos, 0.0f, TheTransform);
    if (TheRenderer) {
        TheRenderer->SetEnabled(true);
        // Clears the glow that an earlier countdown left in the property block of a reused bomb.
        MatPropBlock.SetFloat(ShaderProps::OverExposure, 0.0f);
        TheRenderer->SetPropertyBlock(MatPropBlock);
    }
    Scale = engine::Vector3::one;
    fScale = 1.0f;
    fOverExp = 0.0f;
    basePos = Pos;
}

void BombPickup::CollectedByPlayer(PlayableChar* character) {
    // Only the first touch counts: a later one neither changes the owner nor restarts the
    // countdown.
    if (curDetState != State::Inert || !character) return;
    Owner = character;
    curDetState = State::CountingDown;
    CollisionEnabled = false;
    fCountdown = CountdownTime;
}

bool BombPickup::FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) {
    (void)shadowUpdated;
    BaseUpdate(inDt);
    switch (curDetState) {
        case State::Inert:
            break;
        case State::CountingDown:
            StepCountdown(posUpdated, visualUpdated);
            break;
        // Nothing is timed in these two states; OnAnimComplete is the way out of them.
        case State::FirstHalfExplosion:
        case State::SecondHalfExplosion:
            CollisionEnabled = false;
            break;
        case State::ScreenFlash:
            CollisionEnabled = false;
            fCountdown -= dt;
            if (fCountdown <= 0.0f) {
                if (GameManager::Instance) GameManager::Instance->DisableScreenTint();
                // The state changes before the animation is requested, because PlayFullScreen may
                // call OnAnimComplete at once, and that must already see the second half to return
                // the bomb to the pool.
                curDetState = State::SecondHalfExplosion;
                PlayFullScreen(ExplodeAnimSecondHalf.get());
            }
            break;
    }
    return false;
}

void BombPickup::StepCountdown(bool& posUpdated, bool& visualUpdated) {
    CollisionEnabled = false;
    fCountdown -= dt;
    // One second into a default countdown the scale is 1.25 and the over-exposure 0.375.
    fScale += dt * fScaleStep;
    Scale = engine::Vector3(fScale, fScale, fScale);
    visualUpdated = true;
    const float shakeX = engine::Random::Range(VibrationRange.x, VibrationRange.y);
    const float shakeY = engine::Random::Range(VibrationRange.x, VibrationRange.y);
    // The shake is offset from the fixed basePos rather than from the last Pos, so the random
    // steps never add up to a drift.
    Pos = basePos + engine::Vector2(shakeX, shakeY);
    posUpdated = true;
    fOverExp += fOverExpStep * dt;
    MatPropBlock.SetFloat(ShaderProps::OverExposure, fOverExp);
    MatPropBlockUpdated = true;
    if (fCountdown > 0.0f) return;
    EnableVisualsAndCollision(false, true, true);
    if (ExplodeVFX.Valid && VFXManager::Instance) VFXManager::Instance->Play(Pos.x, Pos.y, ExplodeVFX);
    PlayExplosionSFX();
    // Set before PlayFullScreen for the same reason as in the flash state: the end of the half may
    // be reported inside that call.
    curDetState = State::FirstHalfExplosion;
    PlayFullScreen(ExplodeAnimFirstHalf.get());
}

void BombPickup::PlayExplosionSFX() const {
    if (bHasExplosionSFX && SFXManager::Instance) SFXManager::Instance->Play(explosionSFXHash);
}

void BombPickup::PlayFullScreen(AnimBase* animation) {
    GameplayCam* cam = theCam.Get();
    // The bomb may be destroyed before the camera finishes the animation.
    const auto done = [self = engine::ObjRef<BombPickup>(this)] {
        if (self) self->OnAnimComplete();
    };
    // Without a camera free to play it (none, or busy with another full-screen animation), the half
    // ends at once rather than leaving the bomb in play.
    if (!cam || !animation || !cam->PlayFullScreenAnim(animation, done)) OnAnimComplete();
}

void BombPickup::ReturnToPoolInit() {
    PickupBase::ReturnToPoolInit();
    curDetState = State::Inert;
    Owner = nullptr;
}

void BombPickup::OnAnimComplete() {
    if (curDetState == State::SecondHalfExplosion) {
        if (PickupManager::Instance) PickupManager::Instance->ReturnToPool(this);
        return;
    }
    // An end reported in any other state is dropped, so the blast below happens once per
    // explosion.
    if (curDetState != State::FirstHalfExplosion) return;
    curDetState = State::ScreenFlash;
    if (GameManager::Instance) GameManager::Instance->SetScreenTint(engine::Color(1.0f, 1.0f, 1.0f, 1.0f), 1.0f);
    // FrameUpdate counts this down. At 60 frames a second the default 0.02 s lasts two steps,
    // since one step takes off only about 0.017.
    fCountdown = HoldWhiteScreenFor;
    // The factor is a multiple, not a percentage out of 100: the default 25 stands for twenty-five
    // times the owner's attack.
    if (EnemyManager::Instance) EnemyManager::Instance->HitAllVisible(Owner.Get(), DamagePercentOfOwner);
    if (OrdnanceManager::Instance) OrdnanceManager::Instance->RemoveAllEnemyProjectiles();
    // Heard a second time here; the first was at the end of the countdown.
    PlayExplosionSFX();
    if (SessionData::IsTutorialMission) AdvanceTutorial();
}

// Each manager is tested on its own, so an absent one skips only its own part of the lesson.
void BombPickup::AdvanceTutorial() const {
    if (GameplayCam* cam = theCam.Get()) cam->SetVertCamLock(false);
    if (EnemyManager::Instance) EnemyManager::Instance->RemoveAllNonVisibleEnemies();
    GameMissionBase* mission = MissionManager::CurMission;
    if (mission) {
        mission->SendTutorialTrigger();
        mission->ClearAllSpawningEvents();
    }
    if (SquadsManager::Instance && SquadsManager::Instance->LocalSquad)
        SquadsManager::Instance->LocalSquad->UnlockTutorialSquadCharWeapon();
    if (GameHUD* hud = GameHUD::Instance.Get(); hud && hud->TutorialSpeechBubble) {
        hud->TutorialSpeechBubble->Init();
        hud->TutorialSpeechBubble->Enable();
    }
    // Without a mission the clock is sent as 0. The cast below drops the fraction, so 12.9 is sent
    // as 12.
    const float clock = mission ? mission->CurMissionTime : 0.0f;
    AnalyticsWrapper(AnalyticsStrings::TutorialStep)
        .AddParameters("activatedBomb", "true")
        .AddParameters("stepName", AnalyticsStrings::TutorialActivateBomb)
        .AddParameters("gameClock", static_cast<int32_t>(clock))
        .SetOneTime()
        .Send();
}
