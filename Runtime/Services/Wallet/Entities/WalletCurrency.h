#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/Services/Wallet/IWalletBalance.h"

namespace Orvane::Platform::Wallet::Entities {

// A balance entity as decoded from the backend. The cache keeps and hands out these very objects,
// so setting `Amount` on one changes the cache's balance.
class WalletCurrency : public IWalletCurrency {
public:
    WalletCurrency(std::string type, std::int64_t amount, CurrencyMetadataMap metadata = {})
        : type(std::move(type)), amount(amount), metadata(std::move(metadata)) {}

    const std::string& Type() const override { return type; }
    void SetType(std::string value) override { type = std::move(value); }
    std::int64_t Amount() const override { return amount; }
    void SetAmount(std::int64_t value) override { amount = value; }
    const CurrencyMetadataMap& Metadata() const override { return metadata; }

private:
    std::string type;
    std::int64_t amount;
    CurrencyMetadataMap metadata;
};

class CurrencyMetadata : public ICurrencyMetadata {
public:
    explicit CurrencyMetadata(CurrencyPropertyMap propertyMap) : propertyMap(std::move(propertyMap)) {}

    const CurrencyPropertyMap& PropertyMap() const override { return propertyMap; }

private:
    CurrencyPropertyMap propertyMap;
};

// A view over a currency map that it shares rather than copies: a balance made over the cache's
// map shows later changes to that map and its entries.
class WalletBalance : public IWalletBalance {
public:
    explicit WalletBalance(std::shared_ptr<CurrencyMap> currencies)
        : currencies(currencies ? std::move(currencies) : std::make_shared<CurrencyMap>()) {}

    const CurrencyMap& Currencies() const override { return *currencies; }
    // The shared map itself, for whoever hands it on (the cache's setter takes it as is).
    const std::shared_ptr<CurrencyMap>& SharedCurrencies() const { return currencies; }

private:
    std::shared_ptr<CurrencyMap> currencies;
};

}  // namespace Orvane::Platform::Wallet::Entities
