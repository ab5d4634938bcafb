#include "game/presentation/GameHUD.h"

#include "engine/log/Log.h"

engine::ObjRef<GameHUD> GameHUD::Instance;

void GameHUD::Init() {
    if (Instance) {
        engine::Log::Warning("GameHUD has already been initialized!");
        return;
    }
    Instance = this;
}
