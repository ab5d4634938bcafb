#pragma once

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/presentation/ModalBase.h"

// The joystick hint at the start of the first missions; the first touch closes it.
class VirtualControllerTutorialModal : public engine::Cloneable<VirtualControllerTutorialModal, ModalBase> {
public:
    void OnClose() override { CloseAndDestroyInstantly(); }

protected:
    void Update() override {
        if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)) OnClose();
    }
};
