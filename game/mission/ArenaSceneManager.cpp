#include "game/mission/ArenaSceneManager.h"

#include "engine/log/Log.h"

engine::ObjRef<ArenaSceneManager> ArenaSceneManager::Instance;

void ArenaSceneManager::Awake() {
    if (Instance) {
        engine::Log::Warning("ArenaSceneManager already initialized");
        return;
    }
    Instance = this;
}
