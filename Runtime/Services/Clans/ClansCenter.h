#pragma once

#include <memory>
#include <optional>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Clans/ClansOptions.h"

namespace Orvane::Platform::Clans {

// The clans client, as the facade hands it out.
class IClansCenter {
public:
    virtual ~IClansCenter() = default;
};

// SDK-internal: how the builder starts the clans service.
class IClansInternal {
public:
    virtual ~IClansInternal() = default;
    virtual void Initialize(const ClansOptions& clansOptions, std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<IPlatformIdentification> identification,
                            std::shared_ptr<IPlatformNetworking> networking,
                            std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager) = 0;
};

// The clans client. Holds threading, identification and the logger; `Initialize` keeps the
// options and the services it is given. It sends no requests of its own.
class ClansCenter : public IClansCenter, public IClansInternal {
public:
    ClansCenter(std::shared_ptr<Threading::IPlatformThreading> threading,
                std::shared_ptr<IPlatformIdentification> identification, std::shared_ptr<Logging::IPlatformLogger> logger)
        : threading(std::move(threading)), identification(std::move(identification)), logger(std::move(logger)) {}

    void Initialize(const ClansOptions& clansOptions, std::shared_ptr<Analytics::IAnalytics> analyticsService,
                    std::shared_ptr<IPlatformIdentification> identificationService,
                    std::shared_ptr<IPlatformNetworking> networkingService,
                    std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManagerService) override {
        options = clansOptions;
        analytics = std::move(analyticsService);
        identification = std::move(identificationService);
        networking = std::move(networkingService);
        accountManager = std::move(accountManagerService);
        ++initializeCount;
    }

    int InitializeCount() const { return initializeCount; }

private:
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::optional<ClansOptions> options;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<Account::IPlatformAccountManagerInternal> accountManager;
    int initializeCount = 0;
};

}  // namespace Orvane::Platform::Clans
