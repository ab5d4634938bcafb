/*
 * Passes a request for the store content on to the configuration handler, and the handler's answer
 * goes straight to the caller's callbacks.
 */
#pragma once

#include <memory>

#include "Runtime/Services/Store/Handlers/StoreConfigurationHandler.h"

namespace Orvane::Platform::Store::Providers {

// The store content read straight from the backend, past the store cache.
class IStoreConfigurationProvider {
public:
    virtual ~IStoreConfigurationProvider() = default;

    virtual void RequestStoreContent(Handlers::StoreContentCallback success, Handlers::ErrorCallback failure) = 0;
};

class StoreConfigurationProvider : public IStoreConfigurationProvider {
public:
    explicit StoreConfigurationProvider(std::shared_ptr<Handlers::IStoreConfigurationHandler> handler)
        : handler(std::move(handler)) {}

    // Both callbacks are moved on unwrapped, so nothing is logged, converted or stored on the way.
    // The handler is used without a check and must not be null.
    void RequestStoreContent(Handlers::StoreContentCallback success, Handlers::ErrorCallback failure) override {
        handler->RequestStoreContent(std::move(success), std::move(failure));
    }

private:
    std::shared_ptr<Handlers::IStoreConfigurationHandler> handler;
};

}  // namespace Orvane::Platform::Store::Providers
