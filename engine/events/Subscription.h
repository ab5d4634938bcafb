#pragma once

#include <functional>
#include <utility>

namespace engine {

// A handle to one handler of an event. Destroying or resetting it unsubscribes, so an owner
// that keeps its subscriptions as members can never be called after it is gone. `Detach()`
// leaves the handler subscribed for the event's whole life.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe(std::move(unsubscribe)) {}
    ~Subscription() { Unsubscribe(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : unsubscribe(std::exchange(other.unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            unsubscribe = std::exchange(other.unsubscribe, nullptr);
        }
        return *this;
    }

    // Removes the handler; safe to call more than once and after the event is gone.
    void Unsubscribe() {
        if (auto fn = std::exchange(unsubscribe, nullptr)) fn();
    }
    // Keeps the handler subscribed and forgets it.
    void Detach() { unsubscribe = nullptr; }
    bool Active() const { return static_cast<bool>(unsubscribe); }

private:
    std::function<void()> unsubscribe;
};

// A subscription kept by a component: the component's copy (an instantiated object) starts
// unsubscribed and subscribes on its own, so two copies never share one handler.
class ComponentSubscription : public Subscription {
public:
    ComponentSubscription() = default;
    ComponentSubscription(const ComponentSubscription&) : Subscription() {}
    ComponentSubscription& operator=(const ComponentSubscription&) { return *this; }
    ComponentSubscription& operator=(Subscription&& other) noexcept {
        Subscription::operator=(std::move(other));
        return *this;
    }
};

}  // namespace engine
