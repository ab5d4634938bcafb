#pragma once

#include "engine/core/Object.h"

// The HUD of an arena fight.
class ArenaHUD : public engine::Cloneable<ArenaHUD> {
public:
    // The HUD of the running fight; absent once its scene has gone.
    static engine::ObjRef<ArenaHUD> Instance;

    bool IntroFinished = false;  // the countdown before the fight has played

    // Registers the HUD; a second live one warns and changes nothing.
    void Init();

    static void ResetForTests() { Instance = nullptr; }
};
