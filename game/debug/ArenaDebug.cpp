/*
 * Drives the arena routes of the game server from debug buttons that share one State. A fetched
 * opponent list fills the state, a selection stores an index into that list, and starting or
 * ending a combat looks the opponent up again through the index. The combat id arrives with the
 * start reply and is sent back when the combat ends, so ending a combat relies on an earlier start
 * reply.
 */
#include "game/debug/ArenaDebug.h"

#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "game/debug/LoggedServerCall.h"
#include "game/debug/OnScreenDebug.h"

namespace {

using State = ArenaDebug::State;
using Weak = std::weak_ptr<State>;

// The same error text for every arena call.
constexpr const char* ErrorPrefix = "GetMatches Error: ";

// Opponent `index` of the list last received; null (after logging) when there is none.
const protos::ProtoArenaOpponent* Opponent(const State& state, int32_t index) {
    // A missing list is ruled out first, since size() may be read only when there is one. With two
    // opponents held, indices 0 and 1 pass and 2 is refused.
    if (!state.opponentSet || index < 0 || static_cast<size_t>(index) >= state.opponentSet->size()) {
        engine::Log::Error("Invalid index");
        return nullptr;
    }
    // Points into the held list, so it is valid only until that list is replaced or cleared; the
    // callers copy what they need into their request at once.
    return &(*state.opponentSet)[static_cast<size_t>(index)];
}

// The index -1 fails the range check in Opponent, so no combat can be started or ended until a new
// selection is made.
void ClearLocalData(State& state) {
    state.opponentSet.reset();
    state.currentSelectedOpponent = -1;
}

// A reply without opponents keeps the list held before.
void GetMatches(const Weak& weak) {
    LoggedServerCall<protos::ProtoGetArenaMatchesResponse>(
        "arena", "getMatches", protos::ProtoGetArenaMatchesRequest(), "GetMatches Response: ", ErrorPrefix,
        [weak](const protos::ProtoGetArenaMatchesResponse& reply) {
            const auto state = weak.lock();
            if (state && reply.opponents_size() > 0)
                state->opponentSet.emplace(reply.opponents().begin(), reply.opponents().end());
        });
}

void SelectOpponent(State& state, int32_t index) {
    const auto* opponent = Opponent(state, index);
    if (!opponent) return;
    // Stored before the server answers and not undone by its reply. A refused index has already
    // returned above, leaving the earlier selection in place.
    state.currentSelectedOpponent = index;
    protos::ProtoSelectArenaOpponentRequest request;
    request.set_select(true);
    request.set_opponent_id(opponent->player().id());
    request.set_opponent_rank(opponent->rank());
    LoggedServerCall<protos::ProtoSelectArenaOpponentResponse>("arena", "selectOpponent", request,
                                                               "SelectOpponent Response: ", ErrorPrefix);
}

void StartCombat(const std::shared_ptr<State>& state) {
    const auto* opponent = Opponent(*state, state->currentSelectedOpponent);
    if (!opponent) return;
    protos::ProtoStartArenaCombatRequest request;
    request.set_opponent_id(opponent->player().id());
    request.set_opponent_rank(opponent->rank());
    const Weak weak = state;
    LoggedServerCall<protos::ProtoStartArenaCombatResponse>(
        "arena", "startCombat", request, "StartCombat Response: ", ErrorPrefix,
        [weak](const protos::ProtoStartArenaCombatResponse& reply) {
            // EndCombat sends this id; until this reply has come, the state still holds the value
            // from before.
            if (const auto held = weak.lock()) held->currentCombatId = reply.combat_id();
        });
}

void EndCombat(const State& state, bool won) {
    const auto* opponent = Opponent(state, state.currentSelectedOpponent);
    if (!opponent) return;
    protos::ProtoEndArenaCombatRequest request;
    request.set_opponent_id(opponent->player().id());
    request.set_combat_id(state.currentCombatId);
    request.set_combat_result(won);
    LoggedServerCall<protos::ProtoEndArenaCombatResponse>("arena", "endCombat", request, "EndCombat Response: ",
                                                          ErrorPrefix);
}

}  // namespace

ArenaDebug::ArenaDebug() {
    const Weak weak = state;
    // A button of a panel that is gone does nothing.
    const auto button = [&weak](const std::string& name, std::function<void(const std::shared_ptr<State>&)> action) {
        OnScreenDebug::NewButton("Arena", name, [weak, action = std::move(action)] {
            if (const auto held = weak.lock()) action(held);
        }, false);
    };
    button("Clear Local Data", [](const std::shared_ptr<State>& s) { ClearLocalData(*s); });
    button("Get Matches", [](const std::shared_ptr<State>& s) { GetMatches(s); });
    // The labels count from 1 and the list from 0: "Select Opponent 3" asks for index 2, which
    // logs an error when only two opponents are held.
    for (int32_t n = 1; n <= 3; ++n)
        button("Select Opponent " + std::to_string(n), [n](const std::shared_ptr<State>& s) { SelectOpponent(*s, n - 1); });
    button("Start Combat", StartCombat);
    button("Win Combat", [](const std::shared_ptr<State>& s) { EndCombat(*s, true); });
    button("Lose Combat", [](const std::shared_ptr<State>& s) { EndCombat(*s, false); });
}
