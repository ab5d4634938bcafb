#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Wallet/API/Models/WalletModels.h"

// The bodies the wallet backend is sent and the replies it answers with.
namespace Orvane::Platform::Wallet::API::Service {

// A transaction as the deduct and add routes take it.
struct FundsRequest {
    std::map<std::string, std::int64_t> Currencies;  // "currencies"
    std::string Reason;                              // "reason"
};
struct DeductFundsRequest : FundsRequest {};
struct AddFundsRequest : FundsRequest {};

struct ConvertFundsRequest {
    std::string SourceCurrencyType;              // "sourceCurrencyType"
    std::string DestinationCurrencyType;         // "destinationCurrencyType"
    std::int64_t DestinationCurrencyAmount = 0;  // "destinationCurrencyAmount"
    std::string Reason;                          // "reason"
};

// A reply that carries the balance after the call; none when the reply had no "walletBalance".
struct BalanceResponse {
    std::optional<Models::WalletBalance> WalletBalance;  // "walletBalance"
};
struct GetWalletBalanceResponse : BalanceResponse {};
struct DeductFundsResponse : BalanceResponse {};
struct AddFundsResponse : BalanceResponse {};
struct ConvertFundsResponse : BalanceResponse {};

// The start-up reply: the configuration comes as a JSON document inside a text.
struct InitializeResponse {
    std::optional<std::string> WalletConfigJson;         // "walletConfigJson"
    std::optional<Models::WalletBalance> WalletBalance;  // "walletBalance"
};

struct GetConversionRatesResponse {
    std::optional<std::vector<Models::WalletConversionDefinition>> ConversionRates;  // "conversionRates"
};

void to_json(nlohmann::ordered_json& j, const FundsRequest& r);
void to_json(nlohmann::ordered_json& j, const ConvertFundsRequest& r);
void from_json(const nlohmann::ordered_json& j, BalanceResponse& r);
void from_json(const nlohmann::ordered_json& j, InitializeResponse& r);
void from_json(const nlohmann::ordered_json& j, GetConversionRatesResponse& r);

}  // namespace Orvane::Platform::Wallet::API::Service
