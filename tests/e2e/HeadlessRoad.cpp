/*
 * Brings the whole game up against local servers for one test and takes it down again. SetUp
 * clears the static state, loads the deployment config and the server seed, and saves the
 * environment. Boot then consumes the seed, redirects the environment to the running server and
 * starts the game, and TearDown undoes this in reverse.
 */
#include "tests/e2e/HeadlessRoad.h"

#include <string>
#include <utility>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "apps/game/HeadlessRun.h"
#include "game/meta/AdsWrapper.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/Server.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ReconnectingModal.h"
#include "platform/ads/AdsSdk.h"
#include "tests/e2e/SdkRoad.h"
#include "tests/support/PumpUntil.h"

void HeadlessRoadTest::SetUp() {
    EngineFixture::SetUp();
    ResetWorld();
    auto config = Orvane::Platform::DeploymentConfig::Load(SourcePath("config/deploy.json"));
    ASSERT_TRUE(config.has_value());
    Orvane::Platform::DeploymentConfig::SetForTests(*config);
    std::string error;
    seed = DevServers::Load(SourcePath("content/devserver"), error);
    ASSERT_TRUE(seed) << error;
    savedEnvironment = ::Core::Defines::CurrentEnvironmentData();
}

void HeadlessRoadTest::TearDown() {
    // A Boot that stopped at a failed assertion never set the flag, so there is no game to shut
    // down.
    if (booted) HeadlessRun::Shutdown();
    servers.Stop();
    DrainWebRequests();
    ::Core::Defines::CurrentEnvironmentData() = savedEnvironment;
    ResetWorld();
    EngineFixture::TearDown();
}

void HeadlessRoadTest::ResetWorld() {
    Server::ResetForTests();
    GameInitializer::ResetForTests();
    App::ResetForTests();
    ServerWrapper::ResetForTests();
    SessionData::ResetForTests();
    PlayerLocks::ResetForTests();
    ModalManager::ResetForTests();
    ReconnectingModal::ResetForTests();
    AdsWrapper::ResetForTests();
    platform::ads::AdsSdk::ResetForTests();
    sdk_road::ResetState();
}

void HeadlessRoadTest::Boot() {
    std::string error;
    // The seed is moved out here, so changes to it must come before Boot, and Boot runs once per
    // test. A failed assertion only leaves Boot; callers check HasFatalFailure.
    ASSERT_TRUE(servers.Start(std::move(*seed), error)) << error;
    ASSERT_TRUE(servers.TrustAccounts());
    ::Core::Defines::CurrentEnvironmentData().MetagameUrl = servers.GameServer().Host();
    ::Core::Defines::CurrentEnvironmentData().MetagamePort = servers.GameServer().Port();
    ASSERT_TRUE(content.Load(error)) << error;
    HeadlessRun::Boot(servers, content);
    booted = true;
}
