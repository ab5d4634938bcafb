#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"

// The game's own touch button of the menus and modals.
class DKButton : public engine::Cloneable<DKButton> {
public:
    // Whether the button takes touches.
    bool Interactable = true;
    // Marked as the button autoplay is about to press.
    bool IsAutoPlayButton = false;

    void SetAutoPlayButton() { IsAutoPlayButton = true; }
    // A press made by code: the button plays it and then calls `onComplete`. Headless, the press
    // has nothing to show, so the completion runs at once.
    void FakePress(const std::function<void()>& onComplete) {
        if (onComplete) onComplete();
    }
};
