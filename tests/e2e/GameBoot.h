#pragma once

#include <memory>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/OrvanePlatform.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "game/meta/AdsWrapper.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/Server.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "platform/ads/AdsSdk.h"
#include "platform/backend/LocalHttpBackend.h"
#include "tests/e2e/SdkRoad.h"
#include "tests/support/PumpUntil.h"

// The game's own boot on the whole road: the gateway holder builds the real SDK, its accounts
// served by the local account backend, and the end of it again.
namespace game_boot {

// Makes the gateway holder's initializer build the SDK with the account manager on `accounts`.
inline void UseLocalAccounts(const platform::backend::LocalHttpBackend& accounts) {
    auto factory = std::make_shared<sdk_road::LocalAccountsFactory>(accounts.BaseUrl());
    Server::gameInitializer =
        std::make_shared<GameInitializer>([factory](Orvane::Platform::OrvanePlatformBuilder& builder) {
            builder.WithServiceFactory(factory);
            return builder.Build();
        });
}

// Disconnects and disposes the SDK the game built, waits out its web requests and puts the
// game's start-up holders back to a fresh process.
inline void ShutDown() {
    if (auto facade = Orvane::Platform::OrvanePlatform::SharedInstance()) {
        if (auto connection = facade->MetagameConnection()) connection->Disconnect(false);
        sdk_road::Settle();
        Server::ResetForTests();
        facade->Dispose();
    }
    DrainWebRequests();
    Server::ResetForTests();
    GameInitializer::ResetForTests();
    App::ResetForTests();
    ServerWrapper::ResetForTests();
    SessionData::ResetForTests();
    PlayerLocks::ResetForTests();
    Orvane::Platform::DeploymentConfig::ResetForTests();
    AdsWrapper::ResetForTests();
    platform::ads::AdsSdk::ResetForTests();
}

}  // namespace game_boot
