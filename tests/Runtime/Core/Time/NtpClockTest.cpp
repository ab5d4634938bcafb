/*
 * Runs NtpClock against a fake SNTP server on the loopback address and checks what it sends, which
 * replies it takes and how it turns a timestamp into Unix milliseconds. A test scripts the server,
 * calls Sync, then pumps the main queue until OnFinishSync has recorded a result. IsReady and
 * GetServerTime are read after that wait, since the answer arrives asynchronously. ReadReply is
 * also tested directly on byte buffers, without a socket.
 */
#include "Runtime/Core/Time/NtpClock.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/async/MainThread.h"
#include "engine/loop/Clock.h"
#include "tests/support/FakeSntpServer.h"
#include "tests/support/PumpUntil.h"

namespace {

using namespace Orvane::Platform::Time;

class NtpClockTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThread::ResetForTests(); }
    void TearDown() override { engine::MainThread::ResetForTests(); }

    // The callback holds `this` and writes to `results`, so the clock must not outlive the
    // fixture. The tests keep it in a local, which is destroyed before the fixture is.
    std::unique_ptr<NtpClock> MakeClock(int32_t timeoutMs = 5000) {
        auto clock = std::make_unique<NtpClock>(NtpClockOptions{{"127.0.0.1"}, server.Port(), timeoutMs});
        clock->OnFinishSync = [this](const SafeDateTimeClockSyncData& data) { results.push_back(data); };
        return clock;
    }

    FakeSntpServer server;
    std::vector<SafeDateTimeClockSyncData> results;
};

// The fraction field counts in units of 1/2^32 second, so 0x80000000 is half a second. With the
// seconds field at the Unix epoch, the result is 0 * 1000 + 500 = 500 ms.
TEST_F(NtpClockTest, AsksWithAClientRequestAndReadsTheTransmitTimeSince1900) {
    server.SetTransmitTime(FakeSntpServer::kUnixEpochIn1900, 0x80000000u);  // 1970 plus half a second
    auto clock = MakeClock();
    clock->Sync();
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }, Pump::MainQueue));

    ASSERT_TRUE(results[0].Success) << results[0].ToString();
    EXPECT_TRUE(clock->IsReady());
    EXPECT_EQ(clock->GetServerTime(), 500);
    EXPECT_EQ(engine::FormatRoundTrip(clock->GetServerTime()), "1970-01-01T00:00:00.5000000Z");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    FakeSntpServer::Packet expected{};
    // 0x23 is binary 00 100 011: leap indicator 0, version 4, mode 3 (client). The comparison
    // covers the whole packet, so the other bytes must go out as zero.
    expected[0] = 0x23;
    EXPECT_EQ(requests[0], expected);
}

// A null `error` marks a reply that must be accepted; otherwise it is the tail of the expected
// failure message.
struct HeaderCase { uint8_t firstByte; uint8_t stratum; const char* error; };
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << int(c.firstByte) << "/" << int(c.stratum); }

class NtpReplyHeaderCases : public NtpClockTest, public ::testing::WithParamInterface<HeaderCase> {};

// The mode is the low three bits of the first byte: 0x24 and 0x1C both give 4, a server reply,
// while 0x23 gives 3 and 0x25 gives 5. A reply needs mode 4 and a stratum other than 0. Accepted
// rows read 100 s after the Unix epoch, hence 100000 ms.
TEST_P(NtpReplyHeaderCases, OnlyServerRepliesWithAStratumAreTaken) {
    const HeaderCase c = GetParam();
    server.SetTransmitTime(FakeSntpServer::kUnixEpochIn1900 + 100, 0);
    server.SetReplyHeader(c.firstByte, c.stratum);
    auto clock = MakeClock();
    clock->Sync();
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }, Pump::MainQueue));

    if (c.error == nullptr) {
        EXPECT_TRUE(results[0].Success);
        EXPECT_EQ(clock->GetServerTime(), 100000);
        return;
    }
    EXPECT_FALSE(results[0].Success);
    EXPECT_FALSE(clock->IsReady());
    EXPECT_EQ(results[0].Message, std::string("[SafeDateTime] NtpClock - error while getting remote clock: ") + c.error);
    EXPECT_TRUE(results[0].ExceptionData);
}

INSTANTIATE_TEST_SUITE_P(Table, NtpReplyHeaderCases, ::testing::Values(
    HeaderCase{0x24, 1, nullptr},
    HeaderCase{0x1C, 2, nullptr},                                       // version 3 server
    HeaderCase{0x24, 0, "not a server reply (mode 4, stratum 0)"},      // kiss-of-death
    HeaderCase{0x23, 1, "not a server reply (mode 3, stratum 1)"},      // our own request echoed
    HeaderCase{0x25, 1, "not a server reply (mode 5, stratum 1)"}));    // broadcast

TEST_F(NtpClockTest, ASilentServerTimesOutAndLeavesTheSourceNotReady) {
    server.SetSilent(true);
    auto clock = MakeClock(50);
    clock->Sync();
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }, Pump::MainQueue));
    EXPECT_FALSE(results[0].Success);
    EXPECT_EQ(results[0].Message, "[SafeDateTime] NtpClock - error while getting remote clock: Receive timed out");
    EXPECT_FALSE(clock->IsReady());

    server.SetSilent(false);  // the next sync gets its answer
    server.SetTransmitTime(FakeSntpServer::kUnixEpochIn1900 + 7, 0);
    clock->Sync();
    // Waits on IsReady because `results` already holds the timeout, so a wait for a non-empty list
    // would end at once.
    ASSERT_TRUE(PumpUntil([&] { return clock->IsReady(); }, Pump::MainQueue));
    EXPECT_EQ(clock->GetServerTime(), 7000);
}

// The header bytes are valid, so the length is the one reason to refuse: 47 bytes is one short of
// the 48-byte SNTP header.
TEST(NtpReply, ShortRepliesAreRefused) {
    std::vector<uint8_t> reply(47, 0);
    reply[0] = 0x24;
    reply[1] = 1;
    std::string error;
    EXPECT_EQ(NtpClock::ReadReply(reply.data(), reply.size(), error), std::nullopt);
    EXPECT_EQ(error, "short reply of 47 bytes");
}

// Filling with 0xFF sets both halves of the transmit time to their maximum; the first two bytes
// are then made valid so the header check passes. The seconds exceed a signed 32-bit value, so the
// sum has to be done in 64 bits.
TEST(NtpReply, LargestTimestampStaysExact) {
    std::vector<uint8_t> reply(48, 0xFF);
    reply[0] = 0x24;
    reply[1] = 1;
    std::string error;
    // 0xFFFFFFFF seconds after 1900 plus 999 ms (0xFFFFFFFF / 2^32 of a second, truncated).
    EXPECT_EQ(NtpClock::ReadReply(reply.data(), reply.size(), error), (4294967295LL - 2208988800LL) * 1000 + 999);
}

// With two names the picks go second, first, second, which gives success, failure, success. The
// server therefore sees two requests for three syncs.
TEST(NtpClockServers, TenPublicServersWalkedRoundRobinFromTheSecond) {
    EXPECT_EQ(NtpClock::NistServers.size(), 10u);
    EXPECT_EQ(NtpClock::NistServers.back(), "pool.ntp.org");

    engine::MainThread::ResetForTests();
    FakeSntpServer server;
    server.SetTransmitTime(FakeSntpServer::kUnixEpochIn1900, 0);
    // Nothing listens on 127.0.0.2, so only a sync that picks the second name gets an answer.
    NtpClock clock(NtpClockOptions{{"127.0.0.2", "127.0.0.1"}, server.Port(), 200});
    std::vector<bool> outcomes;
    clock.OnFinishSync = [&](const SafeDateTimeClockSyncData& d) { outcomes.push_back(d.Success); };
    for (int i = 0; i < 3; ++i) {
        clock.Sync();
        // Each sync must finish before the next starts, so that outcomes line up with the order of
        // the picks.
        ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == static_cast<size_t>(i + 1); }, Pump::MainQueue));
    }
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(server.Requests().size(), 2u);
    engine::MainThread::ResetForTests();
}

}  // namespace
