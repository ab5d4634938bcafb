#pragma once

#include "engine/core/Object.h"

// Shows, queues and closes the game's modals.
class ModalManager : public engine::Cloneable<ModalManager> {
public:
    // The first manager created; absent once its object has been destroyed.
    static engine::ObjRef<ModalManager> Instance;

protected:
    void Awake() override;
};
