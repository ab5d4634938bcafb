/*
 * Rebuilds decoded backend records as wallet entities from the outside in: a balance converts each
 * of its currencies, and a currency each of its metadata blocks, through overloads of one method.
 * Conversion rates take a separate path and come out as a flat list. Values are not validated on
 * the way.
 */
#include "Runtime/Services/Wallet/Encoders/WalletEncoder.h"

#include "Runtime/Services/Wallet/Entities/CurrencyConversionChart.h"

namespace Orvane::Platform::Wallet::Encoders {

std::shared_ptr<Entities::WalletBalance> WalletEncoder::ToEntity(const API::Models::WalletBalance& balance) const {
    auto currencies = std::make_shared<CurrencyMap>();
    // An absent member leaves the map empty rather than null, so the balance always has a map to
    // share.
    if (balance.Currencies) {
        for (const auto& [key, currency] : *balance.Currencies) currencies->emplace(key, ToEntity(currency));
    }
    return std::make_shared<Entities::WalletBalance>(std::move(currencies));
}

std::shared_ptr<Entities::WalletCurrency> WalletEncoder::ToEntity(const API::Models::WalletCurrency& currency) const {
    CurrencyMetadataMap metadata;
    if (currency.Metadata) {
        for (const auto& [name, block] : *currency.Metadata) metadata.emplace(name, ToEntity(block));
    }
    return std::make_shared<Entities::WalletCurrency>(currency.Type, currency.Amount, std::move(metadata));
}

std::shared_ptr<Entities::CurrencyMetadata> WalletEncoder::ToEntity(const API::Models::CurrencyMetadata& metadata) const {
    CurrencyPropertyMap properties;
    for (const auto& [name, value] : metadata.PropertyMap) properties.emplace(name, std::string(value));
    return std::make_shared<Entities::CurrencyMetadata>(std::move(properties));
}

ConversionRateList WalletEncoder::ToEntity(
    const std::vector<API::Models::WalletConversionDefinition>& definitions) const {
    ConversionRateList rates;
    rates.reserve(definitions.size());
    for (const auto& definition : definitions) {
        // Each definition gives one rate, in order, even with a ratio of 0; a chart built from the
        // list drops such a ratio.
        rates.push_back(
            std::make_shared<Entities::CurrencyConversionRate>(definition.From, definition.To, definition.Ratio));
    }
    return rates;
}

}  // namespace Orvane::Platform::Wallet::Encoders
