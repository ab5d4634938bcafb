/*
 * Points the game's SDK start-up at a local account backend and later takes down whatever that
 * start-up built. The first function only installs an initializer; the SDK is built when that
 * initializer runs. The second closes the live SDK while its connection still exists, then resets
 * the game's static holders.
 */
#include "tests/e2e/GameBoot.h"

#include <memory>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/OrvanePlatform.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "apps/game/LocalAccountsFactory.h"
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

namespace game_boot {

void UseLocalAccounts(const platform::backend::LocalHttpBackend& accounts) {
    auto factory = std::make_shared<LocalAccountsFactory>(accounts.BaseUrl());
    // The closure holds its own share of the factory, so the factory outlives this call. The base
    // address is read once, here, before the initializer runs.
    Server::gameInitializer =
        std::make_shared<GameInitializer>([factory](Orvane::Platform::OrvanePlatformBuilder& builder) {
            builder.WithServiceFactory(factory);
            return builder.Build();
        });
}

void ShutDown() {
    if (auto facade = Orvane::Platform::OrvanePlatform::SharedInstance()) {
        if (auto connection = facade->MetagameConnection()) connection->Disconnect(false);
        sdk_road::Settle();
        Server::ResetForTests();
        facade->Dispose();
    }
    DrainWebRequests();
    // Repeated because the reset above is reached only when an SDK instance exists.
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
