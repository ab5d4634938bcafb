#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"

class PatrolUI;
namespace engine {
class SpriteRenderer;
}

// A coin thrown by a killed zombie: it flies in an arc into the patrol panel's chest.
class BattlefieldCoin : public engine::Cloneable<BattlefieldCoin> {
public:
    // Designer values.
    float TimeToChest = 1.0f;  // seconds
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve ArcCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    engine::Vector2 ArcVariation{-1.0f, 1.0f};
    engine::ObjRef<engine::SpriteRenderer> TheRenderer;

    // Once, when the pool creates the coin.
    void PoolCreationInit();
    void Init(const engine::Vector3& start, const engine::Vector3& target, PatrolUI* panel);
    // One step; true once the coin has reached the chest.
    bool FrameUpdate(float inDt);
    // The pool shows and hides the coin through its sprite; its object stays active.
    void SetShown(bool shown);

    const engine::Vector3& PerpVec() const { return perpVec; }
    float ArcSize() const { return fArcSize; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Vector3 startPos;
    engine::Vector3 targetPos;
    engine::Vector3 dirVec;
    engine::Vector3 perpVec;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 1.0f;
    float fArcSize = 0.0f;
    engine::ObjRef<PatrolUI> panel;
};
