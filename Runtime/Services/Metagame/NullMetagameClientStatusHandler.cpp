#include "Runtime/Services/Metagame/NullMetagameClientStatusHandler.h"

#include <algorithm>

namespace Orvane::Platform::Metagame {

NullMetagameClientStatusHandler::SubscriptionId NullMetagameClientStatusHandler::AddDisconnected(
    DisconnectedHandler handler) {
    const SubscriptionId id = nextId.fetch_add(1);
    auto current = disconnected.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        next->push_back({id, handler});
        if (disconnected.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return id;
    }
}

void NullMetagameClientStatusHandler::RemoveDisconnected(SubscriptionId id) {
    auto current = disconnected.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        if (disconnected.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

std::size_t NullMetagameClientStatusHandler::DisconnectedSubscriberCount() const { return disconnected.load()->size(); }

}  // namespace Orvane::Platform::Metagame
