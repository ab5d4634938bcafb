/*
 * Sends the wallet's backend calls and sorts each reply into success or failure. Each method asks
 * the route provider for method and URL, adds a body where the call needs one, and hands over a
 * callback for the reply. Calls answered with just a balance share the callback from HandlerUtils;
 * start-up and conversion rates check other members and bring their own. The callbacks hold only
 * the caller's functions, not the handler.
 */
#include "Runtime/Services/Wallet/Handlers/WalletHandler.h"

#include <optional>
#include <utility>

#include "Runtime/Services/Wallet/API/Service/WalletServiceModels.h"

namespace Orvane::Platform::Wallet::Handlers {

namespace {

using API::Models::WalletConfig;

// The configuration inside the start-up reply; none for text that holds no usable one.
std::optional<WalletConfig> ReadWalletConfig(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // The false turns parse exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    const auto document = nlohmann::ordered_json::parse(*text, nullptr, false);
    // The text "null" is valid JSON and parses without complaint, so it needs its own test.
    if (document.is_discarded() || document.is_null()) return std::nullopt;
    try {
        // Decoding can still throw, for instance on a member of the wrong type; the catch turns
        // that into "no configuration", so it reaches the failure callback instead of escaping the
        // reply.
        auto config = document.get<WalletConfig>();
        if (!config.ConversionRates) return std::nullopt;
        return config;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

WalletHandler::WalletHandler(std::shared_ptr<IPlatformNetworking> networking,
                             std::shared_ptr<const IServiceRouteProvider> routeProvider)
    : networking(std::move(networking)),
      routeProvider(routeProvider ? std::move(routeProvider) : ServiceRouteProvider::Production()) {}

void WalletHandler::Initialize(InitializationCallback success, ErrorCallback failure) {
    using Response = API::Service::InitializeResponse;
    const ServiceRoute route = routeProvider->InitializeRoute();
    networking->SendRequest<Response>(
        route.Method, route.Path, std::nullopt, nullptr, std::nullopt, std::nullopt,
        [success = std::move(success), failure = std::move(failure)](Networking::IPlatformNetworkResponse<Response>& response) {
            // The checks run in order and the first failure stands: a reply with both a bad
            // configuration and no balance reports the configuration.
            auto error = HandlerUtils::ConvertResponseErrorToWalletError(response);
            std::optional<WalletConfig> config;
            if (!error) {
                config = ReadWalletConfig(response.Data.WalletConfigJson);
                if (!config) error = HandlerUtils::WalletConfigError();
            }
            if (!error) error = HandlerUtils::CheckBalance(response, response.Data.WalletBalance);
            if (error) {
                if (failure) failure(*error);
            } else if (success) {
                // Both optionals are filled here, since an empty one would have set the error. The
                // balance is copied out of the response, while the local configuration is moved.
                success(API::Models::WalletInitializationData{*response.Data.WalletBalance, std::move(*config)});
            }
        });
}

void WalletHandler::GetWalletBalance(BalanceCallback success, ErrorCallback failure) {
    using Response = API::Service::GetWalletBalanceResponse;
    const ServiceRoute route = routeProvider->GetWalletRoute();
    networking->SendRequest<Response>(route.Method, route.Path, std::nullopt, nullptr, std::nullopt, std::nullopt,
                                      HandlerUtils::ReplyWithBalance<Response>(std::move(success), std::move(failure)));
}

void WalletHandler::ConvertFunds(const std::string& sourceCurrencyType, const std::string& destinationCurrencyType,
                                 std::int64_t destinationCurrencyAmount, const std::string& reason,
                                 BalanceCallback success, ErrorCallback failure) {
    using Response = API::Service::ConvertFundsResponse;
    const ServiceRoute route = routeProvider->ConvertFundsRoute();
    // The amount counts destination currency: 5 with coins to gems asks for 5 gems, and the cost
    // in coins is not worked out here.
    const API::Service::ConvertFundsRequest body{sourceCurrencyType, destinationCurrencyType, destinationCurrencyAmount,
                                                 reason};
    networking->SendRequest<Response>(route.Method, route.Path, std::nullopt, body, std::nullopt, std::nullopt,
                                      HandlerUtils::ReplyWithBalance<Response>(std::move(success), std::move(failure)));
}

void WalletHandler::GetConversionRates(ConversionDefinitionsCallback success, ErrorCallback failure) {
    using Response = API::Service::GetConversionRatesResponse;
    const ServiceRoute route = routeProvider->GetConversionRatesRoute();
    networking->SendRequest<Response>(
        route.Method, route.Path, std::nullopt, nullptr, std::nullopt, std::nullopt,
        [success = std::move(success), failure = std::move(failure)](Networking::IPlatformNetworkResponse<Response>& response) {
            auto error = HandlerUtils::ConvertResponseErrorToWalletError(response);
            // An empty list passes this test; only an absent one is an error.
            if (!error && !response.Data.ConversionRates) {
                error = HandlerUtils::IncompleteReply(response, HandlerUtils::MissingText("conversionRates"));
            }
            if (error) {
                if (failure) failure(*error);
            } else if (success) {
                // The list is passed by reference into the response, so a callback that needs it
                // later must copy it.
                success(*response.Data.ConversionRates);
            }
        });
}

void WalletHandler::DeductFunds(const TransactionParams& transaction, BalanceCallback success, ErrorCallback failure) {
    using Response = API::Service::DeductFundsResponse;
    const ServiceRoute route = routeProvider->DeductFundsRoute();
    // Amounts go out as given; no balance is held here to compare them with.
    const API::Service::DeductFundsRequest body{{transaction.Currencies(), transaction.TransactionLocation()}};
    networking->SendRequest<Response>(route.Method, route.Path, std::nullopt, body, std::nullopt, std::nullopt,
                                      HandlerUtils::ReplyWithBalance<Response>(std::move(success), std::move(failure)));
}

}  // namespace Orvane::Platform::Wallet::Handlers
