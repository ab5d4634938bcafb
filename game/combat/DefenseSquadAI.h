#pragma once

#include "engine/curves/AnimationCurve.h"
#include "game/combat/ControlBase.h"

// A defense member running to its post along a designer curve, then facing where its weapons aim.
class DefenseSquadAI : public engine::Cloneable<DefenseSquadAI, ControlBase> {
public:
    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;
    void ResetObj() override;
    // Runs the member from where it stands to `target` in `MoveTime` seconds.
    void SetTargetSquadPos(engine::Vector2 target);
    // A non-zero x turns the member left or right by its sign.
    void SetFacingDirection(float x);

    // Designer data.
    engine::AnimationCurve MoveToTargetCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float MoveTime = 0.75f;

    bool bRunningToPos = false;
    engine::Vector2 startPos;
    engine::Vector2 targetPos;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
};
