#pragma once

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

// The modal shown while the game-server connection is lost.
class ReconnectingModal : public engine::Cloneable<ReconnectingModal, ModalBase> {
public:
    // The live reconnecting modal; absent once it has been destroyed.
    static inline engine::ObjRef<ReconnectingModal> Instance;

    // The connection works again: an open reconnecting modal closes itself on its next frame.
    static void Reconnected() { bShouldClose = true; }

    // Set by Reconnected; a modal that opens clears it first.
    static inline bool bShouldClose = false;

    static void ResetForTests() {
        bShouldClose = false;
        Instance = nullptr;
    }
};
