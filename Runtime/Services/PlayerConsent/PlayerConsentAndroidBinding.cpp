/*
 * Connects the consent interface to the Java wrapper through static calls. The constructor makes a
 * callback bridge and hands it to the wrapper, whose reports then come back as the two events.
 */
#include "Runtime/Services/PlayerConsent/PlayerConsentAndroidBinding.h"

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "platform/java/BridgeServices.h"

namespace Orvane::Platform::PlayerConsent {

PlayerConsentAndroidBinding::PlayerConsentAndroidBinding() : wrapper(platform::java::classes::PlayerConsentWrapper) {
    // The bridge gets only a weak pointer, so a callback that arrives after the events are gone
    // does nothing; the lock keeps them alive while one is raised.
    std::weak_ptr<Events> weak = events;
    callbackBridge = std::make_shared<PlayerConsentAndroidCallbackBridge>(
        [weak](bool shouldAsk) {
            if (auto e = weak.lock(); e && e->shouldAsk.Count() > 0) e->shouldAsk.Raise(shouldAsk);
        },
        // Status updates are followed by a resolved status, which is the one passed on.
        [](std::int32_t) {},
        [weak](std::int32_t status) {
            if (auto e = weak.lock(); e && e->resolved.Count() > 0)
                e->resolved.Raise(static_cast<DataCollectionConsentStatus>(status));
        });
    wrapper.CallStatic("Init", AndroidActivityAccessor::Instance().Context(), callbackBridge);
}

void PlayerConsentAndroidBinding::GrantConsent() { wrapper.CallStatic("grantConsent"); }

void PlayerConsentAndroidBinding::RevokeConsent() { wrapper.CallStatic("revokeConsent"); }

DataCollectionConsentStatus PlayerConsentAndroidBinding::GetCurrentConsentStatus() {
    // The cast relies on the wrapper's numbers matching the enum's values: 2 is read as `Granted`.
    return static_cast<DataCollectionConsentStatus>(wrapper.CallStatic<std::int32_t>("getCurrentConsentStatus"));
}

bool PlayerConsentAndroidBinding::IsInRegulatedRegion() { return wrapper.CallStatic<bool>("isInRegulatedRegion"); }

bool PlayerConsentAndroidBinding::ShouldAskForConsent() { return wrapper.CallStatic<bool>("shouldAskForConsent"); }

}  // namespace Orvane::Platform::PlayerConsent
