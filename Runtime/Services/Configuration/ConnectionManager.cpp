/*
 * Caches one reachability reading, keyed by the frame counter.
 */
#include "Runtime/Services/Configuration/ConnectionManager.h"

#include "engine/loop/Time.h"

namespace Orvane::Platform::Configuration {

bool ConnectionManager::IsNetworkReachable() {
    const std::int32_t frame = engine::Time::frameCount;
    if (answeredInFrame == frame) return reachable;
    reachable = read() != engine::NetworkReachability::NotReachable;
    // Stored only after read() returns, so a throwing reader is asked again in the same frame.
    answeredInFrame = frame;
    return reachable;
}

}  // namespace Orvane::Platform::Configuration
