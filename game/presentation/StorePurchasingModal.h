#pragma once

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

// Covers the screen while a store purchase is in progress.
class StorePurchasingModal : public engine::Cloneable<StorePurchasingModal, ModalBase> {
public:
    // Closes at once, without animation: the purchase has ended.
    void OnClose() override { CloseAndDestroyInstantly(); }
};
