#pragma once

#include <cstdint>

#include "engine/core/Object.h"

// The base of the mission HUDs: the mission's set-up, the modals and the coin pickups drive the
// scene's HUD through these operations, whatever the mode.
class HUDBase : public engine::Component {
public:
    // Where the HUD's canvases sort against the open modals.
    enum class HudCanvasLocation : int32_t { Game = 0, Pause = 1, Win = 2, Lose = 3 };

    // Sets the HUD up when the mission starts.
    virtual void Init() = 0;
    // Runs after the mode's scene manager has been initialised.
    virtual void PostSceneInit() {}
    virtual void SetHUDCanvasSortOrder(HudCanvasLocation location) { (void)location; }
    // Runs when the last modal has closed.
    virtual void UpdateAfterModal() {}
    virtual void IncreaseCoinCount(int32_t coins) { (void)coins; }
};
