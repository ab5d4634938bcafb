/*
 * Forwards start, stop and platform set-up to one process-wide GameInitializer, and goes to App's
 * connection for connecting and disconnecting. Until Initialize has created that object, the
 * forwarding calls do nothing.
 */
#include "game/meta/Server.h"

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Services/Quelmo/StaticQuelmoBinding.h"
#include "game/mission/App.h"

std::shared_ptr<GameInitializer> Server::gameInitializer;

void Server::Initialize() {
    Quelmo::StaticQuelmoBinding::SetLogLevel(Quelmo::QuelmoLogLevel::Disable);
    // A repeated call keeps the existing object, so a platformBuild assigned later is not passed
    // to it.
    if (!gameInitializer) gameInitializer = std::make_shared<GameInitializer>(platformBuild);
    if (auto connection = App::GameServerConnection()) connection->Connect().Forget();
}

void Server::StartGame() {
    if (gameInitializer) gameInitializer->StartGame();
}

void Server::Stop() {
    if (gameInitializer) gameInitializer->StopGame();
}

void Server::ManualDisconnect() {
    if (auto connection = App::GameServerConnection()) connection->Disconnect(false);
}

void Server::SetupOrvanePlatform() {
    if (gameInitializer) gameInitializer->SetupOrvanePlatform();
}

void Server::ResetForTests() {
    gameInitializer.reset();
    platformBuild = nullptr;
}
