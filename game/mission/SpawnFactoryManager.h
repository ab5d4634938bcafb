#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"

class SpawnFactory;

// Collects the enemy nests of the scene as they are created and steps those with enemies to
// spawn, in creation order, every frame of a Game-mode mission.
class SpawnFactoryManager : public engine::Cloneable<SpawnFactoryManager> {
public:
    static inline engine::ObjRef<SpawnFactoryManager> Instance;

    float dt = 0.0f;

    // From each nest at its creation.
    void RegisterFactory(SpawnFactory* factory);
    // The scene reset, after the mission has started: resets every nest in order and keeps those
    // that have enemies to spawn.
    virtual void ResetObj();
    virtual void FrameUpdate(float inDt);
    // Adds every enemy type name any nest uses, each once.
    void GetAllEnemyNames(std::vector<std::string>& names) const;

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;

private:
    // Handles, so a nest destroyed before the manager is skipped rather than reached.
    std::vector<engine::ObjRef<SpawnFactory>> factories;
    std::vector<engine::ObjRef<SpawnFactory>> activeFactories;
};
