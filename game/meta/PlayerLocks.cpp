/*
 * Tests and sets feature bits in one shared set; unlocking changes it locally first, then sends
 * the whole set, and a refused store resets the game.
 */
#include "game/meta/PlayerLocks.h"

#include "engine/log/Log.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"

bool PlayerLocks::AreUnlocked(Locks feature) {
    // With only Mission (2) set, asking for Mission and Tasks gives bits 18: 2 & 18 is 2, so
    // neither AreUnlocked nor AreLocked is true.
    const auto bits = static_cast<std::int32_t>(feature);
    return (unlockedFeatures & bits) == bits;
}

bool PlayerLocks::AreLocked(Locks features) {
    return (unlockedFeatures & static_cast<std::int32_t>(features)) == 0;
}

void PlayerLocks::Unlock(Locks feature) {
    unlockedFeatures |= static_cast<std::int32_t>(feature);
    protos::ProtoGeneric request;
    request.set_int32_val(unlockedFeatures);
    ServerWrapper::ServerCall<protos::ProtoGeneric>("playerUnlocks", "setPlayerUnlocks", request, UnlocksSetCallback,
                                                    ServerWrapper::GenericRestartFailure);
}

void PlayerLocks::UnlocksSetCallback(const protos::ProtoGeneric& response) {
    if (response.bool_val()) return;
    engine::Log::Error("Failed to save unlocks: {0}", response.string_val());
    App::ResetGame(true);
}
