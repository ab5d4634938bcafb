/*
 * Builds the JSON bodies of the wallet requests and fills the replies from JSON, through free
 * functions that nlohmann::json finds by argument-dependent lookup. The functions written for a
 * base struct also take the structs derived from it, so deducting and adding share one writer and
 * the four balance replies share one reader.
 */
#include "Runtime/Services/Wallet/API/Service/WalletServiceModels.h"

#include "Runtime/Services/Wallet/API/JsonMembers.h"

namespace Orvane::Platform::Wallet::API::Service {

using detail::ReadMember;
using detail::RequireObject;

void to_json(nlohmann::ordered_json& j, const FundsRequest& r) {
    // A list of pairs that each start with a string becomes an object, and ordered_json keeps the
    // members in this order.
    j = {{"currencies", r.Currencies}, {"reason", r.Reason}};
}

void to_json(nlohmann::ordered_json& j, const ConvertFundsRequest& r) {
    j = {{"sourceCurrencyType", r.SourceCurrencyType},
         {"destinationCurrencyType", r.DestinationCurrencyType},
         {"destinationCurrencyAmount", r.DestinationCurrencyAmount},
         {"reason", r.Reason}};
}

void from_json(const nlohmann::ordered_json& j, BalanceResponse& r) {
    RequireObject(j, "BalanceResponse");
    ReadMember(j, "walletBalance", r.WalletBalance);
}

void from_json(const nlohmann::ordered_json& j, InitializeResponse& r) {
    RequireObject(j, "InitializeResponse");
    ReadMember(j, "walletConfigJson", r.WalletConfigJson);
    ReadMember(j, "walletBalance", r.WalletBalance);
}

void from_json(const nlohmann::ordered_json& j, GetConversionRatesResponse& r) {
    RequireObject(j, "GetConversionRatesResponse");
    ReadMember(j, "conversionRates", r.ConversionRates);
}

}  // namespace Orvane::Platform::Wallet::API::Service
