#pragma once

#include <functional>
#include <utility>

#include "game/ui/MenuBase.h"

// The squad picked for the selected mission before it starts.
class SquadSelectUI : public engine::Cloneable<SquadSelectUI, MenuBase> {
public:
    // `startGame` runs when the player starts the mission from this screen.
    void Initialize(std::function<void()> startGame) { StartGameCallback = std::move(startGame); }

    std::function<void()> StartGameCallback;
};
