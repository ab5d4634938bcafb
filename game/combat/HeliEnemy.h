#pragma once

#include "engine/core/Vector2.h"
#include "game/combat/EnemyBaseClass.h"

// A helicopter that flies straight through along its first line to the target, its rotor
// spinning. With tracking it also drifts sideways toward the target until it has passed it. It
// never measures its distance, so it sorts behind every other enemy, and once out of view too
// long it leaves play instead of being moved.
class HeliEnemy : public engine::Cloneable<HeliEnemy, EnemyBaseClass> {
public:
    // Lateral offsets up to this are close enough: no drift.
    static constexpr float LateralDeadZone = 2.0f;

    // Designer data.
    float RotorSpeedPerSec = 200.0f;  // degrees
    engine::Transform* RotorBlades = nullptr;  // optional
    bool ShouldTrackToTarget = false;
    float LateralMovementSpeedPerSec = 2.0f;
    float MaxDistForMaxSpeed = 5.0f;  // the lateral offset that drifts at full speed

    float fRotorAngle = 0.0f;
    bool bPassedTarget = false;
    engine::Vector2 perpVec;

    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override;
    void EligibleForRespawn() override;

    // One frame of the sideways drift; true when the helicopter moved.
    bool TrackTarget();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
