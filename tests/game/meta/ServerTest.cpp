/*
 * Runs `Server` through initialization and shutdown against a fake platform whose connection is
 * the fixture's fake server. The set-up object is placed in `Server::gameInitializer` beforehand,
 * so `Initialize` uses it and the fake can count connects and record disconnects.
 */
#include "game/meta/Server.h"

#include <gtest/gtest.h>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "Runtime/Services/Quelmo/StaticQuelmoBinding.h"
#include "tests/support/FakeOrvanePlatform.h"
#include "tests/support/GameServerFixture.h"

namespace {

class ServerTest : public GameServerFixture {
protected:
    // The set-up object the holder would make, over a stand-in SDK whose connection is the
    // fixture's fake one.
    void SetUp() override {
        GameServerFixture::SetUp();
        Orvane::Platform::DeploymentConfig::SetForTests(
            *Orvane::Platform::DeploymentConfig::Parse(R"({"platform.project_id":"test-project"})"));
        auto platform = std::make_shared<FakeOrvanePlatform>();
        platform->connection = this->server;
        // The factory ignores the builder it is given and returns the same fake platform each
        // time, which is why both initializations reach one connection.
        Server::gameInitializer =
            std::make_shared<GameInitializer>([platform](Orvane::Platform::OrvanePlatformBuilder&) { return platform; });
    }
    // The statics are cleared and the log level put back before the base fixture goes, so that
    // later tests do not inherit them.
    void TearDown() override {
        Server::ResetForTests();
        GameInitializer::ResetForTests();
        Orvane::Platform::DeploymentConfig::ResetForTests();
        Quelmo::StaticQuelmoBinding::SetLogLevel(previousLevel);
        GameServerFixture::TearDown();
    }
    // Read when the fixture is constructed, before a test can change the process-wide level.
    Quelmo::QuelmoLogLevel previousLevel = Quelmo::StaticQuelmoBinding::LogLevel();
};

TEST_F(ServerTest, InitializeSilencesTheNativeLogAndConnectsOnce) {
    // Starts from a different level, so finding `Disable` afterwards shows that `Initialize` set
    // it.
    Quelmo::StaticQuelmoBinding::SetLogLevel(Quelmo::QuelmoLogLevel::Debug);
    Server server;
    server.Initialize();
    EXPECT_EQ(Quelmo::StaticQuelmoBinding::LogLevel(), Quelmo::QuelmoLogLevel::Disable);
    EXPECT_EQ(static_cast<int>(Quelmo::StaticQuelmoBinding::LogLevel()), 4);
    EXPECT_EQ(this->server->connects, 1);
    const auto initializer = Server::gameInitializer;
    EXPECT_EQ(App::GameServerConnection(), this->server);
    ASSERT_NE(initializer, nullptr);

    // A later initialization reuses the set-up object and connects again.
    server.Initialize();
    EXPECT_EQ(Server::gameInitializer, initializer);
    EXPECT_EQ(this->server->connects, 2);
}

TEST_F(ServerTest, TheApplicationsEndDisconnectsTwiceNeverForcefully) {
    Server server;
    server.Initialize();
    server.ManualDisconnect();
    server.OnDestroy();
    // One entry per disconnect, in order: the first from `ManualDisconnect`, the second from
    // `OnDestroy`. Both are false, meaning not forced.
    EXPECT_EQ(this->server->disconnects, (std::vector<bool>{false, false}));
}

}  // namespace
