/*
 * Makes the session id once in a function-local static, so all instances of the provider return
 * the same string.
 */
#include "Runtime/Core/Logging/Providers/SessionIDProvider.h"

#include "Runtime/Core/Utilities/Generators.h"

namespace Orvane::Platform::Logging::Providers {

std::string SessionIDProvider::GetSessionID() {
    static const std::string sessionId = GuidGenerator().GenerateId();
    return sessionId;
}

}  // namespace Orvane::Platform::Logging::Providers
