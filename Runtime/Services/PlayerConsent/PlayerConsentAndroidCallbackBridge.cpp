/*
 * Turns the calls the Java consent wrapper makes by method name into calls of three C++ functions.
 * The constructor stores the functions and registers one handler for each name; a handler reads
 * the first argument, passes it on and returns an empty value to Java.
 */
#include "Runtime/Services/PlayerConsent/PlayerConsentAndroidCallbackBridge.h"

#include <utility>

#include "platform/java/BridgeServices.h"
#include "platform/java/JavaObject.h"

namespace Orvane::Platform::PlayerConsent {

namespace {

template <class T>
T Argument(const std::vector<platform::java::Value>& args) {
    // A call that comes without arguments yields false or 0 instead of reading past the end of the
    // list.
    return args.empty() ? T() : platform::java::detail::FromValue<T>(args[0]);
}

}  // namespace

PlayerConsentAndroidCallbackBridge::PlayerConsentAndroidCallbackBridge(
    std::function<void(bool)> onShouldAskForConsentUpdated, std::function<void(std::int32_t)> onConsentStatusUpdated,
    std::function<void(std::int32_t)> onConsentResolved)
    : JavaProxy(platform::java::classes::PlayerConsentCallbackBridge),
      onShouldAskForConsentUpdated(std::move(onShouldAskForConsentUpdated)),
      onConsentStatusUpdated(std::move(onConsentStatusUpdated)),
      onConsentResolved(std::move(onConsentResolved)) {
    using platform::java::Value;
    // The explicit this-> reaches the member: the constructor parameter of the same name hides it
    // and has already been moved from.
    On("OnShouldAskForConsentUpdated", [this](const std::vector<Value>& args) -> Value {
        if (this->onShouldAskForConsentUpdated) this->onShouldAskForConsentUpdated(Argument<bool>(args));
        return {};
    });
    On("OnConsentStatusUpdated", [this](const std::vector<Value>& args) -> Value {
        if (this->onConsentStatusUpdated) this->onConsentStatusUpdated(Argument<std::int32_t>(args));
        return {};
    });
    On("OnConsentResolved", [this](const std::vector<Value>& args) -> Value {
        if (this->onConsentResolved) this->onConsentResolved(Argument<std::int32_t>(args));
        return {};
    });
}

}  // namespace Orvane::Platform::PlayerConsent
