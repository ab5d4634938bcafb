#pragma once

namespace platform::backend {
class LocalHttpBackend;
}

// The game's own boot on the whole road: the gateway holder builds the real SDK, its accounts
// served by the local account backend, and the end of it again. Built in GameBoot.cpp.
namespace game_boot {

// Makes the gateway holder's initializer build the SDK with the account manager on `accounts`.
void UseLocalAccounts(const platform::backend::LocalHttpBackend& accounts);

// Disconnects and disposes the SDK the game built, waits out its web requests and puts the
// game's start-up holders back to a fresh process.
void ShutDown();

}  // namespace game_boot
