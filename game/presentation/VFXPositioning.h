#pragma once

#include "engine/core/Object.h"
#include "game/presentation/VFXData.h"

// Holds an effect reference for a scene object, ready to play once the object has started.
class VFXPositioning : public engine::Cloneable<VFXPositioning> {
public:
    engine::ObjRef<engine::Object> Object;
    VFXData VFX;

protected:
    void Start() override { VFX.Init(); }
};
