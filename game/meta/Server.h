#pragma once

#include <memory>

class GameInitializer;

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

    static void ResetForTests();
};
