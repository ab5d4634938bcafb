/*
 * Supplies the ad-tracking status, the advertising id and a resolved event for three kinds of
 * host. The Android binding queues one background read that fills a shared state, publishes the
 * status and then raises the event; later calls just read that state or raise the event again. The
 * editor binding needs no read and flips its status on demand, while the unsupported binding
 * throws from every operation.
 */
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyBindings.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <stdexcept>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "engine/log/Log.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaObject.h"

namespace Orvane::Platform::TrackingTransparency {

namespace {

bool IsBlank(const std::optional<std::string>& text) {
    // No text and empty text both count as blank, since all_of is true for an empty range. The
    // unsigned char parameter keeps bytes above 127 from reaching isspace as negative values,
    // which would be undefined.
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

[[noreturn]] void NotImplemented() { throw std::logic_error("The method or operation is not implemented."); }

}  // namespace

TrackingTransparencyAndroidBinding::TrackingTransparencyAndroidBinding(
    std::shared_ptr<Threading::IPlatformThreading> threading) {
    // The task is not awaited: the outcome reaches the callbacks, and a read never faults it.
    threading
        ->Dispatch([state = state] { ReadAdvertisementId(state); },
                   Threading::DispatchOptions(Threading::ThreadType::Background, true))
        .Forget();
}

void TrackingTransparencyAndroidBinding::ReadAdvertisementId(const std::shared_ptr<State>& state) {
    TrackingTransparencyStatus resolved = TrackingTransparencyStatus::Denied;
    try {
        const platform::java::JavaClass identification(platform::java::classes::PlatformIdentification);
        const auto id = identification.CallStatic<std::optional<std::string>>(
            "getAdId", AndroidActivityAccessor::Instance().Context());
        if (!IsBlank(id)) {
            // The lock ends with this block, before the event is raised, so a callback may call
            // AdvertisementId without deadlocking on this mutex. The id is also written before the
            // status is stored, so a reader that sees Granted finds the id in place.
            std::lock_guard lock(state->mutex);
            state->advertisementId = *id;
            resolved = TrackingTransparencyStatus::Granted;
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("[Platform] Could not read the advertising id, ad tracking is denied: " +
                             std::string(e.what()));
    }
    // The status is set before the callbacks are read, so a subscriber never misses the answer.
    state->status.store(resolved);
    state->resolved.Raise(resolved);
}

engine::Subscription TrackingTransparencyAndroidBinding::OnTrackingTransparencyResolvedBindingAction(
    TrackingTransparencyCallback callback) {
    return state->resolved.Subscribe(std::move(callback));
}

TrackingTransparencyStatus TrackingTransparencyAndroidBinding::CurrentStatus() const { return state->status.load(); }

std::string TrackingTransparencyAndroidBinding::AdvertisementId() const {
    // The read may replace the string on another thread, so the copy is made under the lock.
    std::lock_guard lock(state->mutex);
    return state->advertisementId;
}

void TrackingTransparencyAndroidBinding::ShowPopup() { state->resolved.Raise(state->status.load()); }

engine::Subscription TrackingTransparencyEditorBinding::OnTrackingTransparencyResolvedBindingAction(
    TrackingTransparencyCallback callback) {
    return resolved.Subscribe(std::move(callback));
}

void TrackingTransparencyEditorBinding::ShowPopup() {
    const TrackingTransparencyStatus next = status.load() == TrackingTransparencyStatus::Granted
                                                ? TrackingTransparencyStatus::Denied
                                                : TrackingTransparencyStatus::Granted;
    // Stored before the event is raised, so a callback that asks for CurrentStatus gets the same
    // value it was handed. The first popup goes from Granted to Denied.
    status.store(next);
    resolved.Raise(next);
}

engine::Subscription TrackingTransparencyUnsupportedBinding::OnTrackingTransparencyResolvedBindingAction(
    TrackingTransparencyCallback) {
    // TrackingTransparencyService subscribes in its constructor, so building it over this binding
    // already throws.
    NotImplemented();
}
TrackingTransparencyStatus TrackingTransparencyUnsupportedBinding::CurrentStatus() const { NotImplemented(); }
std::string TrackingTransparencyUnsupportedBinding::AdvertisementId() const { NotImplemented(); }
void TrackingTransparencyUnsupportedBinding::ShowPopup() { NotImplemented(); }

}  // namespace Orvane::Platform::TrackingTransparency
