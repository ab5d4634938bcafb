#pragma once

#include "engine/core/Object.h"

// Steps the enemy nests placed in the map.
class SpawnFactoryManager : public engine::Cloneable<SpawnFactoryManager> {
public:
    static inline engine::ObjRef<SpawnFactoryManager> Instance;

    virtual void ResetObj() {}
    virtual void FrameUpdate(float dt) { (void)dt; }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
