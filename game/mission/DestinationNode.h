#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine
class AnimBase;

// A destination marker placed in a map; objectives send the squad to it. The map sets every
// node of its list up when the map is made. Shown while it is an objective's target, it grows
// and fades out (with its open animation) once the squad has reached it.
class DestinationNode : public engine::Cloneable<DestinationNode> {
public:
    // Designer data.
    std::string Description;  // put in place of "#" in an objective's text
    engine::AnimationCurve FadeOutCurve;
    engine::AnimationCurve ScaleCurve;
    float FadeOutTime = 0.25f;
    float MaxScale = 1.25f;
    engine::SpriteRenderer* TheRenderer = nullptr;
    // Its radius and offset define the target; the trigger itself is never used for contact.
    engine::CircleCollider2D* ObjectiveArea = nullptr;
    std::shared_ptr<AnimBase> OpenAnim;  // optional; the node plays its own copy
    engine::SpritePtr IndicatorSprite;   // the screen-edge indicator's icon

    float Radius = 0.0f;
    engine::Vector2 Pos;  // the node's position plus the area's offset
    float dt = 0.0f;
    float fBaseScale = 1.0f;
    float fCurveTimestep = 0.0f;
    float fCurvePos = 0.0f;

    // Set-up by the map: reads the target circle and hides the node.
    virtual void Init();
    // Shows the marker at its base scale.
    void Activate();
    // The squad has arrived: plays the open animation and starts the fade-out.
    void Open();
    // True without an open animation or once it has stopped playing.
    bool FinishedOpening() const;
    void Deactivate();

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ApplyLook(float alpha, float scale);

    engine::MaterialPropertyBlock block;
};
