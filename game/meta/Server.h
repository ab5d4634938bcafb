#pragma once

#include <functional>
#include <memory>

class GameInitializer;
namespace Orvane::Platform {
class IOrvanePlatform;
class OrvanePlatformBuilder;
}  // namespace Orvane::Platform

// The gateway's holder, created once by the application object at boot: sets the platform up
// once per process, opens the game-server connection and closes it at the end.
class Server {
public:
    // Silences the native client's log, creates the platform set-up object on first use and
    // starts connecting without waiting for the outcome.
    void Initialize();
    // Has the set-up object send its start event.
    void StartGame();
    // Has the set-up object disconnect and release the connection.
    void Stop();
    // A normal (not forceful) disconnect.
    void ManualDisconnect();
    // Builds the platform SDK again on the same set-up object.
    void SetupOrvanePlatform();
    // The destruction hook.
    void OnDestroy() { Stop(); }

    static std::shared_ptr<GameInitializer> gameInitializer;
    // The last step of the platform build of the set-up object `Initialize` creates; empty: the
    // SDK builder's own. The headless game points the SDK at its local servers through it.
    static inline std::function<std::shared_ptr<Orvane::Platform::IOrvanePlatform>(Orvane::Platform::OrvanePlatformBuilder&)>
        platformBuild;

    static void ResetForTests();
};
