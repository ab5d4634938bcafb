#include "game/mission/RunnerSceneManager.h"

#include "engine/log/Log.h"

engine::ObjRef<RunnerSceneManager> RunnerSceneManager::Instance;

void RunnerSceneManager::Awake() {
    if (Instance) {
        engine::Log::Warning("RunnerSceneManager already initialized");
        return;
    }
    Instance = this;
}
