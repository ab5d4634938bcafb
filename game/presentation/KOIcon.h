#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"

namespace engine {
class Image;
}

// A pooled knock-out icon of the arena: it pops up where a character fell, waits a moment and
// flies to the other team's avatar, tinted for the team that scored.
class KOIcon : public engine::Cloneable<KOIcon> {
public:
    enum class State : int32_t { None = 0, Appearing = 1, Delay = 2, Moving = 3 };

    // Designer values.
    engine::AnimationCurve AppearScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float AppearTime = 0.25f;
    float DelayAfterAppear = 0.25f;
    // Over the flight.
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve MovementCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve FadeCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float CurveSpeed = 1.4f;  // seconds of flight
    float ScaleSize = 1.75f;
    engine::Image* TheImage = nullptr;
    engine::Transform* TheTransform = nullptr;  // the icon's own transform when unset

    // The icon flies for the home team (to the home avatar).
    bool IsHomeTeam = false;

    // Once, when the pool is made.
    virtual void PoolCreationInit();
    // Starts the pop-up at `position`; `target` is the avatar's point on the HUD canvas.
    virtual void Init(const engine::Vector3& position, const engine::Vector3& target, bool isHomeTeam);
    // One end-of-frame step; true once the icon has arrived.
    virtual bool LateFrameUpdate(float dt);
    virtual void ReturnToPoolInit();

    State CurState() const { return curState; }
    const engine::MaterialPtr& Material() const { return matInst; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Transform* Trans() const { return TheTransform ? TheTransform : transform(); }
    void SetScale(float scale);

    float dt = 0.0f;
    State curState = State::None;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    float fAppearCurveTimestep = 0.0f;
    float fScaleCurvePos = 0.0f;
    engine::Vector3 scaleVec{0.0f, 0.0f, 0.0f};
    engine::Vector3 posVec{1.0f, 1.0f, 1.0f};
    engine::Vector2 startPos;
    engine::Vector2 targetPos;
    float fStartScale = 0.0f;
    float fDelay = 0.0f;
    engine::MaterialPtr matInst;
};
