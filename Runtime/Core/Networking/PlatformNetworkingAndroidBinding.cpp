/*
 * Hands platform headers to the Java side as one JSON object that maps each name to a single text,
 * in the collection's order.
 */
#include <nlohmann/json.hpp>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworkingBinding.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaObject.h"

namespace Orvane::Platform::Networking {

void PlatformNetworkingAndroidBinding::SetPlatformHeader(const NameValueCollection& headers) {
    nlohmann::ordered_json first = nlohmann::ordered_json::object();
    for (const auto& entry : headers.Entries()) {
        // Needed because front() below is undefined on an empty list.
        if (entry.Values.empty()) continue;
        if (entry.Values.size() > 1 && logger) {
            logger->LogWarning("Header $" + entry.Key +
                               " contains multiple values, only the first one will be passed into the native layer.");
        }
        first[entry.Key] = entry.Values.front();
    }
    const platform::java::JavaClass bridge(platform::java::classes::PlatformNetworking);
    // dump() throws on text that is not valid UTF-8; PlatformNetworking::SetPlatformHeader catches
    // that and keeps its own copy of the headers.
    bridge.CallStatic("setPlatformHeaderFromJSON", first.dump());
}

}  // namespace Orvane::Platform::Networking
