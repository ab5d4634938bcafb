#pragma once

#include "game/mission/SceneManagerBase.h"

// The scene manager of the "Runner" scene.
class RunnerSceneManager : public engine::Cloneable<RunnerSceneManager, SceneManagerBase>, public EmissionSceneData {
public:
    // Registered at creation; absent once the scene has gone.
    static engine::ObjRef<RunnerSceneManager> Instance;

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
};
