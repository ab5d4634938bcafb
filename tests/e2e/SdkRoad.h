#pragma once

#include <string>

namespace platform::backend {
class LocalHttpBackend;
}
namespace platform::quelmo {
class LoopbackGameServer;
}

// What the whole-road tests of the SDK share: the account backend on this machine, the loopback
// game server's start-up route and a process that has never built the SDK or opened a connection.
// Built in SdkRoad.cpp.
namespace sdk_road {

// The account backend's answer for account `id`.
std::string AccountReply(const std::string& id);

// Starts `accounts` so that a first start creates the account and a later one authenticates the
// stored account, and points the SDK's authentication host at it.
void ServeAccounts(platform::backend::LocalHttpBackend& accounts);

// The start-up route answers with the client version it was sent, major * 100 + minor, in
// player_unlocks, so a test can tell the request went through the game's gateway.
void ServeStartupData(platform::quelmo::LoopbackGameServer& server);

// The SDK's process state and the native game-server library back to their start.
void ResetState();

// Runs `frames` frames, letting the library thread finish its work before each.
void Settle(int frames = 5);

}  // namespace sdk_road
