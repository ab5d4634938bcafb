#pragma once

#include "engine/core/Object.h"
#include "game/presentation/ModalManager.h"

// A tap target on a modal's background: a tap closes the top open modal.
class TapToCloseModal : public engine::Cloneable<TapToCloseModal> {
public:
    void CloseModal() {
        if (ModalManager::Instance) ModalManager::Instance->CloseLastModal(false);
    }
};
