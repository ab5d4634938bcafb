#pragma once

// The platform set-up object: builds the platform SDK and holds the game's connection handlers.
// Created once per process by the gateway holder.
class GameInitializer {
public:
    GameInitializer();

    // Builds the platform SDK again.
    void SetupOrvanePlatform();
    // Sends the start event.
    void StartGame();
    // Disconnects the game-server connection (not forceful) and releases it.
    void StopGame();
};
