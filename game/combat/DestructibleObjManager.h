#pragma once

#include "engine/core/Object.h"

// Pools and steps the runner's destructible obstacles.
class DestructibleObjManager : public engine::Cloneable<DestructibleObjManager> {
public:
    static inline engine::ObjRef<DestructibleObjManager> Instance;

    virtual void Init() {}
    virtual void ResetObj() {}
    virtual void FrameUpdate(float dt) { (void)dt; }
    virtual void LateFrameUpdate() {}

    static void ResetForTests() { Instance = nullptr; }
};
