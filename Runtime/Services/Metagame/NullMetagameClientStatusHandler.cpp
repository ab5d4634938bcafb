#include "Runtime/Services/Metagame/NullMetagameClientStatusHandler.h"

#include <algorithm>

namespace Orvane::Platform::Metagame {

NullMetagameClientStatusHandler::SubscriptionId NullMetagameClientStatusHandler::AddDisconnected(
    DisconnectedHandler handler) {
    std::lock_guard lock(mutex);
    const SubscriptionId id = nextId++;
    disconnected.push_back({id, std::move(handler)});
    return id;
}

void NullMetagameClientStatusHandler::RemoveDisconnected(SubscriptionId id) {
    std::lock_guard lock(mutex);
    std::erase_if(disconnected, [id](const Entry& e) { return e.id == id; });
}

std::size_t NullMetagameClientStatusHandler::DisconnectedSubscriberCount() const {
    std::lock_guard lock(mutex);
    return disconnected.size();
}

}  // namespace Orvane::Platform::Metagame
