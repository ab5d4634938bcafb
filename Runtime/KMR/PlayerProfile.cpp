/*
 * Keeps one player id and its change event in a shared state made on first use. The relay passes
 * the id's own Changed on to the outer event, so listeners can subscribe before the id object
 * exists.
 */
#include "Runtime/KMR/PlayerProfile.h"

#include <memory>

#include "engine/io/Prefs.h"

namespace KMR {
namespace {

struct ProfileState {
    std::unique_ptr<PlayerProfile::PlayerInfo> playerId;
    engine::Subscription relay;
    engine::Event<> playerIdChanged;
};

ProfileState& State() {
    static ProfileState state;
    return state;
}

}  // namespace

const std::string& PlayerProfile::PlayerInfo::Info() {
    if (currentInfo.empty()) currentInfo = engine::Prefs::GetString(Key, "");
    return currentInfo;
}

void PlayerProfile::PlayerInfo::SetInfo(const std::string& value) {
    // The comparison is with the cache, not the preferences: setting the stored value before
    // anything was read still writes it and raises Changed.
    if (value.empty() || value == currentInfo) return;
    currentInfo = value;
    engine::Prefs::SetString(Key, value);
    engine::Prefs::Save();
    Changed.Raise();
}

PlayerProfile::PlayerInfo& PlayerProfile::playerId() {
    ProfileState& state = State();
    if (!state.playerId) {
        state.playerId = std::make_unique<PlayerInfo>("KMR.Core.PlayerProfile.PlayerId");
        state.relay = state.playerId->Changed.Subscribe([] { State().playerIdChanged.Raise(); });
    }
    return *state.playerId;
}

engine::Event<>& PlayerProfile::PlayerIdChanged() { return State().playerIdChanged; }

void PlayerProfile::ResetForTests() {
    ProfileState& state = State();
    // The relay is dropped while the event it listens to still exists.
    state.relay.Unsubscribe();
    state.playerId.reset();
    state.playerIdChanged.Clear();
}

}  // namespace KMR
