#pragma once

#include <memory>
#include <vector>

#include "Runtime/Services/Wallet/API/Models/WalletModels.h"
#include "Runtime/Services/Wallet/Entities/WalletCurrency.h"
#include "Runtime/Services/Wallet/ICurrencyConversionChart.h"

namespace Orvane::Platform::Wallet::Encoders {

// Turns the backend's records into the wallet's entities; every call makes fresh entities.
class IWalletEncoder {
public:
    virtual ~IWalletEncoder() = default;
    virtual std::shared_ptr<Entities::WalletBalance> ToEntity(const API::Models::WalletBalance& balance) const = 0;
    virtual std::shared_ptr<Entities::WalletCurrency> ToEntity(const API::Models::WalletCurrency& currency) const = 0;
    virtual std::shared_ptr<Entities::CurrencyMetadata> ToEntity(const API::Models::CurrencyMetadata& metadata) const = 0;
    virtual ConversionRateList ToEntity(const std::vector<API::Models::WalletConversionDefinition>& definitions) const = 0;
};

// A balance is keyed by the members of "currencies" as they came, not by each currency's own
// "type", and keeps their order. Absent members (which the handler refuses) decode as empty.
class WalletEncoder : public IWalletEncoder {
public:
    std::shared_ptr<Entities::WalletBalance> ToEntity(const API::Models::WalletBalance& balance) const override;
    std::shared_ptr<Entities::WalletCurrency> ToEntity(const API::Models::WalletCurrency& currency) const override;
    std::shared_ptr<Entities::CurrencyMetadata> ToEntity(const API::Models::CurrencyMetadata& metadata) const override;
    ConversionRateList ToEntity(const std::vector<API::Models::WalletConversionDefinition>& definitions) const override;
};

}  // namespace Orvane::Platform::Wallet::Encoders
