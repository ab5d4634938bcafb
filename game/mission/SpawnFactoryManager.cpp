/*
 * Keeps two lists of nests: every registered one, and those whose last reset reported enemies to
 * spawn. Only the second is stepped, so a nest registered after a reset waits for the next one.
 */
#include "game/mission/SpawnFactoryManager.h"

#include "engine/log/Log.h"
#include "game/mission/SpawnFactory.h"

void SpawnFactoryManager::Awake() {
    // A second manager logs an error and leaves the first in charge.
    if (Instance) {
        engine::Log::Error("SpawnFactoryManager already initialized!");
        return;
    }
    Instance = this;
}

void SpawnFactoryManager::RegisterFactory(SpawnFactory* factory) {
    if (factory) factories.emplace_back(factory);
}

void SpawnFactoryManager::ResetObj() {
    activeFactories.clear();
    for (const engine::ObjRef<SpawnFactory>& factory : factories) {
        // The reset runs for each living nest, as it also spawns guards; its result decides only
        // the stepping.
        if (SpawnFactory* f = factory.Get(); f && f->ResetObj()) activeFactories.push_back(factory);
    }
}

void SpawnFactoryManager::FrameUpdate(float inDt) {
    if (factories.empty()) return;
    dt = inDt;
    for (const engine::ObjRef<SpawnFactory>& factory : activeFactories) {
        if (SpawnFactory* f = factory.Get()) f->FrameUpdate(dt);
    }
}

void SpawnFactoryManager::GetAllEnemyNames(std::vector<std::string>& names) const {
    for (const engine::ObjRef<SpawnFactory>& factory : factories) {
        if (const SpawnFactory* f = factory.Get()) f->GetEnemyNames(names);
    }
}
