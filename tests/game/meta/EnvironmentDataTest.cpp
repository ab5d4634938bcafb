/*
 * Checks that each environment preset joins a host from the deployment configuration with a fixed
 * stack name and port 3250, and that the game itself runs on the production preset. The fixture
 * replaces the configuration with four known hosts, while the last test reads the shipped file to
 * make sure the same keys are filled there.
 */
#include "game/meta/EnvironmentData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>


#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "tests/support/TestDeployment.h"

namespace {

using Core::Environment::EnvironmentData;
using Orvane::Platform::DeploymentConfig;

class EnvironmentDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeploymentConfig config;
        config.Set("game_server_presets", {{"local_host", "127.0.0.1"},
                                           {"dev_host", "dev.test"},
                                           {"stag_host", "stag.test"},
                                           {"prod_host", "prod.test"}});
        DeploymentConfig::SetForTests(config);
    }
    // The replacement is shared static state and would otherwise reach tests that run later.
    void TearDown() override { DeploymentConfig::ResetForTests(); }
};

TEST_F(EnvironmentDataTest, PresetsPairEachHostWithItsStackOnTheConnectorPort) {
    const struct {
        EnvironmentData data;
        const char* host;
        const char* stack;
    } presets[] = {{EnvironmentData::Local(), "127.0.0.1", "devstack"},
                   {EnvironmentData::Dev(), "dev.test", "dev-green-stack"},
                   {EnvironmentData::Stag(), "stag.test", "stag-stack"},
                   {EnvironmentData::Prod(), "prod.test", "green-stack"}};
    for (const auto& p : presets) {
        EXPECT_EQ(p.data.MetagameUrl, p.host);
        EXPECT_EQ(p.data.MetagamePort, 3250);
        EXPECT_EQ(p.data.MetagameStack, p.stack);
    }
}

TEST_F(EnvironmentDataTest, TheGameUsesTheProductionPresetAndStoresNoChoice) {
    EXPECT_EQ(Core::Defines::CurrentEnvironmentData().MetagameStack, "green-stack");
    EXPECT_EQ(Core::Defines::CurrentEnvironmentData().MetagamePort, EnvironmentData::connectorPort);
    // Matches none of the presets, so getting it back proves that ReadEnv returned its argument,
    // before and after SaveEnv was called with another environment.
    const EnvironmentData fallback{"host", 1, "stack"};
    EXPECT_EQ(EnvironmentData::ReadEnv(fallback), fallback);
    EnvironmentData::SaveEnv(EnvironmentData::Dev());
    EXPECT_EQ(EnvironmentData::ReadEnv(fallback), fallback);
}

// Uses no fixture, since it needs the real file and not the hosts set above.
TEST(EnvironmentDeployFile, ShipsAHostForEveryPreset) {
    const auto config = DeploymentConfig::Load(SourcePath("config/deploy.json"));
    ASSERT_TRUE(config.has_value());
    // A missing key and an empty host fail alike through value_or, and the key is printed to tell
    // which one it was.
    for (const char* key : {"local_host", "dev_host", "stag_host", "prod_host"})
        EXPECT_FALSE(config->String(std::string("game_server_presets.") + key).value_or("").empty()) << key;
}

}  // namespace
