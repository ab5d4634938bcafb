#pragma once

#include <cstdint>
#include <functional>

#include "platform/java/JavaProxy.h"

namespace Orvane::Platform::PlayerConsent {

// What the Java consent wrapper calls back, each on a Java thread: the should-ask flag, status
// updates and resolved statuses.
class PlayerConsentAndroidCallbackBridge : public platform::java::JavaProxy {
public:
    PlayerConsentAndroidCallbackBridge(std::function<void(bool)> onShouldAskForConsentUpdated,
                                       std::function<void(std::int32_t)> onConsentStatusUpdated,
                                       std::function<void(std::int32_t)> onConsentResolved);

private:
    std::function<void(bool)> onShouldAskForConsentUpdated;
    std::function<void(std::int32_t)> onConsentStatusUpdated;
    std::function<void(std::int32_t)> onConsentResolved;
};

}  // namespace Orvane::Platform::PlayerConsent
