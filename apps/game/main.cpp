// The headless game: boots the engine, runs a few frames and exits.
#include <cstdio>

#include "Runtime/Core/OrvanePlatform.h"
#include "engine/async/MainThread.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "game/mission/App.h"

int main() {
    // Before any game code: no platform facade survives from an earlier load.
    Orvane::Platform::OrvanePlatform::ResetOnApplicationLoad();
    engine::MainThread::BindToCurrentThread();
    engine::Time::targetFrameRate = 60;
    engine::Object::Create("App")->AddComponent<App>();

    constexpr int kFrames = 3;
    const float dt = 1.0f / static_cast<float>(engine::Time::targetFrameRate);
    for (int i = 0; i < kFrames && !engine::Engine::QuitRequested(); ++i) engine::Engine::Tick(dt);
    engine::Engine::Quit();
    engine::Engine::Shutdown();

    std::printf("game: engine booted, ran %d frames, exiting\n", engine::Time::frameCount);
    return 0;
}
