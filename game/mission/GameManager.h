#pragma once

#include <cstdint>

#include "engine/core/Object.h"

// The mission scene root: the running game mode and whether the mission has reported its end.
class GameManager : public engine::Cloneable<GameManager> {
public:
    enum class GameMode : int32_t { None = 0, Game = 1, Arena = 2, Runner = 3, Defense = 4 };

    // Registered at creation; absent once the mission scene has gone.
    static engine::ObjRef<GameManager> Instance;
    // Set by each mode's scene manager when it starts.
    static GameMode Mode;

    // A win or a loss was reported.
    bool MissionEnded = false;

    static void ResetForTests();

protected:
    void Awake() override;
};
