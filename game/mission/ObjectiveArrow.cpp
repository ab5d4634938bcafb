/*
 * Drives an arrow beside the leader and an icon at the screen edge from one fade state machine.
 * Update steps the fade and works out the arrow's offset and rotation; LateUpdate applies them to
 * the transform and then places the icon. AwakeInit has to come first, since it fetches the
 * materials and computes the fade step and margins the other methods use. SetActive looks up the
 * leader and the camera, and the tracking code skips its work where a reference it needs is null.
 */
#include "game/mission/ObjectiveArrow.h"

#include <algorithm>
#include <limits>

#include "engine/core/CloneMap.h"
#include "engine/loop/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ShaderProps.h"

namespace {

// How far past its drawn half-size a sprite is kept from the view's edge.
constexpr float kEdgeMargin = 1.5f;

engine::Vector2 XY(const engine::Vector3& v) { return {v.x, v.y}; }

// 0 below `min`, 1 above `max`, linear in between.
float Ramp(float value, float min, float max) {
    // Testing `max` first keeps equal bounds from reaching the division. Ramp(1.75, 1.0, 2.5)
    // gives 0.75 / 1.5 = 0.5.
    if (value >= max) return 1.0f;
    if (value < min) return 0.0f;
    return (value - min) / (max - min);
}

}  // namespace

void ObjectiveArrow::AwakeInit() {
    for (engine::SpriteRenderer* renderer : {TheRenderer, ScreenEdgeRenderer})
        if (renderer) renderer->SetEnabled(false);
    matInst = TheRenderer ? TheRenderer->material() : nullptr;
    screenEdgeMatInst = ScreenEdgeRenderer ? ScreenEdgeRenderer->material() : nullptr;
    // A fade of 0 s (or less) is done in one step; a step of 0 would hold the arrow in its fade
    // for good.
    fFadeInStep = FadeInSpeed > 0.0f ? 1.0f / FadeInSpeed : std::numeric_limits<float>::max();
    gameObject()->SetActive(true);
    // Only the component is switched off while its object stays active; SetActive(true) switches
    // it on again.
    SetEnabled(false);
    if (TheRenderer) {
        // The margins are measured once, so a sprite resized later keeps the old ones. A
        // half-width of 0.4 gives a margin of 0.6.
        const engine::Vector3 half = TheRenderer->bounds().extents;
        fExtentsX = half.x * kEdgeMargin;
        fExtentsY = half.y * kEdgeMargin;
    }
    if (ScreenEdgeRenderer) {
        const engine::Vector3 half = ScreenEdgeRenderer->bounds().extents;
        fScreenEdgeExtentsX = half.x * kEdgeMargin;
        fScreenEdgeExtentsY = half.y * kEdgeMargin;
    }
    curState = State::Off;
}

void ObjectiveArrow::SetTarget(engine::Object* target, const engine::SpritePtr& indicator) {
    // The fade state is left alone, so changing the target of a visible arrow does not restart its
    // fade.
    objToTrack = target;
    if (screenEdgeMatInst)
        screenEdgeMatInst->SetTexture(ShaderProps::IconTex, indicator ? indicator->texture : nullptr);
}

void ObjectiveArrow::SetActive(bool enabled) {
    if (!enabled) {
        // The fade-out runs down from the current alpha, so an arrow stopped at 0.4 while fading
        // in does not jump to 1 first.
        if (curState != State::Off) curState = State::FadingOut;
        return;
    }
    // Activation restarts from nothing even when the arrow is already showing.
    fAlpha = 0.0f;
    WriteAlpha(matInst, 0.0f);
    WriteAlpha(screenEdgeMatInst, 0.0f);
    for (engine::SpriteRenderer* renderer : {TheRenderer, ScreenEdgeRenderer})
        if (renderer) renderer->SetEnabled(true);
    SetEnabled(true);
    curState = State::FadingIn;
    // Leader and camera are looked up at activation only; a leader replaced later is not followed
    // until the next SetActive(true).
    const SquadsManager* squads = SquadsManager::Instance.Get();
    localPlayer = squads ? squads->LocalPlayer.Get() : nullptr;
    const GameManager* root = GameManager::Instance.Get();
    cam = root ? root->GameCam.Get() : nullptr;
}

void ObjectiveArrow::Update() {
    // The fade goes first because Track may overwrite the arrow's alpha: in the frame that reaches
    // Tracking, the 1 written by the fade gives way to the alpha for the distance.
    if (!StepFade(engine::Time::deltaTime)) return;
    Track();
}

bool ObjectiveArrow::StepFade(float dt) {
    switch (curState) {
        case State::Off:
            SetEnabled(false);
            return false;
        case State::FadingOut:
            fAlpha -= dt * fFadeInStep;
            if (fAlpha <= 0.0f) {
                // Both fade to nothing, so the edge indicator does not stay behind at its last alpha.
                fAlpha = 0.0f;
                WriteAlpha(matInst, 0.0f);
                WriteAlpha(screenEdgeMatInst, 0.0f);
                if (TheRenderer) TheRenderer->SetEnabled(false);
                SetEnabled(false);
                curState = State::Off;
                return false;
            }
            break;
        case State::FadingIn:
            // With FadeInSpeed at 0.25 the step is 4 per second, so a frame of 0.05 s adds 0.2 and
            // the fade takes about five such frames.
            fAlpha += dt * fFadeInStep;
            if (fAlpha >= 1.0f) {
                fAlpha = 1.0f;
                curState = State::Tracking;
            }
            break;
        case State::Tracking:
            // Returns before the shared writes below: from here on Track sets the arrow's alpha,
            // while the edge indicator keeps the 1 it got at the end of the fade-in.
            return true;
    }
    WriteAlpha(matInst, fAlpha);
    WriteAlpha(screenEdgeMatInst, fAlpha);
    return true;
}

void ObjectiveArrow::Track() {
    const PlayableChar* leader = localPlayer.Get();
    const engine::Object* target = objToTrack.Get();
    if (!leader || !target) return;
    const engine::Vector2 targetPos = XY(target->transform()->position());
    const engine::Vector2 toTarget = targetPos - leader->Pos;
    const float distance = toTarget.magnitude();
    // A target at (6, 8) from the leader, 10 away, gives an offset of (0.3, 0.4) with the default
    // radius of 0.5.
    const engine::Vector2 offset = toTarget.normalized() * MaxArrowDistFromPlayer;
    ArrowPos = engine::Vector3(offset.x, offset.y, 0.0f);

    if (curState == State::Tracking) {
        // The distance runs from the arrow's unclamped place, not from the leader. With the
        // defaults, a target 2.25 from the leader is 1.75 from the arrow and gives alpha 0.5; the
        // arrow is opaque from 3 away and gone at 1.5.
        const float fromArrow = engine::Vector2::Distance(leader->Pos + offset, targetPos);
        WriteAlpha(matInst, Ramp(fromArrow, FullyFadedAtDist, FadeOutAtDistStart));
    }

    if (const GameplayCam* view = cam.Get()) {
        // std::clamp needs `right` to be no less than zero, so the half-view must be at least as
        // wide as the arrow's margin.
        const float right = view->LocalFrustumRight - fExtentsX;
        ArrowPos.x = std::clamp(ArrowPos.x, -right, right);
        ArrowPos.y = std::min(ArrowPos.y, view->FrustumTopUnderObjText - fExtentsY);
        // The bottom limit is applied last and wins should the two vertical limits ever cross.
        ArrowPos.y = std::max(ArrowPos.y, fExtentsY - view->LocalFrustumTop);
    }

    // The direction is taken from the clamped place, so an arrow pushed in from the edge still
    // points at the target.
    const engine::Vector2 arrowAt = leader->Pos + XY(ArrowPos);
    const engine::Vector2 up = targetPos - arrowAt;
    ArrowQuat = engine::Quaternion::LookRotation(engine::Vector3::forward, engine::Vector3(up.x, up.y, 0.0f));

    // Progress runs against the distance: with the defaults it is 1 up to 2 away, 0.5 at 6 and 0
    // from 10 on.
    const float strength = Ramp(distance, DistForMinIndicator, DistForMaxIndicator);
    if (screenEdgeMatInst) screenEdgeMatInst->SetFloat(ShaderProps::Progress, 1.0f - strength);
}

void ObjectiveArrow::LateUpdate() {
    const PlayableChar* leader = localPlayer.Get();
    if (!leader) return;
    // The leader's position is read afresh, so the stored offset still fits if the leader has
    // moved since Update. Depth stays the arrow's own.
    const engine::Vector3 at = transform()->position();
    transform()->SetPositionAndRotation(engine::Vector3(leader->Pos.x + ArrowPos.x, leader->Pos.y + ArrowPos.y, at.z),
                                        ArrowQuat);
    PlaceIndicator();
}

void ObjectiveArrow::PlaceIndicator() {
    const GameplayCam* view = cam.Get();
    const engine::Object* target = objToTrack.Get();
    if (!view || !view->CamTransform || !target || !ScreenEdgeRenderer) return;
    const engine::Vector2 camPos = XY(view->CamTransform->position());
    // The clip limits are measured from the view's centre, so the target is made relative to the
    // camera here and the camera position is added back below.
    const engine::Vector2 relative = XY(target->transform()->position()) - camPos;
    const engine::Vector2 clipped =
        StaticUtils::ClipToFrustum(relative, view->LocalFrustumRight - fScreenEdgeExtentsX,
                                   view->FrustumTopUnderObjText - fScreenEdgeExtentsY,
                                   fScreenEdgeExtentsY - view->LocalFrustumTop);
    // An unchanged point counts as a target within the margins, where no indicator is needed. The
    // test runs at each placement, so the indicator returns once the target leaves the view.
    if (clipped == relative) {
        ScreenEdgeRenderer->SetEnabled(false);
        return;
    }
    ScreenEdgeRenderer->SetEnabled(true);
    if (ScreenEdgeRendererTransform) {
        const float z = ScreenEdgeRendererTransform->position().z;
        ScreenEdgeRendererTransform->SetPositionAndRotation(
            engine::Vector3(clipped.x + camPos.x, clipped.y + camPos.y, z), engine::Quaternion::identity);
    }
}

void ObjectiveArrow::WriteAlpha(const engine::MaterialPtr& material, float alpha) const {
    if (material) material->SetFloat(ShaderProps::Alpha, alpha);
}

void ObjectiveArrow::RemapReferences(const engine::CloneMap& map) {
    // The material references are not remapped; AwakeInit fetches them from the renderers.
    map.Remap(TheRenderer);
    map.Remap(ScreenEdgeRenderer);
    map.Remap(ScreenEdgeRendererTransform);
}
