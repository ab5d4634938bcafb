#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protobuf/arena.pb.h"

// A developer panel of the debug menu, group "Arena": fetches arena matches, picks one of the
// first three opponents, and starts and ends a combat against it, logging every reply. Its
// buttons stay with the menu; once the panel is gone they do nothing.
class ArenaDebug {
public:
    struct State {
        std::optional<std::vector<protos::ProtoArenaOpponent>> opponentSet;
        int32_t currentSelectedOpponent = 0;
        std::string currentCombatId;
    };

    // Registers the buttons with the debug menu.
    ArenaDebug();

    const State& Held() const { return *state; }

private:
    // Shared with the buttons and the pending replies, which hold it weakly.
    std::shared_ptr<State> state = std::make_shared<State>();
};
