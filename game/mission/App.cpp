#include "game/mission/App.h"

#include "engine/log/Log.h"

engine::ObjRef<App> App::Instance;

void App::BootGame() {
    if (Instance) {
        engine::Log::Error("There is already an instance of App loaded.");
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}
