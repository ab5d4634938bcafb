#pragma once

#include "engine/core/Object.h"

// The back and home buttons on the bar of every screen; it keeps no state and acts on the live
// menu manager.
class NavigationHUD : public engine::Cloneable<NavigationHUD> {
public:
    // One screen back.
    void Back();
    // Straight home, closing every open screen.
    void Home();
};
