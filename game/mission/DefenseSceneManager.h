#pragma once

#include "engine/core/Object.h"

// The scene manager of the "Defense" scene.
class DefenseSceneManager : public engine::Cloneable<DefenseSceneManager> {
public:
    // Registered at creation; absent once the scene has gone.
    static engine::ObjRef<DefenseSceneManager> Instance;

protected:
    void Awake() override;
};
