#include "Runtime/KMR/AppDateTime.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Time/TimeText.h"
#include "Runtime/KMR/BootTimePlugin.h"
#include "Runtime/KMR/Core/Ntp/HTTPClock.h"
#include "Runtime/KMR/Core/Ntp/NtpClock.h"
#include "Runtime/KMR/DateTimeExtensions.h"
#include "engine/async/Routines.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Clock.h"
#include "platform/backend/LocalHttpBackend.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeSntpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::backend::RouteScript;

constexpr int64_t kDevice = 1767225600000;  // 2026-01-01T00:00:00Z
constexpr int64_t kBoot = 1767222000000;    // an hour earlier

class AppDateTimeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        platform::java::AndroidDevice::Get().Script([](auto& s) { s.systemBootTimeMillis = kBoot; });
        engine::Clock::SetNowForTests(kDevice);
        ASSERT_GT(server.Start(), 0);
        sntp.SetSilent(true);
        KMR::AppDateTime::options = KMR::AppDateTimeOptions{{{"127.0.0.1"}, sntp.Port(), 50}, server.BaseUrl() + "/"};
    }
    void TearDown() override {
        EngineFixture::TearDown();
        server.Stop();
        KMR::AppDateTime::options = {};
        engine::Clock::ResetForTests();
        platform::java::JavaVm::ResetForTests();
    }

    TempFolder folder;
    FakeSntpServer sntp;
    platform::backend::LocalHttpBackend server;
};

TEST_F(AppDateTimeTest, DeviceTimeUntilInitializedThenTheHttpTimeOnceValidated) {
    EXPECT_EQ(KMR::AppDateTime::UtcNow(), kDevice);
    server.SetRoute("GET", "/", RouteScript::Reply(200, "1800000000", "text/plain"));
    KMR::AppDateTime* clock = KMR::AppDateTime::Initialize();
    EXPECT_EQ(KMR::AppDateTime::Initialize(), clock);
    EXPECT_FALSE(KMR::AppDateTime::Validated());
    ASSERT_TRUE(PumpUntil([] { return KMR::AppDateTime::Validated(); }));

    EXPECT_EQ(KMR::AppDateTime::UtcNow(), 1800000000000);
    EXPECT_EQ(engine::Prefs::GetString("AppDateTimeServerOffset"), "379.08:00:00");
    EXPECT_EQ(engine::Prefs::GetString("AppDateTimeBoot"), "12/31/2025 23:00:00");
    EXPECT_EQ(engine::Prefs::GetString("AppDateTime_LatestValidTime"), "2027-01-15T08:00:00.0000000Z");
    EXPECT_TRUE(KMR::AppDateTime::IsEnabled());
}

struct BootCase { int64_t shiftMs; bool restored; };
void PrintTo(const BootCase& c, std::ostream* os) { *os << c.shiftMs; }

class AppDateTimeBoot : public AppDateTimeTest, public ::testing::WithParamInterface<BootCase> {};

TEST_P(AppDateTimeBoot, OffsetIsTakenBackWhileThePhoneReportsTheSameBootTime) {
    engine::Prefs::SetString("AppDateTimeBoot", Orvane::Platform::Time::FormatInvariantDateTime(kBoot + GetParam().shiftMs));
    engine::Prefs::SetString("AppDateTimeServerOffset", "00:10:00");
    KMR::AppDateTime::Initialize();
    EXPECT_EQ(KMR::AppDateTime::Validated(), GetParam().restored);
    if (GetParam().restored) {
        EXPECT_EQ(KMR::AppDateTime::UtcNow(), kDevice + 600000);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AppDateTimeBoot, ::testing::Values(
    BootCase{0, true}, BootCase{9000, true}, BootCase{-9000, true}, BootCase{10000, false}, BootCase{-3600000, false}));

TEST_F(AppDateTimeTest, BootTimeComesFromTheJavaDeviceInfo) {
    EXPECT_EQ(KMR::BootTimePlugin::GetUtcBootTime(), kBoot);
    EXPECT_EQ(KMR::DateTimeExtensions::ToEpoch(19999999), 1);
}

TEST_F(AppDateTimeTest, HttpFailuresAreWarnings) {
    LogCapture log;
    server.SetRoute("GET", "/", RouteScript::Reply(200, "soon", "text/plain"));
    KMR::Core::Ntp::HTTPClock clock(server.BaseUrl() + "/");
    const auto id = engine::StartRoutine(engine::RoutineOwner{}, clock.Sync());
    ASSERT_TRUE(PumpUntil([&] { return !engine::Routines::IsRunning(id); }));
    EXPECT_FALSE(clock.Ready);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Core: error while getting remote clock: failed to parse text to date soon"});
}

TEST_F(AppDateTimeTest, SntpAnnouncesReadyAndKeepsFailuresQuiet) {
    LogCapture log;
    KMR::Core::Ntp::NtpClock clock(Orvane::Platform::Time::NtpClockOptions{{"127.0.0.1"}, 1, 50});
    EXPECT_EQ(clock.Port, 1);
    int readies = 0;
    auto subscription = clock.OnReady.Subscribe([&] { ++readies; });
    clock.Port = sntp.Port();
    clock.Sync();  // silent server: times out
    ASSERT_TRUE(PumpUntil([&] { return sntp.Requests().size() == 1; }, Pump::MainQueue));

    sntp.SetSilent(false);
    sntp.SetTransmitTime(FakeSntpServer::kUnixEpochIn1900 + 60, 0);
    clock.Sync();
    ASSERT_TRUE(PumpUntil([&] { return clock.Ready; }, Pump::MainQueue));
    EXPECT_EQ(clock.ServerTime, 60000);
    EXPECT_EQ(readies, 1);
    EXPECT_TRUE(log.Warnings().empty());
}

}  // namespace
