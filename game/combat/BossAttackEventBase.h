#pragma once

#include <memory>

#include "engine/core/Vector2.h"

class GenericBoss;
class PlayableChar;

// One scripted attack of a boss: a designer asset that every boss copies for itself (through
// `Instantiate`) and sets up once with `AwakeInit`. `Init` starts the attack and tells whether it
// runs beside the chase (true) or takes the boss over until it ends (false); `FrameUpdate` is
// true once it has ended.
class BossAttackEventBase {
public:
    BossAttackEventBase() = default;
    BossAttackEventBase(const BossAttackEventBase&) = default;
    BossAttackEventBase& operator=(const BossAttackEventBase&) = delete;
    virtual ~BossAttackEventBase() = default;

    // A private copy of this asset for one boss.
    virtual std::shared_ptr<BossAttackEventBase> Instantiate() const {
        return std::make_shared<BossAttackEventBase>(*this);
    }

    virtual void AwakeInit(GenericBoss* owner) { boss = owner; }
    virtual bool Init() { return false; }
    virtual bool FrameUpdate(float inDt, bool& visualUpdated) {
        (void)visualUpdated;
        dt = inDt;
        return false;
    }
    virtual void LateFrameUpdate() {}
    // True when the attack dealt (or already dealt) its own impact to the member this frame.
    virtual bool CheckForCustomImpactDamage(PlayableChar& member) {
        (void)member;
        return false;
    }

    // One tracking step from `pos` towards `targetPos`: a `lerpSpeed` share of the gap per second,
    // slowed to the step times `maxSpeed` × dt once its square exceeds `maxSpeedSqr`. The boss
    // faces along the step; a boss whose circle crosses a wall is held inside instead.
    engine::Vector2 LerpToTargetPos(engine::Vector2 pos, engine::Vector2 targetPos, float lerpSpeed, float maxSpeedSqr,
                                    float maxSpeed);

    GenericBoss* Owner() const { return boss; }

protected:
    // The boss's circle at `pos` (plus its collider offset) moving along `direction`: true when it
    // crosses a wall of the walled area, with `out` the boss position that keeps it inside.
    bool KeepInsideWalls(engine::Vector2 pos, engine::Vector2 direction, engine::Vector2& out) const;

    GenericBoss* boss = nullptr;
    float dt = 0.0f;
    float fFadeVal = 0.0f;
    float fCurvePos = 0.0f;
    float fCurveStep = 0.0f;
};
