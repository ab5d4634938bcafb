#pragma once

// The modal shown while the game-server connection is lost.
class ReconnectingModal {
public:
    // The connection works again: an open reconnecting modal closes itself on its next frame.
    static void Reconnected() { bShouldClose = true; }

    // Set by Reconnected; a modal that opens clears it first.
    static inline bool bShouldClose = false;

    static void ResetForTests() { bShouldClose = false; }
};
