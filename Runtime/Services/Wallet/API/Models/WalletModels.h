#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>


// The wallet backend's JSON records as they travel. Members that the decoding into entities needs
// ("currencies", "metadata", "conversionRates") are optional here, so a reply that lacks one
// still reads and the handler can refuse it as incomplete instead of decoding nothing.
namespace Orvane::Platform::Wallet::API::Models {

// A JSON object's members in the order they came; the parser leaves no key twice.
template <class T>
using Members = std::vector<std::pair<std::string, T>>;

struct CurrencyMetadata {
    Members<std::string> PropertyMap;  // "propertyMap"
};

struct WalletCurrency {
    std::string Type;    // "type"
    std::int64_t Amount = 0;  // "amount"
    std::optional<Members<CurrencyMetadata>> Metadata;  // "metadata"
};

struct WalletBalance {
    std::optional<Members<WalletCurrency>> Currencies;  // "currencies"
};

struct WalletConversionDefinition {
    std::string From;  // "from"
    std::string To;    // "to"
    float Ratio = 0.0f;  // "ratio"
};

struct WalletConfig {
    std::optional<Members<WalletCurrency>> CurrencyTypes;                           // "currencyTypes"
    std::optional<std::vector<WalletConversionDefinition>> ConversionRates;  // "conversionRates"
};

// What the handler hands the provider from a start-up reply; assembled, never received as such.
struct WalletInitializationData {
    WalletBalance walletBalance;
    WalletConfig walletConfig;
};

// The first member the balance lacks, as a path below it ("currencies", "currencies.gold.metadata");
// none for a complete balance.
std::optional<std::string> MissingMember(const WalletBalance& balance);

// Missing or null members keep their defaults; a record that is no object, a member of the wrong
// shape or an amount outside 64 bits throws (the JSON library's error or std::out_of_range).
void from_json(const nlohmann::ordered_json& j, CurrencyMetadata& m);
void from_json(const nlohmann::ordered_json& j, WalletCurrency& c);
void from_json(const nlohmann::ordered_json& j, WalletBalance& b);
void from_json(const nlohmann::ordered_json& j, WalletConversionDefinition& d);
void from_json(const nlohmann::ordered_json& j, WalletConfig& c);

}  // namespace Orvane::Platform::Wallet::API::Models
