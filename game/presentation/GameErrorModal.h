#pragma once

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

// The modal that reports a game error and offers a restart.
class GameErrorModal : public engine::Cloneable<GameErrorModal, ModalBase> {
public:
    // The live game-error modal; absent once it has been destroyed.
    static inline engine::ObjRef<GameErrorModal> Instance;
};
