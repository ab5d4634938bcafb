#include "Runtime/Services/Quelmo/EventManager.h"

#include <exception>
#include <stdexcept>

#include "engine/log/Log.h"

namespace Quelmo {

void EventManager::AddCallback(uint32_t id, SuccessCallback success, ErrorCallback error) {
    if (id == 0) return;
    if ((success && successes.contains(id)) || (error && errors.contains(id)))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(id));
    if (success) successes.emplace(id, std::move(success));
    if (error) errors.emplace(id, std::move(error));
}

void EventManager::RemoveCallback(uint32_t id) {
    successes.erase(id);
    errors.erase(id);
}

void EventManager::InvokeResponse(uint32_t id, const std::string& bytes) {
    SuccessCallback callback;
    if (auto found = successes.find(id); found != successes.end()) callback = std::move(found->second);
    RemoveCallback(id);
    if (callback) callback(bytes);
}

void EventManager::InvokeError(uint32_t id, const QuelmoError& error) {
    ErrorCallback callback;
    if (auto found = errors.find(id); found != errors.end()) callback = std::move(found->second);
    RemoveCallback(id);
    if (callback) callback(error);
}

void EventManager::AddOnRoute(const std::string& route, PushCallback callback) {
    if (callback) routes[route].push_back(std::move(callback));
}

void EventManager::RemoveRoute(const std::string& route) { routes.erase(route); }

void EventManager::InvokePush(const std::string& route, const std::string& bytes) {
    const auto found = routes.find(route);
    if (found == routes.end()) return;
    // A callback may subscribe or unsubscribe while the push runs.
    const std::vector<PushCallback> callbacks = found->second;
    for (const auto& callback : callbacks) callback(bytes);
}

void EventManager::Dispose() {
    // Taken out first: an error callback may start a request on another client, never on this one.
    auto pending = std::move(errors);
    errors.clear();
    for (auto& [id, callback] : pending) {
        try {
            callback(QuelmoError("QLM-LIB-INT", "quelmo exited"));
        } catch (const std::exception& e) {
            engine::Log::Error("QuelmoClient error callback of request {0} failed: {1}", id, e.what());
        }
    }
    successes.clear();
    routes.clear();
    errors.clear();
}

}  // namespace Quelmo
