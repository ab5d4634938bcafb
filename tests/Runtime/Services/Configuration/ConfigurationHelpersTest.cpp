/*
 * Tests two small helpers: a reachability check that remembers its answer for the current frame,
 * and a clock that gives whole seconds. Both depend on global engine state, the frame count and
 * the time, which the tests move by hand.
 */
#include <gtest/gtest.h>

#include "Runtime/Services/Configuration/ConfigurationTimestamp.h"
#include "Runtime/Services/Configuration/ConnectionManager.h"
#include "engine/loop/Engine.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Orvane::Platform::Configuration;
using engine::NetworkReachability;

class ConfigurationHelpersTest : public EngineFixture {};

TEST_F(ConfigurationHelpersTest, ReachabilityIsAskedOncePerFrame) {
    int reads = 0;
    NetworkReachability device = NetworkReachability::ReachableViaCarrierDataNetwork;
    ConnectionManager connection([&] {
        ++reads;
        return device;
    });
    EXPECT_TRUE(connection.IsNetworkReachable());
    device = NetworkReachability::NotReachable;
    EXPECT_TRUE(connection.IsNetworkReachable());  // same frame: the first answer stands
    EXPECT_EQ(reads, 1);

    // A tick starts a new frame, which makes the remembered answer stale and lets the changed
    // device state through.
    engine::Engine::Tick(1.0f / 60);
    EXPECT_FALSE(connection.IsNetworkReachable());
    device = NetworkReachability::ReachableViaLocalAreaNetwork;
    engine::Engine::Tick(1.0f / 60);
    EXPECT_TRUE(connection.IsNetworkReachable());
    // Four questions over three frames cost three reads.
    EXPECT_EQ(reads, 3);
}

TEST_F(ConfigurationHelpersTest, TheDefaultReaderFollowsTheEnginesReachability) {
    ConnectionManager connection;
    engine::Application::internetReachability = NetworkReachability::NotReachable;
    EXPECT_FALSE(connection.IsNetworkReachable());
}

TEST_F(ConfigurationHelpersTest, NowDropsTheFractionOfTheSecond) {
    const ConfigurationTimestamp clock;
    engine::Clock::SetNowForTests(1900);
    // The engine clock counts milliseconds: 1900 / 1000 is cut to 1, not rounded to 2.
    EXPECT_EQ(clock.Now(), 1);
    engine::Clock::SetNowForTests(kFixedNow + 999);
    EXPECT_EQ(clock.Now(), kFixedNow / 1000);
}

}  // namespace
