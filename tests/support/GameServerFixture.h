#pragma once

#include <memory>

#include "engine/loop/Clock.h"
#include "game/meta/AdsWrapper.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/Server.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/presentation/ReconnectingModal.h"
#include "platform/ads/AdsSdk.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeMetagameConnection.h"

// A clean engine and clean game-server state for each test: the gateway, the session blackboard,
// the unlock flags and the application's state at their process-start values, the locale "en", with a fake
// game-server connection installed and the login completed (ServerReady).
class GameServerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetGameState();
        engine::Clock::SetLocaleSourceForTests([] { return std::string("en"); });
        server = std::make_shared<FakeMetagameConnection>();
        App::SetGameServerConnection(server);
        ServerWrapper::ServerReady = true;
    }
    void TearDown() override {
        ResetGameState();
        Server::ResetForTests();
        AdsWrapper::ResetForTests();
        platform::ads::AdsSdk::ResetForTests();
        server.reset();
        engine::Clock::SetLocaleSourceForTests({});
        EngineFixture::TearDown();
    }

    static void ResetGameState() {
        ServerWrapper::ResetForTests();
        SessionData::ResetForTests();
        PlayerLocks::ResetForTests();
        App::ResetForTests();
        ReconnectingModal::ResetForTests();
    }

    std::shared_ptr<FakeMetagameConnection> server;
};
