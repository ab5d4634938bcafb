/*
 * Tests SafeDateTime, which yields a trusted UTC time by adding a server offset to the device
 * clock, and freezes when it has no offset it can rely on. The fixture replaces the device clock,
 * the uptime and both time sources, so a test decides when a source answers and whether clock and
 * uptime drift apart. Engine ticks let the listener start, sync and pick up answers, while
 * SetPause plays the move to the background and back. State carried between runs lives in Prefs,
 * which tests fill before Start or read back afterwards.
 */
#include "Runtime/Core/Time/SafeDateTime.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Time/SafeDateTimeListener.h"
#include "Runtime/Core/Time/TimeText.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeSntpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform::Time;
using engine::Prefs;

constexpr int64_t kStart = 1767225600000;   // 2026-01-01T00:00:00Z on the device
constexpr int64_t kUptime = 3600000;        // the device booted an hour earlier
constexpr int64_t kHour = 3600000;

// A time source the test makes ready by hand.
class FakeSource : public ISafeDateTimeClock {
public:
    bool IsReady() const override { return ready; }
    // Drops any earlier answer, so a source stays not ready after a sync until the test calls
    // Answer.
    void Sync() override {
        ready = false;
        ++syncs;
    }
    int64_t GetServerTime() const override { return time; }

    void Answer(int64_t serverTime) {
        time = serverTime;
        ready = true;
    }

    bool ready = false;
    int64_t time = 0;
    int syncs = 0;
};

class SafeDateTimeTest : public EngineFixture {
protected:
    // The engine is set up first and torn down last, with the static SafeDateTime state and the
    // test clock reset in between, so no offset or time leaks from one test into the next.
    void SetUp() override {
        EngineFixture::SetUp();
        SafeDateTime::ResetForTests();
        engine::Clock::SetNowForTests(kStart);
        uptime = kUptime;
    }
    void TearDown() override {
        SafeDateTime::ResetForTests();
        engine::Clock::ResetForTests();
        EngineFixture::TearDown();
    }

    // Configure comes before the first UtcNow so that the fakes are in place when time is first
    // read. Stored preferences have to be written before this call to count as a previous run.
    void Start() {
        SafeDateTimeOptions options;
        options.ntpSource = ntp;
        options.httpSource = http;
        // Reads the fixture field at each call, so a later Play is seen without configuring again.
        options.elapsedSinceBoot = [this] { return uptime; };
        SafeDateTime::Configure(std::move(options));
        SafeDateTime::UtcNow();
    }
    // Device time and uptime move together, as they do when nobody touches the clock.
    void Play(int64_t ms) {
        engine::Clock::AdvanceForTests(ms);
        uptime += ms;
    }
    // Starts, lets the listener start, answers on NTP with the device time plus `offset`.
    void StartValidated(int64_t offset) {
        Start();
        // This frame must come before Answer: the listener syncs both sources when it starts, and
        // FakeSource::Sync would wipe an answer given earlier.
        engine::Engine::Tick(0.0f);
        ntp->Answer(engine::Clock::UtcNowMilliseconds() + offset);
        engine::Engine::Tick(0.0f);
        // ASSERT_TRUE returns from the enclosing function, which is why this helper returns void.
        ASSERT_TRUE(SafeDateTime::Validated());
    }
    // What a previous run left in the preferences.
    static void StoreRun(int64_t bootTime, const std::string& offset, int64_t lastValid) {
        Prefs::SetString("SafeDateTimeBoot", FormatInvariantDateTime(bootTime));
        Prefs::SetString("SafeDateTime_ServerOffset", offset);
        Prefs::SetString("SafeDateTime_LatestValidTime", engine::FormatRoundTrip(lastValid));
    }

    TempFolder folder;
    std::shared_ptr<FakeSource> ntp = std::make_shared<FakeSource>();
    std::shared_ptr<FakeSource> http = std::make_shared<FakeSource>();
    int64_t uptime = 0;
};

// `bootShiftMs` is how far the stored boot time lies from the one this run works out as device
// time minus uptime.
struct RestoreCase { int64_t bootShiftMs; const char* offset; bool restored; };
// Google Test finds this overload through the namespace of the type and prints the values of a
// failing row instead of its raw bytes.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.bootShiftMs << " " << testing::PrintToString(c.offset); }

class SafeDateTimeRestore : public SafeDateTimeTest, public ::testing::WithParamInterface<RestoreCase> {};

// The present boot time is kStart - 1 h. A stored boot 9 s away on either side still counts as the
// same boot, 10 s does not, so the limit itself is excluded. When restored, one hour is added to
// the device time; otherwise time stands at the stored last valid time, five hours back.
TEST_P(SafeDateTimeRestore, StoredOffsetIsTakenBackOnlyWithinTenSecondsOfTheBootTime) {
    const RestoreCase c = GetParam();
    StoreRun(kStart - kUptime + c.bootShiftMs, c.offset, kStart - 5 * kHour);
    Start();
    EXPECT_EQ(SafeDateTime::Validated(), c.restored);
    if (c.restored) {
        EXPECT_EQ(SafeDateTime::UtcNow(), kStart + kHour);
        EXPECT_EQ(SafeDateTime::LastValidTime(), kStart + kHour);  // saved at once
    } else {
        EXPECT_EQ(SafeDateTime::UtcNow(), kStart - 5 * kHour);     // the stored last valid time
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SafeDateTimeRestore, ::testing::Values(
    RestoreCase{0, "01:00:00", true},
    RestoreCase{9000, "01:00:00", true},
    RestoreCase{-9000, "01:00:00", true},
    RestoreCase{10000, "01:00:00", false},
    RestoreCase{-10000, "01:00:00", false},
    RestoreCase{-kUptime, "01:00:00", false},   // restarted: the uptime began again
    RestoreCase{0, "one hour", false},          // corrupt offset
    RestoreCase{0, "", false}));

// Offset and last valid time are the ones that restore in the table above, so the unreadable boot
// time alone decides the outcome.
TEST_F(SafeDateTimeTest, NoUsableBootTimeNeverRestores) {
    StoreRun(kStart - kUptime, "01:00:00", kStart);
    Prefs::SetString("SafeDateTimeBoot", "garbage");
    Start();
    EXPECT_FALSE(SafeDateTime::Validated());
}

TEST_F(SafeDateTimeTest, UtcNowStandsStillUntilASourceAnswers) {
    Start();
    EXPECT_FALSE(SafeDateTime::Validated());
    EXPECT_EQ(SafeDateTime::UtcNow(), kStart);  // nothing stored: the first device time read
    engine::Engine::Tick(0.0f);                 // the listener starts and syncs both sources
    EXPECT_EQ(ntp->syncs, 1);
    EXPECT_EQ(http->syncs, 1);

    Play(60000);
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(SafeDateTime::UtcNow(), kStart);

    // One source is enough to validate. Device time is kStart + 60 s here, so this answer means an
    // offset of two hours; after 1.5 s more of play the result is kStart + 61.5 s + 2 h.
    http->Answer(kStart + 60000 + 2 * kHour);
    engine::Engine::Tick(0.0f);
    EXPECT_TRUE(SafeDateTime::Validated());
    EXPECT_EQ(SafeDateTime::UtcNow(), kStart + 60000 + 2 * kHour);
    Play(1500);
    EXPECT_EQ(SafeDateTime::UtcNow(), kStart + 61500 + 2 * kHour);
}

// The offset is -3601.5 s, so midnight becomes 22:59:58.5 on the day before. The boot time is
// stored in device time, midnight minus one hour of uptime, without the offset.
TEST_F(SafeDateTimeTest, ValidationStoresOffsetLastValidTimeAndBootTime) {
    std::vector<bool> changes;
    // Set before the start so that the first change to validated is recorded too.
    SafeDateTime::OnValidationChanged = [&](bool v) { changes.push_back(v); };
    StartValidated(-(kHour + 1500));

    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(Prefs::GetString("SafeDateTime_ServerOffset"), "-01:00:01.5000000");
    EXPECT_EQ(Prefs::GetString("SafeDateTime_LatestValidTime"), "2025-12-31T22:59:58.5000000Z");
    EXPECT_EQ(Prefs::GetString("SafeDateTimeBoot"), "12/31/2025 23:00:00");

    // Written to disk: a fresh read of the file holds them.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("SafeDateTime_ServerOffset"), "-01:00:01.5000000");
}

// Resetting the static state and the engine and reading Prefs from disk again stands in for a
// restart of the app. Play moves clock and uptime alike, so the computed boot time stays the same
// and the offset is accepted. The fake source still holds its old answer, kStart + 1 h, five
// minutes short of the expected time, so the result must come from the stored offset.
TEST_F(SafeDateTimeTest, NextRunOnTheSameBootTakesTheOffsetBack) {
    StartValidated(kHour);
    SafeDateTime::ResetForTests();
    engine::Engine::ResetForTests();
    Prefs::Reload();
    Play(5 * 60000);
    Start();
    EXPECT_TRUE(SafeDateTime::Validated());
    EXPECT_EQ(SafeDateTime::UtcNow(), engine::Clock::UtcNowMilliseconds() + kHour);
}

TEST_F(SafeDateTimeTest, BothSourcesReadyInOneFrameTakesTheSntpTime) {
    Start();
    engine::Engine::Tick(0.0f);
    ntp->Answer(kStart + kHour);
    http->Answer(kStart + 2 * kHour);
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(SafeDateTime::UtcNow(), kStart + kHour);
}

TEST_F(SafeDateTimeTest, ClockMovedInTheBackgroundDropsValidationWithoutASyncOnThatResume) {
    StartValidated(kHour);
    const int64_t trusted = SafeDateTime::UtcNow();
    engine::Engine::SetPause(true);
    // Moves the clock without the uptime. The two now disagree by a day, which is what the resume
    // has to notice.
    engine::Clock::AdvanceForTests(24 * kHour);  // the player moves the clock a day ahead
    engine::Engine::SetPause(false);

    EXPECT_FALSE(SafeDateTime::Validated());
    EXPECT_EQ(ntp->syncs, 1);
    EXPECT_EQ(http->syncs, 1);
    EXPECT_EQ(SafeDateTime::UtcNow(), trusted);
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(SafeDateTime::UtcNow(), trusted);

    engine::Engine::SetPause(true);
    engine::Engine::SetPause(false);  // the next resume syncs
    EXPECT_EQ(ntp->syncs, 2);
    // Device time is now kStart + 24 h, so an answer 23 h behind it is kStart + 1 h, the same
    // trusted time as before the jump.
    ntp->Answer(engine::Clock::UtcNowMilliseconds() - 23 * kHour);
    engine::Engine::Tick(0.0f);
    EXPECT_TRUE(SafeDateTime::Validated());
    EXPECT_EQ(SafeDateTime::UtcNow(), engine::Clock::UtcNowMilliseconds() - 23 * kHour);
}

TEST_F(SafeDateTimeTest, PauseSavesTheLastValidTime) {
    StartValidated(0);
    Play(90000);
    engine::Engine::SetPause(true);
    EXPECT_EQ(Prefs::GetString("SafeDateTime_LatestValidTime"), engine::FormatRoundTrip(kStart + 90000));
}

TEST_F(SafeDateTimeTest, TwentyFiveMinutesOfPlaySaveAtTenAndTwentyMinutes) {
    StartValidated(0);
    std::vector<int64_t> savedAtSecond;
    // Taken after validation, so the save made at that moment is not counted in the loop.
    std::string last = Prefs::GetString("SafeDateTime_LatestValidTime");
    for (int second = 1; second <= 25 * 60; ++second) {
        // Play changes the time that would be saved, so a save shows as new text; Tick gives the
        // listener one second of frame time.
        Play(1000);
        engine::Engine::Tick(1.0f);
        const std::string now = Prefs::GetString("SafeDateTime_LatestValidTime");
        if (now != last) savedAtSecond.push_back(second);
        last = now;
    }
    // A save comes on the first one-second frame past 600 s and the count then starts anew: 601,
    // then 601 + 601 = 1202. The next would be at 1803, beyond the 1500 frames.
    EXPECT_EQ(savedAtSecond, (std::vector<int64_t>{601, 1202}));
}

TEST_F(SafeDateTimeTest, CorruptLastValidTimeFallsBackToTheDeviceTime) {
    Prefs::SetString("SafeDateTime_LatestValidTime", "yesterday");
    Start();
    EXPECT_EQ(SafeDateTime::LastValidTime(), kStart);
}

// The listener made by hand comes first, so the start meets an existing one: it logs the warning
// and leaves the first in place.
TEST_F(SafeDateTimeTest, OneListenerOnAKeptObject) {
    LogCapture log;
    SafeDateTimeListener* first = SafeDateTimeListener::Create();
    Start();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"A SafeDateTime Listener has already been created"});
    EXPECT_EQ(SafeDateTimeListener::Instance().Get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<SafeDateTimeListener>().size(), 1u);
}

// The scheme is checked while configuring, so the exception leaves nothing started.
TEST_F(SafeDateTimeTest, APlainHttpTimeEndpointIsRefused) {
    SafeDateTimeOptions options;
    options.http.url = "http://time.example.com/";
    EXPECT_THROW(SafeDateTime::Configure(options), std::invalid_argument);
    EXPECT_FALSE(SafeDateTime::IsStarted());
}

// Leaves `ntpSource` unset, so the real SNTP path runs from `options.ntp`; the HTTP fake is never
// answered and cannot supply the time.
TEST_F(SafeDateTimeTest, TheSntpAnswerSetsTheTrustedTime) {
    FakeSntpServer server;
    server.SetTransmitTime(FakeSntpServer::kUnixEpochIn1900, 0x80000000u);
    SafeDateTimeOptions options;
    options.ntp = NtpClockOptions{{"127.0.0.1"}, server.Port(), 5000};
    options.httpSource = http;
    options.elapsedSinceBoot = [this] { return uptime; };
    SafeDateTime::Configure(std::move(options));
    SafeDateTime::UtcNow();

    ASSERT_TRUE(PumpUntil([] { return SafeDateTime::Validated(); }));
    EXPECT_EQ(engine::FormatRoundTrip(SafeDateTime::UtcNow()), "1970-01-01T00:00:00.5000000Z");
    // The device is at 1767225600 s, exactly 20454 days after the epoch, and the server at 0.5 s.
    // The offset is half a second short of -20454 days, written as -20453 days 23:59:59.5.
    EXPECT_EQ(Prefs::GetString("SafeDateTime_ServerOffset"), "-20453.23:59:59.5000000");
}

}  // namespace
