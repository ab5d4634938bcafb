#include "Runtime/Modules/DeviceInfo/DeviceInfo.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using namespace Orvane::Modules::DeviceInfo;
using platform::java::AndroidDevice;
using platform::java::AndroidDeviceState;

struct OffsetCase {
    int minutes;
    const char* text;
};

class FallbackTimeZones : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(FallbackTimeZones, AreTheSignedSpanCutToSixCharactersWithoutColons) {
    EXPECT_EQ(FallbackRegionNativeBinding::TimeZoneText(GetParam().minutes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, FallbackTimeZones,
                         ::testing::Values(OffsetCase{60, "0100"}, OffsetCase{-570, "-0930"},
                                           OffsetCase{-180, "-0300"}, OffsetCase{330, "0530"}, OffsetCase{0, "0000"},
                                           OffsetCase{840, "1400"}, OffsetCase{-720, "-1200"}));

TEST(FallbackRegionNativeBinding, ReadsTheSystemsOffsetAndNeverReportsARootedDevice) {
    engine::Clock::SetBaseUtcOffsetForTests(-570);
    FallbackRegionNativeBinding binding;
    EXPECT_EQ(binding.TimeZone(), "-0930");
    EXPECT_FALSE(binding.Smart());
    EXPECT_EQ(binding.SystemSdkInt(), 0);
    engine::Clock::SetBaseUtcOffsetForTests(std::nullopt);
}

TEST(FallbackRegionNativeBinding, TheTimeZoneIsTheOffsetInForceNowDaylightSavingIncluded) {
    ScopedTimeZone zone(ScopedTimeZone::Berlin);
    engine::Clock::SetNowForTests(1752580800000);  // 2025-07-15T12:00:00Z
    EXPECT_EQ(FallbackRegionNativeBinding().TimeZone(), "0200");
    engine::Clock::SetNowForTests(1736942400000);  // 2025-01-15T12:00:00Z
    EXPECT_EQ(FallbackRegionNativeBinding().TimeZone(), "0100");
    engine::Clock::ResetForTests();
}

class DeviceInfoFacadeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        DeviceInfo::ResetForTests();
    }
    void TearDown() override {
        DeviceInfo::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(DeviceInfoFacadeTest, FirstUseReadsTheRetrieverAndLeavesOneListener) {
    AndroidDevice::Get().Script([](AndroidDeviceState& s) { s.rooted = true; });
    EXPECT_EQ(DeviceInfo::Id(), "US");
    EXPECT_EQ(DeviceInfo::Locale(), "en");
    EXPECT_EQ(DeviceInfo::Model(), "Headless HX1");
    EXPECT_EQ(DeviceInfo::TimeZone(), "+0000");
    EXPECT_EQ(DeviceInfo::SystemVersion(), "13");
    EXPECT_EQ(DeviceInfo::SystemSdkInt(), 33);
    EXPECT_TRUE(DeviceInfo::Smart());
    ASSERT_NE(engine::Object::Find(DeviceInfo::ListenerObjectName), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<DeviceInfoListener>().size(), 1u);

    // A new binding (after a reset) finds the listener and adds none.
    DeviceInfo::ResetForTests();
    DeviceInfo::Model();
    EXPECT_EQ(engine::FindObjectsOfType<DeviceInfoListener>().size(), 1u);
}

TEST_F(DeviceInfoFacadeTest, PauseAndResumeReadTheValuesAgain) {
    DeviceInfo::Model();
    engine::Engine::Tick(0.016f);
    AndroidDevice::Get().Script([](AndroidDeviceState& s) { s.regionCode = "FR"; });
    engine::Engine::SetPause(true);
    EXPECT_EQ(DeviceInfo::Id(), "FR");
    AndroidDevice::Get().Script([](AndroidDeviceState& s) { s.regionCode = "JP"; });
    engine::Engine::SetPause(false);
    EXPECT_EQ(DeviceInfo::Id(), "JP");
}

}  // namespace
