#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}
class GameplayCam;
class PlayableChar;

// The HUD arrow that points the player to the current objective's target: it circles the leader
// on the target's side, fades as the leader nears the target, and while the target is off-screen
// an indicator pinned to the screen edge shows where it lies.
class ObjectiveArrow : public engine::Cloneable<ObjectiveArrow> {
public:
    enum class State : int32_t { Off = 0, FadingIn = 1, Tracking = 2, FadingOut = 3 };

    // Designer data.
    float FadeInSpeed = 0.25f;  // seconds of a fade
    float FadeOutAtDistStart = 2.5f;
    float FullyFadedAtDist = 1.0f;
    float MaxArrowDistFromPlayer = 0.5f;
    float DistForMaxIndicator = 10.0f;
    float DistForMinIndicator = 2.0f;
    engine::SpriteRenderer* TheRenderer = nullptr;
    engine::SpriteRenderer* ScreenEdgeRenderer = nullptr;
    engine::Transform* ScreenEdgeRendererTransform = nullptr;

    // Hides the arrow and its indicator; the mission HUD calls it once when it initialises.
    void AwakeInit();
    // Tracks `target`; `indicator` becomes the edge indicator's icon.
    void SetTarget(engine::Object* target, const engine::SpritePtr& indicator);
    // True fades the arrow in and starts it tracking; false fades it out.
    void SetActive(bool enabled);

    State curState = State::Off;
    engine::MaterialPtr matInst;
    engine::MaterialPtr screenEdgeMatInst;
    engine::ObjRef<engine::Object> objToTrack;
    float fAlpha = 0.0f;
    float fFadeInStep = 0.0f;
    engine::ObjRef<PlayableChar> localPlayer;
    engine::ObjRef<GameplayCam> cam;
    engine::Vector3 ArrowPos;  // offset from the leader
    engine::Quaternion ArrowQuat;
    float fExtentsX = 0.0f;
    float fExtentsY = 0.0f;
    float fScreenEdgeExtentsX = 0.0f;
    float fScreenEdgeExtentsY = 0.0f;

protected:
    void Update() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // False once the fade-out has ended and the arrow is off.
    bool StepFade(float dt);
    void Track();
    void PlaceIndicator();
    void WriteAlpha(const engine::MaterialPtr& material, float alpha) const;
};
