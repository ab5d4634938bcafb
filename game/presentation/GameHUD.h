#pragma once

#include "engine/core/Object.h"

// The HUD of the standard missions.
class GameHUD : public engine::Cloneable<GameHUD> {
public:
    // The HUD of the running mission; absent once its scene has gone.
    static engine::ObjRef<GameHUD> Instance;

    // The bottom edge of the upper HUD and of the objective banner; the camera keeps the play
    // area below them.
    engine::ObjRef<engine::Object> UpperHUDBottomTransform;
    engine::ObjRef<engine::Object> ObjTextBottomTransform;

    // Registers the HUD; a second live one warns and changes nothing.
    void Init();

    static void ResetForTests() { Instance = nullptr; }
};
