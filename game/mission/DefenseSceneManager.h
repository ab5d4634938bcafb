#pragma once

#include "game/mission/SceneManagerBase.h"

// The scene manager of the "Defense" scene.
class DefenseSceneManager : public engine::Cloneable<DefenseSceneManager, SceneManagerBase>, public EmissionSceneData {
public:
    // Registered at creation; absent once the scene has gone.
    static engine::ObjRef<DefenseSceneManager> Instance;

protected:
    void Awake() override;
};
