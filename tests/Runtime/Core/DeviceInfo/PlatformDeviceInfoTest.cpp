#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/StubApplicationEvents.h"

namespace {

using namespace Orvane::Platform;
using platform::java::AndroidDevice;
using platform::java::AndroidDeviceState;

class PlatformDeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::java::JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
    }
    void TearDown() override {
        AndroidActivityAccessor::ResetForTests();
        platform::java::JavaVm::ResetForTests();
    }

    StubApplicationEvents lifecycle;
};

TEST_F(PlatformDeviceInfoTest, ReadsTheJavaSideAtConstruction) {
    PlatformDeviceInfo info(lifecycle);
    EXPECT_EQ(info.System().Platform, PlatformType::Android);
    EXPECT_EQ(ToString(info.System().Platform), "Android");
    EXPECT_EQ(info.System().Version, "13");
    ASSERT_TRUE(info.System().Android.has_value());
    EXPECT_EQ(info.System().Android->APILevel, 33);
    EXPECT_EQ(info.Region().CountryCode, "US");
    EXPECT_EQ(info.Region().LanguageCode, "en");
    EXPECT_EQ(info.Region().TimeZoneOffset, "+0000");
    EXPECT_EQ(info.Model(), "Headless HX1");
    EXPECT_EQ(info.ToString(),
              "PlatformDeviceInfo: Model=Headless HX1, Region={ RegionInfo: CountryCode=US, LanguageCode=en, "
              "TimeZoneOffset=+0000 }, System={ SystemInfo: Platform=Android, Version=13, "
              "Android={ SystemAndroidInfo: APILevel=33 } }");
}

TEST_F(PlatformDeviceInfoTest, ReturningToTheForegroundReadsEverythingAgain) {
    PlatformDeviceInfo info(lifecycle);
    AndroidDevice::Get().Script([](AndroidDeviceState& s) {
        s.regionCode = "DE";
        s.languageCode = "de";
        s.regionTimezone = "+0100";
        s.systemVersion = "14";
        s.deviceModel = "Headless HX2";
    });
    EXPECT_EQ(info.Region().CountryCode, "US");  // no read before the return
    lifecycle.background.Raise();
    EXPECT_EQ(info.Region().CountryCode, "US");

    lifecycle.foreground.Raise();
    EXPECT_EQ(info.Region().ToString(), "RegionInfo: CountryCode=DE, LanguageCode=de, TimeZoneOffset=+0100");
    EXPECT_EQ(info.System().Version, "14");
    EXPECT_EQ(info.Model(), "Headless HX2");
}

TEST_F(PlatformDeviceInfoTest, EmptyAnswersArePassedOnUnchanged) {
    AndroidDevice::Get().Script([](AndroidDeviceState& s) {
        s.regionCode = "";
        s.deviceModel = "";
    });
    PlatformDeviceInfo info(lifecycle);
    EXPECT_EQ(info.Region().CountryCode, "");
    EXPECT_EQ(info.Model(), "");
}

TEST_F(PlatformDeviceInfoTest, ARefreshOnAnotherThreadIsSeenWhole) {
    auto binding = std::make_shared<PlatformDeviceInfoAndroidBinding>();
    PlatformDeviceInfo info(lifecycle, binding);
    // Two consistent device states; the Java thread flips between them while main reads.
    std::atomic<bool> stop{false};
    std::thread java([&] {
        for (int i = 0; i < 200 && !stop; ++i) {
            const bool odd = i % 2 == 1;
            AndroidDevice::Get().Script([odd](AndroidDeviceState& s) {
                s.regionCode = odd ? "DE" : "US";
                s.deviceModel = odd ? "DE-model" : "US-model";
            });
            lifecycle.foreground.Raise();
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const auto values = binding->Current();
        if (values->Model == "Headless HX1") continue;  // the first read, before any flip
        EXPECT_EQ(values->Model, values->Region.CountryCode + "-model");
    }
    stop = true;
    java.join();
}

TEST_F(PlatformDeviceInfoTest, AFailingJavaCallPropagates) {
    platform::java::JavaVm::Get().SetClassLoadFailure(platform::java::classes::DeviceInfo, true);
    EXPECT_ANY_THROW(PlatformDeviceInfo info(lifecycle));
}

TEST(DeviceInfoTypes, TextForms) {
    EXPECT_EQ(SystemInfo(PlatformType::Windows, "10", std::nullopt).ToString(),
              "SystemInfo: Platform=Windows, Version=10, Android={  }");
    EXPECT_EQ(ToString(PlatformType::iOS), "iOS");
    EXPECT_EQ(ToString(static_cast<PlatformType>(9)), "9");
}

}  // namespace
