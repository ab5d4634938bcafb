/*
 * Joins two sources into one set of events: the frame tick of a hidden object and the lifecycle
 * changes of a platform binding. The constructor creates the object, obtains the binding and then
 * subscribes forwarding lambdas to both. Dispose takes this apart once: it cuts the subscriptions,
 * queues the object's destruction for the main thread and disposes the binding.
 */
#include "Runtime/Core/ApplicationEvents/PlatformApplicationEvents.h"

#include "Runtime/Core/ApplicationEvents/ApplicationEventsAndroidBinding.h"
#include "engine/async/MainThread.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::ApplicationEvents {
namespace {

std::string CountText(size_t count) { return count == 0 ? std::string() : engine::ToText(count); }

}  // namespace

PlatformApplicationEvents::PlatformApplicationEvents(std::shared_ptr<Threading::IPlatformThreading> threading)
    : PlatformApplicationEvents(std::move(threading), nullptr) {}

PlatformApplicationEvents::PlatformApplicationEvents(std::shared_ptr<Threading::IPlatformThreading> threadingService,
                                                     std::shared_ptr<IPlatformApplicationEventsBinding> source) {
    engine::Object* object = engine::Object::Create(HiddenObjectName);
    hiddenObject = object;
    // A constructor that throws gets no destructor call, so the object created above must be
    // removed by hand.
    try {
        // A null source, which the one-argument constructor passes, selects the Android binding.
        binding = source ? std::move(source) : ApplicationEventsAndroidBinding::Create();
    } catch (...) {
        // No service without its lifecycle source; its object must not stay behind.
        engine::DestroyImmediate(object);
        throw;
    }
    threading = std::move(threadingService);
    auto* observer = object->AddComponent<GameObserver>();
    // The three lambdas hold a plain this, so Dispose must unsubscribe them before the events they
    // raise are destroyed.
    tick = observer->OnApplicationUpdate.Subscribe([this] { update.Raise(); });
    bindingForeground = binding->ApplicationEnteredForeground().Subscribe([this] { foreground.Raise(); });
    bindingBackground = binding->ApplicationEnteredBackground().Subscribe([this] { background.Raise(); });
}

PlatformApplicationEvents::~PlatformApplicationEvents() {
    // An exception leaving a destructor would terminate the process, so it is logged instead.
    try {
        Dispose();
    } catch (const std::exception& e) {
        engine::Log::Error("[Platform] Application events could not be disposed: {0}", e.what());
    } catch (...) {
        engine::Log::Error("[Platform] Application events could not be disposed.");
    }
}

void PlatformApplicationEvents::Dispose() {
    {
        std::lock_guard lock(mutex);
        if (disposed) return;
        disposed = true;
    }
    bindingForeground.Unsubscribe();
    bindingBackground.Unsubscribe();
    tick.Unsubscribe();
    // Captures the object reference by value and not this, because the lambda may run after the
    // service is gone.
    auto destroy = [object = hiddenObject] {
        if (object) engine::Destroy(object.Get());
    };
    if (threading) {
        threading->Dispatch(std::move(destroy), Threading::DispatchOptions(Threading::ThreadType::Main, false));
    } else {
        engine::MainThread::Dispatch(std::move(destroy));
    }
    // Comes last, so if it throws, forwarding has already stopped and the object's destruction is
    // already queued.
    binding->Dispose();
}

std::string PlatformApplicationEvents::ToString() const {
    // With one foreground subscriber and no background one, the text holds "invocationListCount=1,
    // " and ends in "invocationListCount=".
    return "ApplicationEvents: " +
           engine::Format("ApplicationEnteredForeground.invocationListCount={0}, ", CountText(foreground.Count())) +
           engine::Format("ApplicationEnteredBackground.invocationListCount={0}", CountText(background.Count()));
}

}  // namespace Orvane::Platform::ApplicationEvents
