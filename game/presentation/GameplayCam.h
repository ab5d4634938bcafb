#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/combat/PlayableChar.h"

class AnimBase;

// Places the orthographic mission camera every frame: it follows the squad leader in the
// standard mode, frames both squads in the arena, tracks the leader's height in the runner and
// stays put in the defence mode. It owns the zoom levels and the curve-driven zoom change, the
// tutorial's opening pan, screen shake, the full-screen effect image and the optional emission
// camera, and publishes the view's extents that spawners, enemies and map clamps read.
//
// The mission root steps it (`FrameUpdate`, `LateFrameUpdate`); it has no frame hooks of its own.
class GameplayCam : public engine::Cloneable<GameplayCam> {
public:
    engine::ObjRef<engine::Camera> TheCamera;    // designer: the main orthographic camera
    engine::ObjRef<engine::Camera> EmissionCam;  // designer, may be empty
    float MaxZoom = 55.0f;                       // half-height of the closest level (0)
    float MinZoom = 80.0f;                       // half-height of the farthest level
    float NumZoomLevels = 10.0f;                 // a whole number
    engine::AnimationCurve ZoomChangeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float ZoomChangeTime = 1.0f;
    float RadiusForMaxZoom = 1.0f;
    float RadiusForMinZoom = 2.0f;
    float CamOffsetPercentageY = 0.5f;  // runner: view centre above the leader, share of the half-height
    float CamZoomLevel = 10.0f;         // runner: half-height on a 16:9 screen
    float HoldDelayOnOpeningShot = 2.0f;
    float ScrollToPlayerTime = 1.5f;
    engine::ObjRef<engine::Image> FullScreenEffectImage;  // hidden while idle
    float ShakePotency = 10.0f;

    engine::Transform* CamTransform = nullptr;
    float LocalFrustumRight = 0.0f;
    float LocalFrustumTop = 0.0f;
    float AspectMultiplier = 0.0f;  // pixel height / pixel width, integer division
    bool CamLockedVert = false;
    float dt = 0.0f;
    engine::ObjRef<PlayableChar> camTarget;
    bool bCamUnlockedAndTracking = false;
    float fCamLerpPos = 0.0f;
    float fCurZoom = 0.0f;
    int curZoomLevelIdx = 0;
    float fCurveTimestep = 1.0f;
    float fCurvePos = 0.0f;
    bool bIsChangingZoom = false;
    float fTargetZoom = 0.0f;
    float fStartZoom = 0.0f;
    std::vector<float> zoomLevels;
    engine::Vector3 posVec3;
    engine::Vector2 shakeVector;
    float shakeEffectPotency = 0.0f;
    float shakeDuration = -1.0f;
    int iDoneInitialFrustumCalc = 0;
    float fCurZoomLevel = -1.0f;
    bool bLerpingToNewTarget = false;
    float fStartY = 0.0f;
    float fLerpPos = 0.0f;
    float camWorldOffsY = 0.0f;
    bool bHasEmissionCam = false;
    bool InTutorialPan = false;
    float fHoldTimeLeft = 0.0f;
    engine::Vector3 PanStartPos;
    float fPanTimestep = 0.0f;
    std::array<engine::Vector3, 4> frustumCorners{};
    float FrustumTopUnderHUD = 0.0f;
    float FrustumTopUnderObjText = 0.0f;
    std::function<void()> fullScreenAnimCompleteCallback;

    static constexpr float fLerpTimestep = 0.5f;

    // Plays a frame animation on an image under the animation manager and calls the finished step
    // when it ends. Without one, a full-screen animation finishes at once.
    static inline std::function<void(AnimBase*, engine::Image&, std::function<void()>)> FullScreenAnimPlayer;

    void ResetObj();
    virtual void FrameUpdate(float frameDt);
    virtual void LateFrameUpdate();
    void ZoomTo(int levelIndex);
    void SetTarget(PlayableChar* member, bool lerpToNewPos);
    void SetVertCamLock(bool locked);
    void StartTutorialPan(const engine::Vector3& startPosition);
    // False, and `onComplete` dropped, when there is no effect image or one is already playing.
    bool PlayFullScreenAnim(AnimBase* animation, std::function<void()> onComplete);
    void ShakeScreen(float duration) { shakeDuration = duration; }

    // The view's half extents and, in the standard mode, the top of the play area under the HUD.
    void CalculateFrustumCorners();

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildZoomLevels();
    void SetOrthographicSize(float size);
    void LateStandard(const engine::Vector3& current, float& x, float& y);
    void LateArena(const engine::Vector3& current, float& x, float& y);
    void LateRunner(float& x, float& y);
    void StepZoomChange();
    void RenderEmission();
    float FrustumTopUnder(const engine::ObjRef<engine::Object>& mark, float current);
    void FullScreenAnimComplete();
};
