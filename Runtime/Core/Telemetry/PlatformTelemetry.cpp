/*
 * Sends changed metric instruments to a collector on a repeating timer, as long as this
 * installation falls inside the sampling rate. The constructor starts a loop in which each tick
 * flushes and then schedules the next. Flush turns the dirty instruments into one request body and
 * hands it to the service client. Pause, Resume and Dispose steer the loop through the
 * mutex-guarded state in Loop, where a generation number tells a tick whether it still belongs to
 * the current run.
 */
#include "Runtime/Core/Telemetry/PlatformTelemetry.h"

#include <exception>
#include <random>

namespace Orvane::Platform::Telemetry {

namespace {

// A disabled interval must not make the loop spin.
constexpr std::int64_t kFallbackIntervalMs = 1000;

// Gives a number from 0 up to but not including 1. The generator is shared across the process and
// not thread-safe in itself, so the lock covers each draw.
double DrawSampleSubject() {
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard guard(lock);
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

}  // namespace

// The running loop's state. Timer work holds it, not the service, so a wake-up after Dispose
// finds `disposed` and leaves without touching the service.
struct PlatformTelemetry::Loop {
    std::mutex mutex;
    std::condition_variable idle;
    PlatformTelemetry* owner = nullptr;
    engine::ThreadPool* pool = nullptr;
    bool disposed = false;
    bool flushing = false;
    // Raised by each start, pause and dispose, because cancelling can come too late for a tick
    // that has already begun. Example: the first start makes it 1, a pause 2, a resume 3; a tick
    // still carrying 1 fails its next check and does not reschedule, so one chain of ticks lives
    // on.
    std::uint64_t generation = 0;
    engine::ThreadPool::TimerId timer = 0;

    // The caller holds `mutex`, which guards `timer`. The interval is read anew each time, so
    // changed options count from the next scheduling.
    void ScheduleLocked(const std::shared_ptr<Loop>& self, std::uint64_t gen) {
        timer = pool->Schedule(owner->Interval(), [self, gen] { self->Tick(self, gen); });
    }

    void Tick(const std::shared_ptr<Loop>& self, std::uint64_t gen) {
        {
            std::lock_guard lock(mutex);
            // `disposed` has to be tested first: after Dispose the owner may be destroyed, and the
            // short circuit keeps `owner->paused` from being read.
            if (disposed || gen != generation || owner->paused.load()) return;
            // Set under the same lock as the check, so Dispose sees either no flush or one it must
            // wait for. The flush itself runs unlocked, which lets Pause and Dispose take the
            // mutex meanwhile.
            flushing = true;
        }
        bool failed = false;
        try {
            owner->Flush();
        } catch (const std::exception& e) {
            // The loop ends here; the next pause and resume start a new one.
            failed = true;
            if (owner->logger) owner->logger->LogError(e, "[Telemetry] Flush failed");
        }
        std::lock_guard lock(mutex);
        flushing = false;
        idle.notify_all();
        // Checked again because a pause or dispose may have come during the flush. Scheduling only
        // now keeps the ticks of one run from overlapping.
        if (!failed && !disposed && gen == generation && !owner->paused.load()) ScheduleLocked(self, gen);
    }
};

PlatformTelemetry::PlatformTelemetry(std::shared_ptr<ITelemetryOptions> givenOptions,
                                     std::shared_ptr<IPlatformIdentification> identification,
                                     std::shared_ptr<ApplicationEvents::IPlatformApplicationEvents> events,
                                     std::shared_ptr<IPlatformNetworking> networking,
                                     std::shared_ptr<Threading::IPlatformThreading> threading,
                                     std::shared_ptr<Logging::IPlatformLogger> givenLogger,
                                     PlatformEnvironment environment, PlatformType platformType,
                                     std::shared_ptr<ServiceClient> givenClient, engine::ThreadPool* givenPool)
    : options(givenOptions ? std::move(givenOptions) : std::make_shared<TelemetryOptions>()),
      logger(std::move(givenLogger)), sampleSubject(DrawSampleSubject()),
      applicationEvents(std::move(events)), loop(std::make_shared<Loop>()),
      pool(givenPool ? givenPool : &engine::ThreadPool::Default()) {
    UpdateSamplingRate(options->SamplingRate());
    internalMetrics = std::make_shared<PlatformMetrics>(identification, platformType, environment,
                                                        options->AdditionalGlobalTags());
    serviceClient = givenClient ? std::move(givenClient)
                                : std::make_shared<TelemetryServiceClient>(std::move(networking), std::move(threading));
    loop->owner = this;
    loop->pool = pool;
    StartLoop();
    if (applicationEvents) {
        backgroundSubscription = applicationEvents->ApplicationEnteredBackground().Subscribe([this] { OnBackground(); });
        foregroundSubscription = applicationEvents->ApplicationEnteredForeground().Subscribe([this] { Resume(); });
    }
    Serialization::Attribute serviceName;
    serviceName.Key = "service.name";
    serviceName.Value.StringValue = identification ? identification->TenantId() : std::string();
    resource.Attributes.push_back(std::move(serviceName));
}

PlatformTelemetry::~PlatformTelemetry() { Dispose(); }

std::shared_ptr<ITelemetryOptions> PlatformTelemetry::Options() const {
    std::lock_guard lock(optionsLock);
    return options;
}

void PlatformTelemetry::SetOptions(std::shared_ptr<ITelemetryOptions> value) {
    if (!value) return;
    std::lock_guard lock(optionsLock);
    options = std::move(value);
}

void PlatformTelemetry::UpdateSamplingRate(double samplingRate) {
    Options()->SetSamplingRate(samplingRate);
    if (IsEnabled() && logger) logger->LogInfo("[Telemetry] User was sampled, telemetry enabled.");
}

// The subject is drawn once per service, so a new rate moves the threshold and not the draw: a
// subject of 0.3 is on at a rate of 0.5 and off at 0.2. With the strict comparison 0 means nobody
// and 1 everybody.
bool PlatformTelemetry::IsEnabled() const { return sampleSubject < Options()->SamplingRate(); }

std::int64_t PlatformTelemetry::Interval() const {
    const auto interval = Options()->FlushInterval();
    return interval <= 0 ? kFallbackIntervalMs : interval;
}

void PlatformTelemetry::Flush() {
    // While disabled, the instruments stay dirty and the loop keeps ticking, so raising the rate
    // later needs no restart.
    if (!IsEnabled()) return;
    std::vector<std::shared_ptr<Serialization::IMetric>> metrics;
    for (const auto& instrument : internalMetrics->GetInstrumentList()) {
        if (!instrument->IsDirty()) continue;
        metrics.push_back(instrument->GetOpenTelemetryMetric());
        instrument->SetIsDirty(false);
    }
    if (metrics.empty()) return;
    Serialization::TelemetryServiceRequestBody body;
    Serialization::ResourceMetric resourceMetric;
    resourceMetric.Resource = resource;
    resourceMetric.ScopeMetrics.push_back(Serialization::ScopeMetric{std::move(metrics)});
    body.ResourceMetrics.push_back(std::move(resourceMetric));
    if (logger) logger->LogInfo("[Telemetry] Flushing metrics");
    // Not awaited: a failed send loses this batch, the instruments go on for the next one.
    (void)serviceClient->SendFlushDispatcher(std::move(body));
}

void PlatformTelemetry::StartLoop() {
    std::lock_guard lock(loop->mutex);
    if (loop->disposed) return;
    loop->ScheduleLocked(loop, ++loop->generation);
}

void PlatformTelemetry::Pause() {
    if (paused.exchange(true)) return;
    std::lock_guard lock(loop->mutex);
    ++loop->generation;
    pool->CancelTimer(loop->timer);
}

void PlatformTelemetry::Resume() {
    // Does nothing unless paused; a second start would put a new generation in place of the
    // running one.
    if (!paused.exchange(false)) return;
    StartLoop();
}

void PlatformTelemetry::OnBackground() {
    Pause();
    {
        std::lock_guard lock(loop->mutex);
        if (loop->disposed) return;
    }
    Flush();
}

void PlatformTelemetry::Dispose() {
    backgroundSubscription.Unsubscribe();
    foregroundSubscription.Unsubscribe();
    std::unique_lock lock(loop->mutex);
    if (loop->disposed) return;
    loop->disposed = true;
    ++loop->generation;
    pool->CancelTimer(loop->timer);
    // The wait releases the mutex, which the running tick needs to clear `flushing`. That tick
    // then finds `disposed` set and does not reschedule, so the members can be destroyed
    // afterwards.
    loop->idle.wait(lock, [this] { return !loop->flushing; });
}

}  // namespace Orvane::Platform::Telemetry
