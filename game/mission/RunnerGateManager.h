#pragma once

#include "engine/core/Object.h"

// Pools and steps the runner's upgrade gates.
class RunnerGateManager : public engine::Cloneable<RunnerGateManager> {
public:
    static inline engine::ObjRef<RunnerGateManager> Instance;

    virtual void Init() {}
    virtual void FrameUpdate(float dt) { (void)dt; }

    static void ResetForTests() { Instance = nullptr; }
};
