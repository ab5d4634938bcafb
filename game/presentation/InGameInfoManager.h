#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

// The floating damage and healing numbers of a mission.
class InGameInfoManager : public engine::Cloneable<InGameInfoManager> {
public:
    static inline engine::ObjRef<InGameInfoManager> Instance;

    // Seconds between two damage numbers of one living enemy.
    float MinTimeBetweenPopupsForAnEnemy = 0.0f;

    // A number at the position plus a random offset from each range.
    virtual void ShowDamagePopup(engine::Vector2 position, float amount, engine::Vector2 xOffsetRange,
                                 engine::Vector2 yOffsetRange, bool critical) {
        (void)position, (void)amount, (void)xOffsetRange, (void)yOffsetRange, (void)critical;
    }
    virtual void ShowHealthPopup(engine::Vector2 position, float amount, engine::Vector2 xOffsetRange,
                                 engine::Vector2 yOffsetRange) {
        (void)position, (void)amount, (void)xOffsetRange, (void)yOffsetRange;
    }
    virtual void FrameUpdate(float dt) { (void)dt; }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
