#include "Runtime/Services/Wallet/API/Models/WalletModels.h"

#include "Runtime/Services/Wallet/API/JsonMembers.h"

namespace Orvane::Platform::Wallet::API::Models {

using detail::ReadAmount;
using detail::ReadMember;
using detail::RequireObject;

std::optional<std::string> MissingMember(const WalletBalance& balance) {
    if (!balance.Currencies) return "currencies";
    for (const auto& [key, currency] : *balance.Currencies) {
        if (!currency.Metadata) return "currencies." + key + ".metadata";
    }
    return std::nullopt;
}

void from_json(const nlohmann::ordered_json& j, CurrencyMetadata& m) {
    RequireObject(j, "CurrencyMetadata");
    ReadMember(j, "propertyMap", m.PropertyMap);
}

void from_json(const nlohmann::ordered_json& j, WalletCurrency& c) {
    RequireObject(j, "WalletCurrency");
    ReadMember(j, "type", c.Type);
    ReadAmount(j, "amount", c.Amount);
    ReadMember(j, "metadata", c.Metadata);
}

void from_json(const nlohmann::ordered_json& j, WalletBalance& b) {
    RequireObject(j, "WalletBalance");
    ReadMember(j, "currencies", b.Currencies);
}

void from_json(const nlohmann::ordered_json& j, WalletConversionDefinition& d) {
    RequireObject(j, "WalletConversionDefinition");
    ReadMember(j, "from", d.From);
    ReadMember(j, "to", d.To);
    ReadMember(j, "ratio", d.Ratio);
}

void from_json(const nlohmann::ordered_json& j, WalletConfig& c) {
    RequireObject(j, "WalletConfig");
    ReadMember(j, "currencyTypes", c.CurrencyTypes);
    ReadMember(j, "conversionRates", c.ConversionRates);
}

}  // namespace Orvane::Platform::Wallet::API::Models
