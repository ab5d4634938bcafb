#pragma once

#include "engine/core/ObjRef.h"
#include "game/presentation/HUDBase.h"

// The HUD of an arena fight.
class ArenaHUD : public engine::Cloneable<ArenaHUD, HUDBase> {
public:
    // The HUD of the running fight; absent once its scene has gone.
    static engine::ObjRef<ArenaHUD> Instance;

    bool IntroFinished = false;  // the countdown before the fight has played

    // Registers the HUD; a second live one warns and changes nothing.
    void Init() override;

    void SetTeamData() {}

    static void ResetForTests() { Instance = nullptr; }
};
