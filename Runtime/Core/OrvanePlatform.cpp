#include "Runtime/Core/OrvanePlatform.h"

#include <exception>
#include <mutex>

#include "Runtime/Core/Logging/PlatformLogger.h"
#include "Runtime/Core/Logging/Remote/RemoteLogger.h"
#include "Runtime/Core/Telemetry/PlatformTelemetry.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/DeepLink/IDeepLinkService.h"
#include "Runtime/Services/Metagame/IMetagameConnection.h"
#include "Runtime/Services/Notifications/NotificationCenter.h"
#include "engine/log/Log.h"

namespace Orvane::Platform {

namespace {
std::mutex sharedLock;
std::shared_ptr<OrvanePlatform> sharedInstance;

// Runs one disposal step; keeps the first failure so the remaining steps still run.
template <class Step>
void RunStep(std::exception_ptr& firstFailure, Step&& step) {
    try {
        step();
    } catch (...) {
        if (!firstFailure) firstFailure = std::current_exception();
    }
}
}  // namespace

std::shared_ptr<OrvanePlatform> OrvanePlatform::Create(const IOrvanePlatformOptions& options) {
    std::shared_ptr<OrvanePlatform> facade(new OrvanePlatform(options.Environment()));
    std::lock_guard lock(sharedLock);
    sharedInstance = facade;
    return facade;
}

std::shared_ptr<OrvanePlatform> OrvanePlatform::SharedInstance() {
    std::lock_guard lock(sharedLock);
    return sharedInstance;
}

void OrvanePlatform::ClearSharedInstance(const std::shared_ptr<OrvanePlatform>& facade) {
    std::lock_guard lock(sharedLock);
    if (sharedInstance == facade) sharedInstance.reset();
}

void OrvanePlatform::ResetOnApplicationLoad() {
    std::shared_ptr<OrvanePlatform> previous;
    {
        std::lock_guard lock(sharedLock);
        previous = std::move(sharedInstance);
        sharedInstance.reset();
    }
    if (previous) engine::Log::Info("[OrvanePlatform] Resetting state.");
}

void OrvanePlatform::ResetForTests() {
    std::lock_guard lock(sharedLock);
    sharedInstance.reset();
}

void OrvanePlatform::Dispose() {
    if (disposed) return;
    disposed = true;

    std::exception_ptr firstFailure;
    if (analytics) RunStep(firstFailure, [&] { analytics->Dispose(); });
    if (notificationCenter) RunStep(firstFailure, [&] { notificationCenter->Dispose(); });
    if (remoteConfig) RunStep(firstFailure, [&] { remoteConfig->Dispose(); });
    if (metagameConnection) RunStep(firstFailure, [&] { metagameConnection->Dispose(); });
    if (deepLink) RunStep(firstFailure, [&] { deepLink->Dispose(); });
    if (applicationEvents) RunStep(firstFailure, [&] { applicationEvents->Dispose(); });

    // The flush loops run on the thread pool and would keep sending for a facade nobody can
    // reach any more (and, after a rebuild, beside the new facade's loops).
    if (auto platformTelemetry = std::dynamic_pointer_cast<Telemetry::PlatformTelemetry>(telemetry)) {
        RunStep(firstFailure, [&] { platformTelemetry->Dispose(); });
    }
    if (auto platformLogger = std::dynamic_pointer_cast<Logging::PlatformLogger>(logger)) {
        if (auto remote = std::dynamic_pointer_cast<Logging::Remote::RemoteLogger>(platformLogger->RemoteLogger())) {
            RunStep(firstFailure, [&] { remote->Dispose(); });
        }
    }

    // Only this facade: a newer build stays the shared instance. Released outside the lock and
    // after the last use of a member, since it may be the last reference to this facade.
    std::shared_ptr<OrvanePlatform> released;
    {
        std::lock_guard lock(sharedLock);
        if (sharedInstance.get() == this) released = std::move(sharedInstance);
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace Orvane::Platform
