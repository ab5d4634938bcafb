#include "game/presentation/ArenaHUD.h"

#include "engine/log/Log.h"
#include "game/mission/GameManager.h"

engine::ObjRef<ArenaHUD> ArenaHUD::Instance;

void ArenaHUD::Init() {
    if (Instance) {
        engine::Log::Warning("ArenaHUD has already been initialized!");
        return;
    }
    Instance = this;
    GameManager::HUDBaseInstance = this;
    IntroFinished = false;
}
