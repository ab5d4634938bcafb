#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Core/ApplicationEvents/IPlatformApplicationEvents.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/Remote/ILoggingServiceClient.h"
#include "Runtime/Core/Logging/Remote/IRemoteLogger.h"
#include "Runtime/Core/Logging/Remote/LoggingServiceRequestBody.h"
#include "Runtime/Core/Logging/Remote/RemoteLoggerOptions.h"
#include "engine/async/ThreadPool.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Logging::Remote {

// Collects the logger's records and uploads them in one batch per interval, and once more when
// the application goes to the background. The wait between flushes runs as a timer on the
// thread pool; a flush only takes the records and hands the upload to the service client.
//
// The buffer is bounded: past `MaxBufferedRecords` the oldest record is dropped and counted, so
// a logger that cannot upload (paused for long, or its loop ended by a failure) never grows
// without limit.
class RemoteLogger : public IRemoteLogger {
public:
    static constexpr std::size_t MaxBufferedRecords = 1000;
    // An interval of 0 s or less is raised to this, so the loop never spins.
    static constexpr std::int32_t MinUploadIntervalInSeconds = 1;

    using ServiceClient = ILoggingServiceClient<LoggingServiceRequestBody>;

    // `pool` runs the flush loop (the process-wide pool when none is given) and must outlive
    // the logger.
    RemoteLogger(std::shared_ptr<ServiceClient> serviceClient, std::shared_ptr<IPlatformIdentification> identification,
                 std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents,
                 std::string sessionId, std::shared_ptr<IRemoteLoggerOptions> options,
                 engine::ThreadPool* pool = nullptr);
    // Disposes: no flush at the end.
    ~RemoteLogger() override;
    RemoteLogger(const RemoteLogger&) = delete;
    RemoteLogger& operator=(const RemoteLogger&) = delete;

    void Log(const LogMessage& logMessage) override;
    void Pause() override;
    void Resume() override;

    // Stops listening to the application, cancels the loop's timer and waits for a flush that is
    // running on the pool. Nothing is sent afterwards. Idempotent; not from inside a flush.
    void Dispose();

    // The records not yet sent, oldest first.
    std::vector<LogMessage> Buffered() const;
    bool IsPaused() const;
    // Records dropped from the full buffer since the logger was made.
    std::uint64_t DroppedRecords() const;
    // The wait between two flushes after clamping.
    std::int64_t IntervalMs() const { return intervalMs; }

private:
    // What the pool's timer work reaches: it lives as long as a scheduled run holds it, so a
    // run that starts after the logger is gone finds `disposed` and returns.
    struct Core : std::enable_shared_from_this<Core> {
        std::shared_ptr<ServiceClient> serviceClient;
        std::shared_ptr<IPlatformIdentification> identification;
        std::string sessionId;
        engine::ThreadPool* pool = nullptr;
        std::int64_t intervalMs = 0;

        mutable std::mutex bufferLock;
        std::deque<LogMessage> buffer;
        std::uint64_t dropped = 0;

        // Paused, the current loop and its timer change together under this lock, so a pause
        // racing a loop step or a resume never leaves two loops or a loop while paused.
        mutable std::mutex loopLock;
        std::condition_variable loopIdle;
        bool paused = false;
        bool disposed = false;
        std::uint64_t loop = 0;  // the running loop's id; bumping it cancels the loop
        engine::ThreadPool::TimerId timer = 0;
        int flushesRunning = 0;

        void Flush();
        void Pause();
        void Resume();
        // Pause, then one flush.
        void EnterBackground();
        // Under loopLock.
        void StartLoop();
        void ScheduleStep(std::uint64_t id);
        void CancelLoop();
        static void Step(const std::weak_ptr<Core>& weak, std::uint64_t id);
    };

    std::shared_ptr<Core> core;
    std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents;
    std::shared_ptr<IRemoteLoggerOptions> options;
    std::int64_t intervalMs;
    engine::Subscription backgroundSubscription;
    engine::Subscription foregroundSubscription;
};

}  // namespace Orvane::Platform::Logging::Remote
