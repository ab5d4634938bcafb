#pragma once

#include <memory>
#include <optional>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Purchases/IPurchases.h"
#include "Runtime/Services/Store/StoreAdapters.h"
#include "Runtime/Services/Store/StoreOptions.h"

namespace Orvane::Platform::Store {

// The client of the store backend, as the facade hands it out.
class IStore {
public:
    virtual ~IStore() = default;
};

// SDK-internal: how the builder starts the store.
class IStoreInternal {
public:
    virtual ~IStoreInternal() = default;
    virtual void Initialize(const StoreOptions& storeOptions, std::shared_ptr<Purchases::IPurchases> purchases,
                            std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<IPlatformIdentification> identification,
                            std::shared_ptr<IPlatformNetworking> networking) = 0;
};

// The store client. Holds threading and the logger; `Initialize` keeps the options and the
// services it is given. It sends no requests of its own.
class Store : public IStore, public IStoreInternal {
public:
    Store(std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Logging::IPlatformLogger> logger)
        : threading(std::move(threading)), logger(std::move(logger)) {}

    void Initialize(const StoreOptions& storeOptions, std::shared_ptr<Purchases::IPurchases> purchasesService,
                    std::shared_ptr<Analytics::IAnalytics> analyticsService,
                    std::shared_ptr<IPlatformIdentification> identificationService,
                    std::shared_ptr<IPlatformNetworking> networkingService) override {
        options = storeOptions;
        purchases = std::move(purchasesService);
        analytics = std::move(analyticsService);
        identification = std::move(identificationService);
        networking = std::move(networkingService);
        ++initializeCount;
    }

    // The options of the latest `Initialize`; none before it.
    const std::optional<StoreOptions>& Options() const { return options; }
    int InitializeCount() const { return initializeCount; }
    const std::shared_ptr<Purchases::IPurchases>& PurchasesService() const { return purchases; }

private:
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::optional<StoreOptions> options;
    std::shared_ptr<Purchases::IPurchases> purchases;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<IPlatformNetworking> networking;
    int initializeCount = 0;
};

}  // namespace Orvane::Platform::Store
