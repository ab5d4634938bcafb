#pragma once

#include "engine/core/Object.h"

// The master list of ordnance kinds, indexed by the hash of their names.
class OrdnanceList {
public:
    virtual ~OrdnanceList() = default;
    virtual void BuildHashNameList() {}
};

// Pools and steps the mission's ordnance.
class OrdnanceManager : public engine::Cloneable<OrdnanceManager> {
public:
    static inline engine::ObjRef<OrdnanceManager> Instance;

    virtual void Init() {}
    // Fills the pools, sized for the squads of the mission.
    virtual void CreatePools() {}
    // Takes every round back at a scene reset.
    virtual void ResetObj() {}
    virtual void FrameUpdate(float dt) { (void)dt; }
    virtual void LateFrameUpdate() {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
