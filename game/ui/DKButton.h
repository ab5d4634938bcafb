#pragma once

#include "engine/core/Object.h"

// The game's own touch button of the menus and modals.
class DKButton : public engine::Cloneable<DKButton> {
public:
    // Whether the button takes touches.
    bool Interactable = true;
};
