/*
 * Passes consent answers and events between the game and the native binding. The constructor
 * subscribes to the binding and re-raises what it reports through two events of its own, to which
 * game listeners are attached. Each listener runs inside Guarded, so one that throws is logged and
 * does not stop the raise.
 */
#include "Runtime/Services/PlayerConsent/PlatformPlayerConsent.h"

#include <exception>
#include <utility>

#include "Runtime/Services/PlayerConsent/PlayerConsentAndroidBinding.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::PlayerConsent {

PlatformPlayerConsent::PlatformPlayerConsent(std::shared_ptr<Logging::IPlatformLogger> logger,
                                             std::shared_ptr<IPlayerConsentNativeBinding> nativeBinding)
    : logger(std::move(logger)), nativeBinding(std::move(nativeBinding)) {
    // `this->` is needed: the parameter has the same name and was already moved from.
    if (!this->nativeBinding) this->nativeBinding = std::make_shared<PlayerConsentAndroidBinding>();
    resolvedSubscription = this->nativeBinding->OnConsentResolvedBindingAction().Subscribe(
        [this](DataCollectionConsentStatus status) { onConsentStatusUpdated.Raise(status); });
    shouldAskSubscription = this->nativeBinding->OnShouldAskForConsentUpdatedBindingAction().Subscribe(
        [this](bool shouldAsk) {
            // A report of false is dropped, so listeners hear only that a request is needed.
            if (shouldAsk) onConsentRequestRequired.Raise();
        });
}

template <class F, class... A>
void PlatformPlayerConsent::Guarded(const F& listener, const A&... args) {
    try {
        listener(args...);
    } catch (const std::exception& e) {
        if (logger) logger->LogError(e, "[PlayerConsent] A consent listener failed.");
    } catch (...) {
        if (logger) logger->LogError("[PlayerConsent] A consent listener failed.");
    }
}

engine::Subscription PlatformPlayerConsent::OnConsentStatusUpdated(StatusListener listener) {
    if (!listener) return {};
    auto shared = std::make_shared<StatusListener>(std::move(listener));
    engine::Subscription subscription = onConsentStatusUpdated.Subscribe(
        [this, shared](DataCollectionConsentStatus status) { Guarded(*shared, status); });
    // Subscribing comes before reading the status so that a change in between is not missed; the
    // listener may then be called twice with the same status. `Unknown` gives no immediate call.
    const DataCollectionConsentStatus current = ConsentStatus();
    if (current != DataCollectionConsentStatus::Unknown) Guarded(*shared, current);
    return subscription;
}

engine::Subscription PlatformPlayerConsent::OnConsentRequestRequired(RequestListener listener) {
    // An empty function would throw when called, so it gets an empty subscription.
    if (!listener) return {};
    return onConsentRequestRequired.Subscribe([this, listener = std::move(listener)] { Guarded(listener); });
}

void PlatformPlayerConsent::ConsentToDataCollection() {
    nativeBinding->GrantConsent();
    if (logger) logger->LogInfo("[PlayerConsent] User granted consent to data collection.");
}

void PlatformPlayerConsent::ForbidDataCollection() {
    nativeBinding->RevokeConsent();
    if (logger) logger->LogInfo("[PlayerConsent] User forbid data collection.");
}

std::string PlatformPlayerConsent::ToString() {
    std::string text = "PlatformPlayerConsent: ";
    // The namespace is spelled out because the member ToString hides the free function of that
    // name.
    text += engine::Format("ConsentStatus={{ {0} }}, ", PlayerConsent::ToString(ConsentStatus()));
    text += engine::Format("IsUserInRegulatedRegion={0}, ", IsUserInRegulatedRegion());
    text += engine::Format("IsConsentRequestRequired={0}", IsConsentRequestRequired());
    return text;
}

}  // namespace Orvane::Platform::PlayerConsent
