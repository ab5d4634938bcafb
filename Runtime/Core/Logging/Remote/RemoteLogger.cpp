/*
 * Buffers log records and uploads them from a timer step that reschedules itself. Log appends
 * under bufferLock; Step and EnterBackground call Flush, which empties the buffer and passes one
 * request body to the service client. The loop state sits in a shared Core under loopLock, so
 * timer work and lifecycle callbacks can hold weak references that outlive the logger. The two
 * locks are never held together, and Flush runs with loopLock released, so logging does not wait
 * for the upload call.
 */
#include "Runtime/Core/Logging/Remote/RemoteLogger.h"

#include <algorithm>

namespace Orvane::Platform::Logging::Remote {

RemoteLogger::RemoteLogger(std::shared_ptr<ServiceClient> serviceClient,
                           std::shared_ptr<IPlatformIdentification> identification,
                           std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> applicationEvents,
                           std::string sessionId, std::shared_ptr<IRemoteLoggerOptions> options,
                           engine::ThreadPool* pool)
    : core(std::make_shared<Core>()), applicationEvents(std::move(applicationEvents)), options(std::move(options)) {
    const std::int32_t seconds = this->options ? this->options->LogUploadIntervalInSeconds() : 5;
    // Widened before multiplying so that a large interval cannot overflow 32 bits: 5 s gives 5000
    // ms, while 0 or -3 s is raised to 1 and gives 1000 ms.
    intervalMs = static_cast<std::int64_t>(std::max(seconds, MinUploadIntervalInSeconds)) * 1000;
    core->serviceClient = std::move(serviceClient);
    core->identification = std::move(identification);
    core->sessionId = std::move(sessionId);
    core->pool = pool ? pool : &engine::ThreadPool::Default();
    core->intervalMs = intervalMs;
    {
        std::lock_guard lock(core->loopLock);
        core->StartLoop();
    }
    // The lifecycle events arrive on the platform's thread, possibly while the logger is going.
    if (this->applicationEvents) {
        std::weak_ptr<Core> weak = core;
        backgroundSubscription = this->applicationEvents->ApplicationEnteredBackground().Subscribe([weak] {
            if (auto c = weak.lock()) c->EnterBackground();
        });
        foregroundSubscription = this->applicationEvents->ApplicationEnteredForeground().Subscribe([weak] {
            if (auto c = weak.lock()) c->Resume();
        });
    }
}

RemoteLogger::~RemoteLogger() { Dispose(); }

void RemoteLogger::Dispose() {
    backgroundSubscription.Unsubscribe();
    foregroundSubscription.Unsubscribe();
    std::unique_lock lock(core->loopLock);
    core->disposed = true;
    core->CancelLoop();
    // loopLock is released while waiting, so a running Step or EnterBackground can take it, lower
    // flushesRunning and notify. Called from inside a flush, this would wait for itself.
    core->loopIdle.wait(lock, [this] { return core->flushesRunning == 0; });
}

void RemoteLogger::Log(const LogMessage& logMessage) {
    std::lock_guard lock(core->bufferLock);
    if (core->buffer.size() >= MaxBufferedRecords) {
        core->buffer.pop_front();
        ++core->dropped;
    }
    core->buffer.push_back(logMessage);
}

void RemoteLogger::Pause() { core->Pause(); }

void RemoteLogger::Resume() { core->Resume(); }

std::vector<LogMessage> RemoteLogger::Buffered() const {
    std::lock_guard lock(core->bufferLock);
    return {core->buffer.begin(), core->buffer.end()};
}

bool RemoteLogger::IsPaused() const {
    std::lock_guard lock(core->loopLock);
    return core->paused;
}

std::uint64_t RemoteLogger::DroppedRecords() const {
    std::lock_guard lock(core->bufferLock);
    return core->dropped;
}

void RemoteLogger::Core::Pause() {
    std::lock_guard lock(loopLock);
    if (paused) return;
    CancelLoop();
    paused = true;
}

void RemoteLogger::Core::Resume() {
    std::lock_guard lock(loopLock);
    if (!paused || disposed) return;
    paused = false;
    StartLoop();
}

void RemoteLogger::Core::EnterBackground() {
    Pause();
    {
        std::lock_guard lock(loopLock);
        if (disposed) return;
        // Counted before the lock is released, so Dispose waits for this flush; once disposed is
        // set, no new one is counted.
        ++flushesRunning;
    }
    try {
        Flush();
    } catch (...) {
        // Nothing to report to: the platform's thread must not see the failure.
    }
    std::lock_guard lock(loopLock);
    --flushesRunning;
    loopIdle.notify_all();
}

void RemoteLogger::Core::StartLoop() {
    if (disposed) return;
    ScheduleStep(++loop);
}

void RemoteLogger::Core::ScheduleStep(std::uint64_t id) {
    std::weak_ptr<Core> weak = weak_from_this();
    timer = pool->Schedule(intervalMs, [weak, id] { Step(weak, id); });
}

void RemoteLogger::Core::CancelLoop() {
    // Bumping the id stops a step that the timer cancel comes too late for. Say loop 1 is paused
    // (id 2) and resumed (id 3): a late step with id 1 finds paused false again, yet returns on
    // the mismatch.
    ++loop;
    if (timer != 0) pool->CancelTimer(timer);
    timer = 0;
}

void RemoteLogger::Core::Step(const std::weak_ptr<Core>& weak, std::uint64_t id) {
    auto self = weak.lock();
    if (!self) return;
    {
        std::lock_guard lock(self->loopLock);
        if (self->disposed || self->paused || id != self->loop) return;
        // This timer has fired, so a CancelLoop during the flush must find no timer to cancel.
        self->timer = 0;
        ++self->flushesRunning;
    }
    bool failed = false;
    try {
        self->Flush();
    } catch (...) {
        // A failed flush ends this loop; the next pause and resume start a new one.
        failed = true;
    }
    std::lock_guard lock(self->loopLock);
    --self->flushesRunning;
    self->loopIdle.notify_all();
    // The state is checked again because a pause, resume or dispose may have come during the
    // flush. The next wait starts only now, after the flush, so two steps of one loop never
    // overlap.
    if (!failed && !self->disposed && !self->paused && id == self->loop) self->ScheduleStep(id);
}

void RemoteLogger::Core::Flush() {
    std::vector<LogMessage> batch;
    {
        std::lock_guard lock(bufferLock);
        // Records move out under the lock and the body is built outside it, so Log is held up only
        // for the move.
        batch.assign(std::make_move_iterator(buffer.begin()), std::make_move_iterator(buffer.end()));
        buffer.clear();
    }
    if (batch.empty()) return;
    LoggingServiceRequestBody body;
    body.Messages = std::move(batch);
    if (identification) {
        body.ProjectName = identification->BundleId();
        body.ProjectVersion = identification->GameVersion();
        body.ProjectId = identification->GameTokenId();
    }
    body.SessionId = sessionId;
    // The upload is not awaited: the batch is gone from the buffer whatever becomes of it.
    auto upload = serviceClient->SendFlushDispatcher(std::move(body));
    (void)upload;
}

}  // namespace Orvane::Platform::Logging::Remote
