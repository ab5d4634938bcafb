#pragma once

#include "engine/core/Vector3.h"
#include "game/mission/SceneManagerBase.h"

// The scene manager of the "Arena" scene.
class ArenaSceneManager : public engine::Cloneable<ArenaSceneManager, SceneManagerBase> {
public:
    // Registered at creation; absent once the scene has gone.
    static engine::ObjRef<ArenaSceneManager> Instance;

    engine::Vector3 CamStartPos;  // designer: where the arena camera starts

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
};
