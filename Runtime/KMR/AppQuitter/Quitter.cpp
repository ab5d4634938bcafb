/*
 * Quits through a replaceable strategy: QuitUtil makes one shared Quitter on first use, which
 * forwards to the strategy it was given or, without one, to the Android one.
 */
#include "Runtime/KMR/AppQuitter/Quitter.h"

#include "engine/loop/Engine.h"
#include "platform/java/JavaObject.h"

namespace KMR::AppQuitter {

void Quitter::AndroidMoveTaskToBackQuitter::Quit() {
    const platform::java::JavaClass player(PlayerClass);
    const auto activity = player.GetStatic<platform::java::JavaObject>("currentActivity");
    // The true argument allows the move even if the activity is not its task's root.
    activity.Call<bool>("moveTaskToBack", true);
}

void Quitter::EngineAppQuitter::Quit() { engine::Engine::Quit(); }

void Quitter::Quit() {
    if (!appQuitter) appQuitter = std::make_unique<AndroidMoveTaskToBackQuitter>();
    appQuitter->Quit();
}

void QuitUtil::Quit() {
    if (!quitter) quitter = std::make_unique<Quitter>();
    quitter->Quit();
}

}  // namespace KMR::AppQuitter
