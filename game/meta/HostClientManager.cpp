/*
 * Registers the first manager to awaken; a later one only logs a warning.
 */
#include "game/meta/HostClientManager.h"

#include "engine/log/Log.h"

engine::ObjRef<HostClientManager> HostClientManager::Instance;

void HostClientManager::Awake() {
    if (Instance) {
        engine::Log::Warning("HostClientManager has already been initialized!");
        return;
    }
    Instance = this;
}
