/*
 * Runs the HUD of a runner mission: countdown, kill progress, rank stars, coins and weapon info.
 * Init claims the shared instance, and SetEnemyCount turns the mission's star percentages into
 * kill thresholds and star positions. LateUpdate then steps everything in a fixed order. The kill
 * count comes before the stars' own animation, so a star reached in this frame starts its pop in
 * the same frame.
 */
#include "game/presentation/RunnerHUD.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/presentation/GoldContainer.h"
#include "game/presentation/ParticleBase.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/WeaponInfoHUD.h"
#include "game/ui/UIProgressBar.h"

namespace {

// The icon switches once the pop is this far along.
constexpr float kIconSwitchPos = 0.2f;

}  // namespace

// ---- Rank stars

void RunnerStarUI::Init(bool lit, float x) {
    if (RectTransForPos) RectTransForPos->SetAnchoredPosition(engine::Vector2(x, 0.0f));
    // A star that starts lit is also marked as activated, so the kill check passes over it and it
    // plays no pop.
    if (lit) {
        if (IconImage) IconImage->sprite = ActiveIcon;
        HasBeenActivated = true;
        bSwitchedIcons = true;
    } else {
        if (IconImage) IconImage->sprite = InactiveIcon;
        // A wave set up again starts its unlit stars over.
        HasBeenActivated = false;
        bSwitchedIcons = false;
        bPlayingActivateAnim = false;
        // A scale time of zero or below gets a huge step instead of a division by zero.
        fCurveTimestep = ScaleCurveTime > 0.0f ? 1.0f / ScaleCurveTime : 1e9f;
    }
    gameObject()->SetActive(true);
}

void RunnerStarUI::Activate() {
    if (HasBeenActivated) return;
    if (IconImage) IconImage->sprite = InactiveIcon;
    bSwitchedIcons = false;
    fCurvePos = 0.0f;
    bPlayingActivateAnim = true;
    // Marked when the pop starts, not when it ends, so kills counted during the animation can't
    // restart it.
    HasBeenActivated = true;
}

void RunnerStarUI::FrameUpdate(float inDt) {
    dt = inDt;
    if (!bPlayingActivateAnim) return;
    fCurvePos += fCurveTimestep * dt;
    if (fCurvePos >= 1.0f) {
        fCurvePos = 1.0f;
        bPlayingActivateAnim = false;
    } else if (fCurvePos > kIconSwitchPos && !bSwitchedIcons) {
        bSwitchedIcons = true;
        if (IconImage) IconImage->sprite = ActiveIcon;
        if (ActivateVFX && ActivateVFX->Parent) ActivateVFX->Parent->Play();
    }
    // The curve adds to the resting size of 1: a value of 0.5 with a ScaleSize of 0.4 gives 1.2.
    // It has to end at 0 for the star to return to its normal size.
    const float scale = 1.0f + ScaleCurve.Evaluate(fCurvePos) * ScaleSize;
    scaleVec = engine::Vector3(scale, scale, 1.0f);
    if (RectTransForScale) RectTransForScale->localScale = scaleVec;
}

void RunnerStarUI::RemapReferences(const engine::CloneMap& map) {
    map.Remap(RectTransForPos);
    map.Remap(RectTransForScale);
    map.Remap(IconImage);
    map.Remap(ActivateVFX);
}

// ---- HUD

void RunnerHUD::Init() {
    // The first HUD keeps the slot. A later one gets no setup here, and LateUpdate ignores it as
    // well.
    if (Instance) {
        engine::Log::Warning("RunnerHUD has already been initialized!");
        return;
    }
    Instance = this;
    GameManager::HUDBaseInstance = this;
    if (WeaponHUD) WeaponHUD->Init();
    if (GoldHUD) GoldHUD->ResetCoinCount(0);
    if (!ActivateEnemyKillStarSFX.empty()) enemyStarSFXHash = Hash32::Compute(ActivateEnemyKillStarSFX);
}

void RunnerHUD::PostSceneInit() {
    if (WeaponHUD) WeaponHUD->CreateRunnerStars();
}

void RunnerHUD::IncreaseCoinCount(int32_t coins) {
    if (GoldHUD) GoldHUD->IncreaseCoinCount(coins);
}

void RunnerHUD::SetupTimer(float timeLeft) {
    fTimeRemaining = std::max(timeLeft, 0.0f);
    timer.Invalidate();
    timer.Draw(fTimeRemaining, TimerText);
}

void RunnerHUD::SetEnemyCount(int32_t enemies, int32_t starsEarned) {
    iNumEnemies = enemies;
    iEnemiesKilled = 0;
    // No kill count equals -1, so the next step runs even before the first kill and lights active
    // stars whose threshold is 0.
    iEnemiesKilledLastFrame = -1;
    if (ProgressBar) ProgressBar->Init(0.0f, static_cast<float>(enemies), true);

    // The cast gives null for other mission types. The progress bar is set up by then, but the
    // star setup is left out.
    curRunnerMission = dynamic_cast<const RunnerMission*>(MissionManager::CurMission);
    if (!curRunnerMission) {
        engine::Log::Error("The Runner HUD is trying to be used in a non runner mission!");
        return;
    }
    const auto& percentages = curRunnerMission->StarRankPercentages;
    // With zeros throughout, each star would light at 0 kills, so the stars are hidden instead.
    if (std::all_of(percentages.begin(), percentages.end(), [](float p) { return p == 0.0f; })) {
        engine::Log::Warning("ALL ENEMY STAR THRESHOLDS ARE ZERO - DISABLING RANK STARS");
        bStarsActive = false;
        for (RunnerStarUI* star : Stars)
            if (star) star->gameObject()->SetActive(false);
        return;
    }
    bStarsActive = true;
    bAllStarsActivated = false;
    const float width = StarsContainerTrans ? StarsContainerTrans->rect().width : 0.0f;
    for (size_t i = 0; i < Stars.size(); ++i) {
        const float percentage = percentages[i];
        // The first starsEarned stars start lit. The percentage also places the star along the
        // container: at a width of 400, 0.5 puts it at x = 200.
        if (Stars[i]) Stars[i]->Init(static_cast<int32_t>(i) < starsEarned, width * percentage);
        // Truncated, so a fraction never asks for more kills than it names.
        enemyKillThresholdForStars[i] =
            percentage == 1.0f ? enemies : static_cast<int32_t>(percentage * static_cast<float>(enemies));
    }
}

void RunnerHUD::LateUpdate() {
    if (Instance.Get() != this) return;
    // Nothing below runs while paused, so the countdown, the star pops and the coin and weapon
    // widgets stand still.
    if (GameManager::Paused()) {
        timer.Invalidate();
        return;
    }
    dt = engine::Time::deltaTime;
    fTimeRemaining = std::max(fTimeRemaining - dt, 0.0f);
    timer.Draw(fTimeRemaining, TimerText);
    StepEnemiesKilled();
    if (GoldHUD) GoldHUD->LateFrameUpdate();
    if (bStarsActive)
        for (RunnerStarUI* star : Stars)
            if (star) star->FrameUpdate(dt);
    if (WeaponHUD) WeaponHUD->FrameUpdate(dt);
}

void RunnerHUD::StepEnemiesKilled() {
    if (iEnemiesKilled == iEnemiesKilledLastFrame) return;
    if (ProgressBar) ProgressBar->UpdateProgress(static_cast<float>(iEnemiesKilled));
    bool lit = false;
    if (bStarsActive && !bAllStarsActivated) {
        // Missing stars are skipped, so they don't hold this at false. Once it stays true, later
        // steps leave out the star check until SetEnemyCount starts over.
        bool allLit = true;
        for (size_t i = 0; i < Stars.size(); ++i) {
            RunnerStarUI* star = Stars[i];
            if (!star) continue;
            if (!star->HasBeenActivated && iEnemiesKilled >= enemyKillThresholdForStars[i]) {
                star->Activate();
                lit = true;
            }
            allLit = allLit && star->HasBeenActivated;
        }
        bAllStarsActivated = allLit;
    }
    iEnemiesKilledLastFrame = iEnemiesKilled;
    SFXManager* sound = SFXManager::Instance.Get();
    // Several stars can light in one step when the kill count jumps; the sound is still played
    // once.
    if (lit && enemyStarSFXHash.IsValid && sound) sound->Play(enemyStarSFXHash);
}

void RunnerHUD::RemapReferences(const engine::CloneMap& map) {
    HUDBase::RemapReferences(map);
    map.Remap(TimerText);
    map.Remap(ProgressBar);
    // Taken by reference, so that the pointers in the array are replaced and not a loop copy.
    for (RunnerStarUI*& star : Stars) map.Remap(star);
    map.Remap(StarsContainerTrans);
    map.Remap(WeaponHUD);
    map.Remap(GoldHUD);
}
