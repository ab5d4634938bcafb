/*
 * Moves the mission camera in two steps per frame. FrameUpdate stores the frame time and refreshes
 * the shake offset; LateFrameUpdate then lets the current mode's handler pick x and y, writes the
 * position once, and steps zoom, map and emission. The late step reads the stored dt and shake, so
 * FrameUpdate has to run first. The tutorial pan and the zoom change advance the same fCurvePos,
 * and starting either sets it back to 0.
 */
#include "game/presentation/GameplayCam.h"

#include "engine/core/Mathf.h"
#include "engine/core/Rect.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/RunnerSceneManager.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ModalManager.h"

namespace {

using Mode = GameManager::GameMode;

// The share of the way to the wanted point the arena camera moves per frame, and its cap.
constexpr float kArenaFollowShare = 0.1f;
constexpr float kArenaMaxStep = 0.1f;
// Catch-up speed after the vertical follow is unlocked, per second.
constexpr float kUnlockCatchUpRate = 0.1f;
// A leader swap closer in height than this moves the runner camera at once.
constexpr float kMinTargetHeightChange = 0.05f;
// The runner keeps the visible width of a 16:9 screen.
constexpr float kRunnerReferenceAspect = 1.7777778f;
constexpr float kCameraZ = -1.0f;

MapBase* CurrentMap() {
    return MapManager::Instance ? MapManager::Instance->CurMap.Get() : nullptr;
}

// The result starts as the input point, so without a current map the point passes through
// unclamped.
engine::Vector3 ClampToMap(float x, float y) {
    engine::Vector3 out(x, y, 0.0f);
    if (MapBase* map = CurrentMap()) map->CheckMapBoundaries(x, y, 0.0f, out);
    return out;
}

}  // namespace

void GameplayCam::Awake() {
    CamTransform = TheCamera ? TheCamera->transform() : transform();
    bHasEmissionCam = static_cast<bool>(EmissionCam);
    BuildZoomLevels();
    const int width = TheCamera ? TheCamera->pixelWidth() : 0;
    AspectMultiplier = width == 0 ? 0.0f : static_cast<float>(TheCamera->pixelHeight() / width);
}

// Needs a ZoomChangeTime other than 0. The -1 differs from any positive CamZoomLevel, which makes
// the first LateRunner set the runner's size.
void GameplayCam::Start() {
    fCurveTimestep = 1.0f / ZoomChangeTime;
    ResetObj();
    iDoneInitialFrustumCalc = 2;
    fCurZoomLevel = -1.0f;
}

// Both ends are pushed as given, so rounding can't shift them. With 55, 80 and 10 levels the step
// is 25 / 9, about 2.78, which gives 55, 57.78 and so on up to 77.22 and 80. The count must be at
// least 2, as the step divides by the count less one.
void GameplayCam::BuildZoomLevels() {
    zoomLevels.clear();
    zoomLevels.push_back(MaxZoom);
    const float step = (MinZoom - MaxZoom) / (NumZoomLevels - 1.0f);
    for (int i = 1; static_cast<float>(i) < NumZoomLevels - 1.0f; ++i)
        zoomLevels.push_back(MaxZoom + static_cast<float>(i) * step);
    zoomLevels.push_back(MinZoom);
}

void GameplayCam::SetOrthographicSize(float size) {
    if (TheCamera) TheCamera->orthographicSize = size;
    if (bHasEmissionCam && EmissionCam) EmissionCam->orthographicSize = size;
}

void GameplayCam::ResetObj() {
    curZoomLevelIdx = 0;
    bIsChangingZoom = false;
    fCurZoom = MaxZoom;
    SetOrthographicSize(fCurZoom);
    if (GameManager::Mode == Mode::Arena && ArenaSceneManager::Instance)
        CamTransform->SetPosition(ArenaSceneManager::Instance->CamStartPos);
    else if (GameManager::Mode == Mode::Game)
        CamTransform->SetPosition(engine::Vector3::zero);
    CalculateFrustumCorners();
}

// Turns the mark's height on the HUD camera into a share of the main camera's view: a mark at
// pixel 900 of 1000 gives a viewport 0.9 high, and the y of corner 2 is its top. When an object is
// missing the caller's old value comes back, so the last good result stays.
float GameplayCam::FrustumTopUnder(const engine::ObjRef<engine::Object>& mark, float current) {
    const auto& gm = GameManager::Instance;
    if (!mark || !gm || !gm->HUDCamera || !TheCamera || TheCamera->pixelHeight() == 0) return current;
    const float screenY = gm->HUDCamera->WorldToScreenPoint(mark->transform()->position()).y;
    const engine::Rect viewport(0.0f, 0.0f, 1.0f, screenY / static_cast<float>(TheCamera->pixelHeight()));
    TheCamera->CalculateFrustumCorners(viewport, TheCamera->farClipPlane, engine::Camera::MonoOrStereoscopicEye::Mono,
                                       frustumCorners);
    return frustumCorners[2].y;
}

void GameplayCam::CalculateFrustumCorners() {
    if (!TheCamera) return;
    LocalFrustumTop = TheCamera->orthographicSize;
    LocalFrustumRight = LocalFrustumTop * TheCamera->aspect();
    if (GameManager::Mode == Mode::Runner) camWorldOffsY = LocalFrustumTop * CamOffsetPercentageY;
    if (GameManager::Mode == Mode::Game && GameHUD::Instance) {
        FrustumTopUnderHUD = FrustumTopUnder(GameHUD::Instance->UpperHUDBottomTransform, FrustumTopUnderHUD);
        FrustumTopUnderObjText = FrustumTopUnder(GameHUD::Instance->ObjTextBottomTransform, FrustumTopUnderObjText);
    }
}

void GameplayCam::FrameUpdate(float frameDt) {
    dt = frameDt;
    // Start sets the counter to 2, so this falls on the second frame, after the first LateRunner
    // has applied the runner's own size.
    if (iDoneInitialFrustumCalc > 0 && --iDoneInitialFrustumCalc == 0) CalculateFrustumCorners();

    if (shakeDuration > 0.0f) {
        // The strength shrinks with the time left, so the shake fades out: 0.5 s left, potency 10
        // and a 0.02 s frame give offsets of up to 0.1 each way.
        shakeEffectPotency = engine::Mathf::Clamp(shakeDuration * ShakePotency * dt, 0.0f, 1.0f);
        shakeVector = engine::Vector2(engine::Random::Range(-shakeEffectPotency, shakeEffectPotency),
                                      engine::Random::Range(-shakeEffectPotency, shakeEffectPotency));
        shakeDuration = engine::Mathf::Max(0.0f, shakeDuration - dt);
        if (shakeDuration == 0.0f) {
            shakeEffectPotency = 0.0f;
            shakeDuration = -1.0f;
            // Without this the last random offset would stay in the camera position after the
            // shake has ended.
            shakeVector = engine::Vector2();
        }
    }
}

// While the tutorial pan runs it replaces the following altogether, without shake or map clamp.
// Without a target x and y keep the current position.
void GameplayCam::LateStandard(const engine::Vector3& current, float& x, float& y) {
    if (InTutorialPan) {
        if (fHoldTimeLeft > 0.0f) {
            fHoldTimeLeft -= dt;
        } else {
            fCurvePos += fPanTimestep * dt;
            if (fCurvePos >= 1.0f) {
                fCurvePos = 1.0f;
                InTutorialPan = false;
                if (ModalManager::Instance) ModalManager::Instance->SpawnVirtualControllerTutorialModal();
            }
        }
        const float t = engine::Mathf::Clamp01(ZoomChangeCurve.Evaluate(fCurvePos));
        // The end point is read anew each frame, so the pan lands on the leader even if he moves
        // meanwhile.
        const engine::Vector3 end = camTarget ? camTarget->transform()->position() : PanStartPos;
        const engine::Vector3 pos = PanStartPos + (end - PanStartPos) * t;
        x = pos.x;
        y = pos.y;
        return;
    }
    if (!camTarget) return;
    // The shake is added before the clamp, so the map's boundary check also covers the shaken
    // point.
    posVec3 = ClampToMap(camTarget->Pos.x + shakeVector.x, camTarget->Pos.y + shakeVector.y);
    if (CamLockedVert) {
        posVec3.y = current.y;
    } else if (bCamUnlockedAndTracking) {
        // The blend starts from the current position each frame, not from a fixed start, so the
        // camera closes in faster and faster: after 2 s it covers 20% of the remaining gap in one
        // frame. After 10 s normal following resumes.
        fCamLerpPos += dt * kUnlockCatchUpRate;
        if (fCamLerpPos >= 1.0f) bCamUnlockedAndTracking = false;
        posVec3 = current + (posVec3 - current) * engine::Mathf::Clamp01(fCamLerpPos);
    }
    x = posVec3.x;
    y = posVec3.y;
}

// Holds still until the HUD's intro has finished. GetSquadsMidpoint also fills in the radius that
// picks the zoom level below.
void GameplayCam::LateArena(const engine::Vector3& current, float& x, float& y) {
    if (!ArenaHUD::Instance || !ArenaHUD::Instance->IntroFinished || !SquadsManager::Instance) return;
    float radius = 0.0f;
    const engine::Vector2 mid = SquadsManager::Instance->GetSquadsMidpoint(radius);
    const engine::Vector3 wanted = ClampToMap(mid.x + shakeVector.x, mid.y + shakeVector.y);
    engine::Vector2 step(wanted.x - current.x, wanted.y - current.y);
    step *= kArenaFollowShare;
    // A gap of 0.5 moves the camera 0.05; a gap of 3 would move it 0.3 and is cut to 0.1, keeping
    // the direction.
    if (step.magnitude() > kArenaMaxStep) step = step.normalized() * kArenaMaxStep;
    x = current.x + step.x;
    y = current.y + step.y;

    const float closest = zoomLevels.front();
    const float farthest = zoomLevels.back();
    float value = closest;
    if (radius > RadiusForMinZoom)
        value = farthest;
    else if (radius > RadiusForMaxZoom)
        value = closest + (radius - RadiusForMaxZoom) / (closest / farthest);
    // A value between two levels takes the closer view: 56 lies between 55 and 57.78 and gives
    // level 0. This runs every frame, which works because ZoomTo ignores a request for the level
    // already chosen.
    for (size_t i = 0; i + 1 < zoomLevels.size(); ++i) {
        if (value <= zoomLevels[i + 1]) {
            ZoomTo(static_cast<int>(i));
            break;
        }
    }
}

void GameplayCam::LateRunner(float& x, float& y) {
    x = shakeVector.x;
    y = (camTarget ? camTarget->Pos.y : 0.0f) + camWorldOffsY + shakeVector.y;
    auto* mission = MissionManager::Instance ? dynamic_cast<RunnerMission*>(MissionManager::Instance->CurMission) : nullptr;
    auto* map = dynamic_cast<MapRunner*>(CurrentMap());
    if (mission && mission->WaitingForMissionEnd) {
        if (map && map->MapStopTrans) {
            const float stopY = map->MapStopTrans->transform()->position().y;
            // Stops the view's top edge at the map's stop mark: with the mark at 100 and a
            // half-height of 10 the centre goes no higher than 90.
            if (y + LocalFrustumTop > stopY) y = stopY - LocalFrustumTop;
        }
    } else if (bLerpingToNewTarget) {
        // At 0.5 per second the blend takes 2 s. It runs from the fixed start height to this
        // frame's wanted height, so it ends on the moving leader without a jump.
        fLerpPos += dt * fLerpTimestep;
        if (fLerpPos >= 1.0f)
            bLerpingToNewTarget = false;
        else
            y = fStartY + engine::Mathf::Clamp01(fLerpPos) * (y - fStartY);
    }
    if (CamZoomLevel != fCurZoomLevel && engine::Screen::height > 0) {
        fCurZoomLevel = CamZoomLevel;
        const float screenAspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
        // On a 1080 by 1920 screen the aspect is 0.5625, so a level of 10 becomes a half-height of
        // about 31.6, and the half-width stays at about 17.8.
        SetOrthographicSize(CamZoomLevel * (kRunnerReferenceAspect / screenAspect));
    }
}

void GameplayCam::StepZoomChange() {
    fCurvePos += fCurveTimestep * dt;
    if (fCurvePos >= 1.0f) {
        fCurvePos = 1.0f;
        bIsChangingZoom = false;
    }
    fCurZoom = fStartZoom + (fTargetZoom - fStartZoom) * engine::Mathf::Clamp01(ZoomChangeCurve.Evaluate(fCurvePos));
    SetOrthographicSize(fCurZoom);
    CalculateFrustumCorners();
}

// Only the defence and runner scene managers supply buffers for the blit; in other modes the work
// ends after the emission camera's render.
void GameplayCam::RenderEmission() {
    if (!bHasEmissionCam || !EmissionCam) return;
    EmissionCam->Render();
    const auto& gm = GameManager::Instance;
    if (!gm || !gm->SceneManager) return;
    EmissionSceneData* scene = nullptr;
    if (GameManager::Mode == Mode::Defense)
        scene = dynamic_cast<DefenseSceneManager*>(gm->SceneManager.Get());
    else if (GameManager::Mode == Mode::Runner)
        scene = dynamic_cast<RunnerSceneManager*>(gm->SceneManager.Get());
    if (!scene || !scene->EmissionBuf || !scene->EmissionBufWithLighting) return;
    engine::RenderPipeline::Blit(scene->EmissionBuf, scene->EmissionBufWithLighting, gm->PostProcessLightingMatInst);
}

// The handlers start from the current x and y, so one that returns early leaves the camera where
// it is. The map is stepped after the move and thus sees this frame's camera position.
void GameplayCam::LateFrameUpdate() {
    const engine::Vector3 current = CamTransform->position();
    float x = current.x;
    float y = current.y;
    switch (GameManager::Mode) {
        case Mode::Game: LateStandard(current, x, y); break;
        case Mode::Arena: LateArena(current, x, y); break;
        case Mode::Runner: LateRunner(x, y); break;
        // The absolute value keeps the shaking camera from dropping below height 0.
        case Mode::Defense: y = engine::Mathf::Abs(shakeVector.y) * 0.5f; break;
        case Mode::None: break;
    }
    CamTransform->SetPosition(engine::Vector3(x, y, kCameraZ));

    if (GameManager::Mode != Mode::Runner && GameManager::Mode != Mode::Defense && bIsChangingZoom) StepZoomChange();
    if (MapBase* map = CurrentMap()) map->FrameUpdate();
    RenderEmission();
}

void GameplayCam::ZoomTo(int levelIndex) {
    if (levelIndex < 0) levelIndex = 0;  // designer data may hold one; there is no level before 0
    if (levelIndex == curZoomLevelIdx) return;
    const int count = static_cast<int>(zoomLevels.size());
    if (levelIndex >= count) {
        engine::Log::Warning("Requested zoom level index ({0}) is more than exist ({1}", levelIndex, count);
        levelIndex = count - 1;
        // Checked again after the cut to the last level; otherwise repeated requests beyond the
        // end would restart the zoom curve each time.
        if (levelIndex == curZoomLevelIdx) return;
    }
    curZoomLevelIdx = levelIndex;
    fCurvePos = 0.0f;
    // Starting from the size shown now, not from a level, lets a new request interrupt a running
    // change without a jump.
    fStartZoom = fCurZoom;
    fTargetZoom = zoomLevels[static_cast<size_t>(levelIndex)];
    bIsChangingZoom = true;
}

void GameplayCam::SetTarget(PlayableChar* member, bool lerpToNewPos) {
    if (lerpToNewPos) {
        // Compares the old and new leader, so it must come before camTarget is replaced. If either
        // is null there is no blend.
        const bool moves = camTarget && member && engine::Mathf::Abs(camTarget->Pos.y - member->Pos.y) > kMinTargetHeightChange;
        bLerpingToNewTarget = moves;
        if (moves) {
            fStartY = CamTransform->position().y;
            fLerpPos = 0.0f;
        }
    }
    camTarget = member;
}

void GameplayCam::SetVertCamLock(bool locked) {
    // Only a real change from locked to unlocked starts the catch-up; repeated unlock calls don't
    // restart it.
    if (CamLockedVert && !locked) {
        bCamUnlockedAndTracking = true;
        fCamLerpPos = 0.0f;
    }
    CamLockedVert = locked;
}

// With the default times the camera holds for 2 s and then pans for 1.5 s. ScrollToPlayerTime must
// not be 0.
void GameplayCam::StartTutorialPan(const engine::Vector3& startPosition) {
    PanStartPos = startPosition;
    fHoldTimeLeft = HoldDelayOnOpeningShot;
    fCurvePos = 0.0f;
    fPanTimestep = 1.0f / ScrollToPlayerTime;
    InTutorialPan = true;
}

bool GameplayCam::PlayFullScreenAnim(AnimBase* animation, std::function<void()> onComplete) {
    // The image's active state doubles as the busy flag.
    if (!FullScreenEffectImage || FullScreenEffectImage->gameObject()->activeSelf()) return false;
    FullScreenEffectImage->gameObject()->SetActive(true);
    fullScreenAnimCompleteCallback = std::move(onComplete);
    if (FullScreenAnimPlayer)
        FullScreenAnimPlayer(animation, *FullScreenEffectImage, [self = engine::ObjRef<GameplayCam>(this)] {
            if (self) self->FullScreenAnimComplete();
        });
    else
        FullScreenAnimComplete();
    return true;
}

void GameplayCam::FullScreenAnimComplete() {
    if (FullScreenEffectImage) FullScreenEffectImage->gameObject()->SetActive(false);
    // Taken out of the member and run last, with the image already hidden, so the callback may
    // itself start the next full-screen animation.
    auto callback = std::move(fullScreenAnimCompleteCallback);
    fullScreenAnimCompleteCallback = nullptr;
    if (callback) callback();
}
