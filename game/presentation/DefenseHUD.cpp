/*
 * Runs the defense mission's HUD and its result stars. Init registers the HUD, PostSceneInit
 * places the stars once the map exists, SetupTimer restarts the clock, and LateUpdate advances it
 * and passes the time on to the text, the bar and the weapon rows. Each star is a small state
 * machine that sleeps until ActivateStar enables it and disables itself again when its animation
 * ends.
 */
#include "game/presentation/DefenseHUD.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/GoldContainer.h"
#include "game/presentation/ParticleBase.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "game/presentation/WeaponInfoHUD.h"
#include "game/presentation/XPContainer.h"
#include "game/ui/UIProgressBar.h"

namespace {

constexpr int kResultStarParticles = 100;

void Show(engine::Component* component, bool shown) {
    if (component && component->gameObject()) component->gameObject()->SetActive(shown);
}

// Where the HUD camera shows what the gameplay camera shows at `world`; without the cameras the
// point stays as it is.
engine::Vector3 OnHUD(const engine::Vector3& world) {
    const GameManager* gm = GameManager::Instance.Get();
    const GameplayCam* game = gm ? gm->GameCam.Get() : nullptr;
    const engine::Camera* gameCam = game ? game->TheCamera.Get() : nullptr;
    const engine::Camera* hud = gm ? gm->HUDCamera.Get() : nullptr;
    if (!gameCam || !hud) return world;
    // Viewport coordinates are relative to a camera's view, so they carry the point from one
    // camera to the other even when their positions or sizes differ.
    return hud->ViewportToWorldPoint(gameCam->WorldToViewportPoint(world));
}

}  // namespace

void DefenseStarUI::Init(const engine::Vector3& worldPosition) {
    Show(IconComplete, false);
    Show(IconIncomplete, false);
    Show(Text, false);
    SetEnabled(false);
    Show(ActivatedVFX, false);
    transform()->SetPosition(OnHUD(worldPosition));
    fScaleTimestep = ScaleDownTime > 0.0f ? 1.0f / ScaleDownTime : 0.0f;
}

void DefenseStarUI::ActivateStar(bool complete, float delay) {
    // Init and Awake leave the component disabled, so without this Update would not count the
    // delay down.
    SetEnabled(true);
    bComplete = complete;
    fDelay = delay;
    curState = State::Waiting;
    // Update writes the scale in every state, so the star stays at size 0 while it waits.
    fScale = 0.0f;
    if (Text) Text->color = IncompleteTextColor;
}

void DefenseStarUI::Update() {
    dt = engine::Time::deltaTime;
    switch (curState) {
        case State::Waiting:
            fDelay -= dt;
            if (fDelay <= 0.0f) {
                Show(IconIncomplete, true);
                Show(Text, true);
                curState = State::ScalingUp;
                // A zero time grows the star in its next frame.
                fScaleTimestep = ScaleInTime > 0.0f ? 1.0f / ScaleInTime : 1e9f;
            }
            break;
        case State::ScalingUp:
            // The rate is scale per second: with a ScaleInTime of 0.5 it is 2, and a frame of 0.1
            // s adds 0.2.
            fScale += fScaleTimestep * dt;
            if (fScale >= 1.0f) {
                if (bComplete) {
                    curState = State::ScalingDown;
                    // A complete star jumps straight from 1 to the start scale. With 2.0 and a
                    // ScaleDownTime of 0.5 it then loses 2 per second and is back at 1 after half
                    // a second.
                    fScale = ActivatedStartScale;
                    fScaleTimestep = ScaleDownTime > 0.0f ? 1.0f / ScaleDownTime : 1e9f;
                    Show(IconIncomplete, false);
                    Show(IconComplete, true);
                    if (Text) Text->color = CompleteTextColor;
                    Show(ActivatedVFX, true);
                    if (ActivatedVFX && ActivatedVFX->Parent) ActivatedVFX->Parent->Emit(kResultStarParticles);
                } else {
                    fScale = 1.0f;
                    Finish();
                }
            }
            break;
        case State::ScalingDown:
            fScale -= fScaleTimestep * dt;
            // Clamped because the last step usually overshoots; the star must rest at exactly its
            // normal size.
            if (fScale <= 1.0f) {
                fScale = 1.0f;
                Finish();
            }
            break;
        default:
            break;
    }
    // Also runs in the frame that calls Finish, so the final scale of 1 is still applied before
    // the updates stop.
    transform()->localScale = engine::Vector3(fScale, fScale, fScale);
}

void DefenseStarUI::Finish() {
    SetEnabled(false);
    curState = State::Finished;
}

void DefenseStarUI::RemapReferences(const engine::CloneMap& map) {
    map.Remap(IconComplete);
    map.Remap(IconIncomplete);
    map.Remap(Text);
    map.Remap(ActivatedVFX);
}

void DefenseHUD::Init() {
    if (Instance) {
        engine::Log::Warning("DefenseHUD has already been initialized!");
        return;
    }
    Instance = this;
    GameManager::HUDBaseInstance = this;
    if (WeaponHUD) WeaponHUD->Init();
    if (GoldHUD) GoldHUD->ResetCoinCount(0);
}

void DefenseHUD::PostSceneInit() {
    const MapManager* maps = MapManager::Instance.Get();
    // Any map other than a defense map gives null here, and the stars are left unplaced.
    const auto* map = maps ? dynamic_cast<const MapDefense*>(maps->CurMap.Get()) : nullptr;
    if (!map) return;
    // The map and the HUD may hold different numbers of stars; only the pairs both have are
    // placed, and unset entries are skipped.
    const size_t count = std::min(map->StarPositions.size(), ProgressStars.size());
    for (size_t i = 0; i < count; ++i)
        if (ProgressStars[i] && map->StarPositions[i]) ProgressStars[i]->Init(map->StarPositions[i]->position());
}

void DefenseHUD::IncreaseCoinCount(int32_t coins) {
    if (GoldHUD) GoldHUD->IncreaseCoinCount(coins);
}

void DefenseHUD::SetupTimer(float missionLength) {
    fTimeElapsed = 0.0f;
    fTotalMissionTime = missionLength;
    timer.Invalidate();
    timer.Draw(fTimeElapsed, TimerText);
    if (ProgressBar) ProgressBar->Init(0.0f, missionLength, false);
}

void DefenseHUD::LateUpdate() {
    // A second HUD that Init turned away must not run a clock of its own.
    if (Instance.Get() != this) return;
    // Paused frames add nothing to the elapsed time, and the coin and weapon displays stand still
    // with it.
    if (GameManager::Paused()) {
        timer.Invalidate();
        return;
    }
    dt = engine::Time::deltaTime;
    fTimeElapsed += dt;
    timer.Draw(fTimeElapsed, TimerText);
    // The clock runs on past the mission length, but the bar stops at its end.
    if (ProgressBar) ProgressBar->UpdateProgress(std::min(fTimeElapsed, fTotalMissionTime));
    if (GoldHUD) GoldHUD->LateFrameUpdate();
    if (WeaponHUD) WeaponHUD->FrameUpdate(dt);
}

void DefenseHUD::RemapReferences(const engine::CloneMap& map) {
    HUDBase::RemapReferences(map);
    map.Remap(TimerText);
    map.Remap(ProgressBar);
    map.Remap(WeaponHUD);
    map.Remap(GoldHUD);
    map.Remap(XPHUD);
    // Taken by reference so that the remapped pointer lands in the array and a cloned HUD drives
    // its own stars.
    for (DefenseStarUI*& star : ProgressStars) map.Remap(star);
    map.Remap(TutorialSpeechBubble);
}
