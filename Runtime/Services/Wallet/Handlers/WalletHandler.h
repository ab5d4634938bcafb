#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Services/Wallet/API/Models/WalletModels.h"
#include "Runtime/Services/Wallet/Entities/Currency.h"
#include "Runtime/Services/Wallet/Handlers/HandlerUtils.h"
#include "Runtime/Services/Wallet/Handlers/ServiceRouteProvider.h"

namespace Orvane::Platform::Wallet::Handlers {

using InitializationCallback = std::function<void(const API::Models::WalletInitializationData&)>;
using ConversionDefinitionsCallback =
    std::function<void(const std::vector<API::Models::WalletConversionDefinition>&)>;

// One backend request per call, answered on the main thread through exactly one of the callbacks
// (an absent one is skipped). Nothing is applied and nothing is kept between calls.
class IWalletHandler {
public:
    virtual ~IWalletHandler() = default;
    virtual void Initialize(InitializationCallback success, ErrorCallback failure) = 0;
    virtual void GetWalletBalance(BalanceCallback success, ErrorCallback failure) = 0;
    virtual void ConvertFunds(const std::string& sourceCurrencyType, const std::string& destinationCurrencyType,
                              std::int64_t destinationCurrencyAmount, const std::string& reason,
                              BalanceCallback success, ErrorCallback failure) = 0;
    virtual void GetConversionRates(ConversionDefinitionsCallback success, ErrorCallback failure) = 0;
    virtual void DeductFunds(const TransactionParams& transaction, BalanceCallback success, ErrorCallback failure) = 0;
};

// Over the SDK's HTTP client with its default options (time-out, retries, platform headers).
// Replies that failed, could not be read or lack a member the wallet decodes all reach the
// failure callback as a "NetworkResponseError".
class WalletHandler : public IWalletHandler {
public:
    // Without routes, the deployment's wallet backend.
    explicit WalletHandler(std::shared_ptr<IPlatformNetworking> networking,
                           std::shared_ptr<const IServiceRouteProvider> routeProvider = nullptr);

    // The start-up reply's configuration text is read as a second JSON document; text that is
    // no configuration (null, malformed, without "conversionRates") fails the start-up.
    void Initialize(InitializationCallback success, ErrorCallback failure) override;
    void GetWalletBalance(BalanceCallback success, ErrorCallback failure) override;
    void ConvertFunds(const std::string& sourceCurrencyType, const std::string& destinationCurrencyType,
                      std::int64_t destinationCurrencyAmount, const std::string& reason, BalanceCallback success,
                      ErrorCallback failure) override;
    void GetConversionRates(ConversionDefinitionsCallback success, ErrorCallback failure) override;
    void DeductFunds(const TransactionParams& transaction, BalanceCallback success, ErrorCallback failure) override;

private:
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<const IServiceRouteProvider> routeProvider;
};

}  // namespace Orvane::Platform::Wallet::Handlers
