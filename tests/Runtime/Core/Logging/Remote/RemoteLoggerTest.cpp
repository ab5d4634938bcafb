#include "Runtime/Core/Logging/Remote/RemoteLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/async/TimerClock.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/StubApplicationEvents.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Logging;
using namespace Orvane::Platform::Logging::Remote;

// Records every batch handed over; can be told to fail the next hand-overs.
class RecordingFlushClient : public ILoggingServiceClient<LoggingServiceRequestBody> {
public:
    engine::Task<void> SendFlushDispatcher(LoggingServiceRequestBody body, std::function<void(const ErrorResponse&)>,
                                           std::function<void()>) override {
        if (failures.load() > 0) {
            --failures;
            throw std::runtime_error("dispatch failed");
        }
        {
            std::lock_guard lock(mutex);
            batches.push_back(std::move(body));
        }
        return Done();
    }

    std::vector<LoggingServiceRequestBody> Batches() const {
        std::lock_guard lock(mutex);
        return batches;
    }
    std::vector<std::vector<std::string>> Texts() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& b : Batches()) {
            out.emplace_back();
            for (const auto& m : b.Messages) out.back().push_back(m.Message);
        }
        return out;
    }

    std::atomic<int> failures{0};

private:
    static engine::Task<void> Done() { co_return; }
    mutable std::mutex mutex;
    std::vector<LoggingServiceRequestBody> batches;
};

LogMessage Record(std::string text) {
    LogMessage m;
    m.Message = std::move(text);
    return m;
}

using Texts = std::vector<std::vector<std::string>>;

class RemoteLoggerTest : public ::testing::Test {
protected:
    std::unique_ptr<RemoteLogger> Make(std::int32_t interval = 5) {
        return std::make_unique<RemoteLogger>(client, std::make_shared<IdentificationStub>(), events, "session-1",
                                              std::make_shared<RemoteLoggerOptions>(true, interval), &pool);
    }
    // Moves the pool's clock and waits for the work it released.
    void Advance(std::int64_t ms) {
        clock->Advance(ms);
        ASSERT_TRUE(pool.WaitIdle());
    }

    std::shared_ptr<engine::ManualTimerClock> clock = std::make_shared<engine::ManualTimerClock>();
    engine::ThreadPool pool{2, clock};
    std::shared_ptr<RecordingFlushClient> client = std::make_shared<RecordingFlushClient>();
    std::shared_ptr<StubApplicationEvents> events = std::make_shared<StubApplicationEvents>();
};

TEST_F(RemoteLoggerTest, RecordsOfOneIntervalLeaveInOneOrderedBatchAndAreNeverResent) {
    auto logger = Make();
    logger->Log(Record("a"));
    logger->Log(Record("b"));
    logger->Log(Record("c"));
    Advance(4999);
    EXPECT_TRUE(client->Batches().empty());
    Advance(1);
    EXPECT_EQ(client->Texts(), (Texts{{"a", "b", "c"}}));
    Advance(5000);  // empty buffer: nothing is sent, and the batch is not sent again
    EXPECT_EQ(client->Texts().size(), 1u);
    logger->Log(Record("d"));
    Advance(5000);
    EXPECT_EQ(client->Texts(), (Texts{{"a", "b", "c"}, {"d"}}));

    const auto body = client->Batches()[0];
    EXPECT_EQ(body.ProjectId, "token-1");
    EXPECT_EQ(body.ProjectName, "com.orvaneworks.game");
    EXPECT_EQ(body.ProjectVersion, "3.0");
    EXPECT_EQ(body.SessionId, "session-1");
    EXPECT_FALSE(body.DeviceId || body.DeviceModel || body.OsVersion || body.Locale || body.Timezone ||
                 body.SdkVersion || body.IsSmart);
}

TEST_F(RemoteLoggerTest, BackgroundFlushesAtOnceAndPausesUntilTheForeground) {
    auto logger = Make();
    logger->Log(Record("a"));
    events->background.Raise();
    EXPECT_EQ(client->Texts(), (Texts{{"a"}}));
    EXPECT_TRUE(logger->IsPaused());
    EXPECT_EQ(pool.PendingTimers(), 0u);

    logger->Log(Record("b"));
    Advance(60000);
    EXPECT_EQ(client->Texts().size(), 1u);  // waits in the buffer while paused

    events->foreground.Raise();
    EXPECT_FALSE(logger->IsPaused());
    Advance(5000);
    EXPECT_EQ(client->Texts(), (Texts{{"a"}, {"b"}}));
}

TEST_F(RemoteLoggerTest, ResumeWithoutAPauseStartsNoSecondLoop) {
    auto logger = Make();
    logger->Resume();
    logger->Resume();
    EXPECT_EQ(pool.PendingTimers(), 1u);
    logger->Log(Record("a"));
    Advance(5000);
    EXPECT_EQ(client->Texts(), (Texts{{"a"}}));
    EXPECT_EQ(pool.PendingTimers(), 1u);

    logger->Pause();
    logger->Pause();
    logger->Resume();
    EXPECT_EQ(pool.PendingTimers(), 1u);
}

TEST_F(RemoteLoggerTest, AFullBufferDropsTheOldestAndCountsThem) {
    auto logger = Make();
    logger->Pause();
    for (int i = 0; i < 1005; ++i) logger->Log(Record("m" + std::to_string(i)));
    const auto buffered = logger->Buffered();
    ASSERT_EQ(buffered.size(), RemoteLogger::MaxBufferedRecords);
    EXPECT_EQ(buffered.front().Message, "m5");
    EXPECT_EQ(buffered.back().Message, "m1004");
    EXPECT_EQ(logger->DroppedRecords(), 5u);
}

class RemoteLoggerIntervals : public RemoteLoggerTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(RemoteLoggerIntervals, AnIntervalOfZeroOrLessIsRaisedToOneSecond) {
    auto logger = Make(GetParam());
    EXPECT_EQ(logger->IntervalMs(), 1000);
    logger->Log(Record("a"));
    Advance(999);
    EXPECT_TRUE(client->Batches().empty());
    Advance(1);
    EXPECT_EQ(client->Texts(), (Texts{{"a"}}));
    EXPECT_EQ(pool.PendingTimers(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, RemoteLoggerIntervals, ::testing::Values(0, -3, std::numeric_limits<std::int32_t>::min()));

TEST_F(RemoteLoggerTest, DisposeCancelsTheLoopAndStopsListening) {
    auto logger = Make();
    logger->Log(Record("a"));
    logger.reset();  // no flush at disposal
    EXPECT_EQ(pool.PendingTimers(), 0u);
    EXPECT_EQ(events->background.Count(), 0u);
    EXPECT_EQ(events->foreground.Count(), 0u);
    Advance(10000);
    EXPECT_TRUE(client->Batches().empty());
}

TEST_F(RemoteLoggerTest, AFailedFlushEndsTheLoopUntilTheNextPauseAndResume) {
    auto logger = Make();
    client->failures = 1;
    logger->Log(Record("lost"));
    Advance(5000);
    EXPECT_EQ(pool.PendingTimers(), 0u);
    logger->Log(Record("a"));
    Advance(20000);
    EXPECT_TRUE(client->Batches().empty());

    logger->Pause();
    logger->Resume();
    Advance(5000);
    EXPECT_EQ(client->Texts(), (Texts{{"a"}}));
}

TEST_F(RemoteLoggerTest, RecordsLoggedFromManyThreadsDuringFlushesLeaveExactlyOnce) {
    auto logger = Make(1);
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) logger->Log(Record(std::to_string(t) + ":" + std::to_string(i)));
        });
    }
    std::thread pacer([&] {
        while (!done) {
            clock->Advance(1000);
            std::this_thread::yield();
        }
    });
    for (auto& w : writers) w.join();
    done = true;
    pacer.join();
    ASSERT_TRUE(pool.WaitIdle());
    events->background.Raise();

    std::multiset<std::string> seen;
    for (const auto& batch : client->Texts()) seen.insert(batch.begin(), batch.end());
    EXPECT_EQ(seen.size(), 800u);
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 800u);
}

}  // namespace
