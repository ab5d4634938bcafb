#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/ModalBase.h"

// The modal shown while the game-server connection is lost. Opening it resets the connection and
// the game; while it stays open it rebuilds the SDK every 15 s until the server gateway is ready.
class ReconnectingModal : public engine::Cloneable<ReconnectingModal, ModalBase> {
public:
    // Designer data.
    engine::ObjRef<engine::RectTransform> Cog;
    float RotationSpeed = 0.0f;  // degrees per second
    engine::ObjRef<engine::RectTransform> RectToResizeForSafeArea;

    static constexpr float reconnectionTimer = 15.0f;
    float attemptReconnectIn = reconnectionTimer;

    // The live reconnecting modal; absent once it has been destroyed.
    static inline engine::ObjRef<ReconnectingModal> Instance;

    // The connection works again: an open reconnecting modal closes itself on its next frame.
    // Only raises a flag, so connection handlers may call it.
    static void Reconnected() { bShouldClose = true; }

    // Set by Reconnected; a modal that opens clears it first.
    static inline bool bShouldClose = false;

    // Takes over as the one reconnecting modal and starts the connection and game reset; a second
    // modal destroys itself instead.
    void Init();
    // Closes at once, without animation, and lowers the manager's request flag.
    void OnClose() override;

    static void ResetForTests() {
        bShouldClose = false;
        Instance = nullptr;
    }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
