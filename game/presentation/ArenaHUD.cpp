#include "game/presentation/ArenaHUD.h"

#include "engine/log/Log.h"

engine::ObjRef<ArenaHUD> ArenaHUD::Instance;

void ArenaHUD::Init() {
    if (Instance) {
        engine::Log::Warning("ArenaHUD has already been initialized!");
        return;
    }
    Instance = this;
    IntroFinished = false;
}
