#include "game/mission/DefenseSceneManager.h"

#include "engine/log/Log.h"

engine::ObjRef<DefenseSceneManager> DefenseSceneManager::Instance;

void DefenseSceneManager::Awake() {
    if (Instance) {
        engine::Log::Warning("DefenseSceneManager already initialized");
        return;
    }
    Instance = this;
}
