#pragma once

#include <memory>
#include <optional>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Store/StoreAdapters.h"
#include "Runtime/Services/Wallet/WalletOptions.h"

namespace Orvane::Platform::Wallet {

// The client of the wallet backend, as the facade hands it out.
class IWallet {
public:
    virtual ~IWallet() = default;
};

// SDK-internal: how the builder starts the wallet, and the adapters the store borrows from it.
class IWalletInternal {
public:
    virtual ~IWalletInternal() = default;
    virtual void Initialize(const WalletOptions& walletOptions, std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<IPlatformIdentification> identification,
                            std::shared_ptr<IPlatformNetworking> networkClient) = 0;
    virtual std::shared_ptr<Store::ICharger> CurrencyCharger() const = 0;
    virtual std::shared_ptr<Store::ICurrencyConverter> CurrencyConverter() const = 0;
};

namespace Client::Internal {

// The wallet client. Holds threading and the logger; `Initialize` keeps the options and the
// services it is given. It sends no requests of its own.
class Wallet : public IWallet, public IWalletInternal {
public:
    Wallet(std::shared_ptr<Threading::IPlatformThreading> threading, std::shared_ptr<Logging::IPlatformLogger> logger)
        : threading(std::move(threading)), logger(std::move(logger)) {}

    void Initialize(const WalletOptions& walletOptions, std::shared_ptr<Analytics::IAnalytics> analyticsService,
                    std::shared_ptr<IPlatformIdentification> identificationService,
                    std::shared_ptr<IPlatformNetworking> networkingService) override {
        options = walletOptions;
        analytics = std::move(analyticsService);
        identification = std::move(identificationService);
        networking = std::move(networkingService);
        ++initializeCount;
    }
    std::shared_ptr<Store::ICharger> CurrencyCharger() const override { return charger; }
    std::shared_ptr<Store::ICurrencyConverter> CurrencyConverter() const override { return converter; }

    int InitializeCount() const { return initializeCount; }

protected:
    std::shared_ptr<Store::ICharger> charger;
    std::shared_ptr<Store::ICurrencyConverter> converter;

private:
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::optional<WalletOptions> options;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IPlatformIdentification> identification;
    std::shared_ptr<IPlatformNetworking> networking;
    int initializeCount = 0;
};

}  // namespace Client::Internal
}  // namespace Orvane::Platform::Wallet
