#pragma once

#include "engine/core/Object.h"

// The base of every main-menu screen, shown and hidden through the menu stack.
class MenuBase : public engine::Cloneable<MenuBase> {
public:
    virtual void Open() { gameObject()->SetActive(true); }
    // The screen is the top of the stack again.
    virtual void ReOpen() { gameObject()->SetActive(true); }
    // Another screen was pushed over it.
    virtual void Hide() { gameObject()->SetActive(false); }
    // The screen was popped.
    virtual void Close() { gameObject()->SetActive(false); }
};
