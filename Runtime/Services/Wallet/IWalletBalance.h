#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/ordered_map.hpp>

namespace Orvane::Platform::Wallet {

// Maps keyed by currency type (or metadata name) compare keys as exact text and keep the order
// in which their entries arrived from the backend.
using CurrencyPropertyMap = nlohmann::ordered_map<std::string, std::string>;

// One free-form block of a currency's metadata.
class ICurrencyMetadata {
public:
    virtual ~ICurrencyMetadata() = default;
    virtual const CurrencyPropertyMap& PropertyMap() const = 0;
};

using CurrencyMetadataMap = nlohmann::ordered_map<std::string, std::shared_ptr<ICurrencyMetadata>>;

// One currency's balance in whole units; a negative amount is a debt.
class IWalletCurrency {
public:
    virtual ~IWalletCurrency() = default;
    virtual const std::string& Type() const = 0;
    virtual void SetType(std::string value) = 0;
    virtual std::int64_t Amount() const = 0;
    virtual void SetAmount(std::int64_t value) = 0;
    virtual const CurrencyMetadataMap& Metadata() const = 0;
};

using CurrencyMap = nlohmann::ordered_map<std::string, std::shared_ptr<IWalletCurrency>>;
// Amounts by currency type (prices, balances for analytics).
using CurrencyAmounts = nlohmann::ordered_map<std::string, std::int64_t>;

// The player's balances by currency type.
class IWalletBalance {
public:
    virtual ~IWalletBalance() = default;
    virtual const CurrencyMap& Currencies() const = 0;
};

}  // namespace Orvane::Platform::Wallet
