#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Runtime/Core/Networking/PlatformNetworkResponse.h"
#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Services/Wallet/API/Models/WalletModels.h"

namespace Orvane::Platform::Wallet::Handlers {

using ErrorCallback = std::function<void(const Utilities::Error&)>;
using BalanceCallback = std::function<void(const API::Models::WalletBalance&)>;

// Turns what went wrong with a backend call into the SDK's error: code "NetworkResponseError" and
// the metadata "statusCode", "response" (the raw body as text, null without one) and
// "deserializationException" (empty when the body was read), in that order.
class HandlerUtils {
public:
    static constexpr const char* ErrorCode = "NetworkResponseError";
    // The message of a reply that came back but could not be used.
    static constexpr const char* UnreadableReplyMessage = "failed to deserialize wallet response";

    // None for a good response. A call that failed keeps the network layer's message; a reply
    // whose body could not be read counts as failed too, with the parse failure in the metadata.
    template <class T>
    static std::optional<Utilities::Error> ConvertResponseErrorToWalletError(
        Networking::IPlatformNetworkResponse<T>& response) {
        if (!response.Error && !response.DeserializationException) return std::nullopt;
        return ResponseError(response.Error ? response.Error->Message : UnreadableReplyMessage, response.StatusCode,
                             response.RawData,
                             response.DeserializationException ? response.DeserializationException->ToString() : "");
    }

    // A reply that was read but lacks what the wallet needs; `why` names the missing part.
    template <class T>
    static Utilities::Error IncompleteReply(Networking::IPlatformNetworkResponse<T>& response, const std::string& why) {
        return ResponseError(UnreadableReplyMessage, response.StatusCode, response.RawData, why);
    }

    // The error of a read reply whose balance is absent or incomplete; none for a usable balance.
    template <class T>
    static std::optional<Utilities::Error> CheckBalance(Networking::IPlatformNetworkResponse<T>& response,
                                                        const std::optional<API::Models::WalletBalance>& balance) {
        if (!balance) return IncompleteReply(response, MissingText("walletBalance"));
        if (auto missing = API::Models::MissingMember(*balance)) {
            return IncompleteReply(response, MissingText("walletBalance." + *missing));
        }
        return std::nullopt;
    }

    // The reply callback of a call answered with a balance: the failure with the response's error,
    // else the success with the reply's balance. An absent callback is skipped.
    template <class R>
    static std::function<void(Networking::IPlatformNetworkResponse<R>&)> ReplyWithBalance(BalanceCallback success,
                                                                                           ErrorCallback failure) {
        return [success = std::move(success), failure = std::move(failure)](Networking::IPlatformNetworkResponse<R>& response) {
            auto error = ConvertResponseErrorToWalletError(response);
            if (!error) error = CheckBalance(response, response.Data.WalletBalance);
            if (error) {
                if (failure) failure(*error);
            } else if (success) {
                success(*response.Data.WalletBalance);
            }
        };
    }

    // "\"member\" is missing".
    static std::string MissingText(const std::string& member) { return "\"" + member + "\" is missing"; }

    // A start-up reply whose configuration text yields no configuration.
    static Utilities::Error WalletConfigError();

    static Utilities::Error ResponseError(const std::string& message, std::int32_t statusCode,
                                          const std::optional<std::string>& rawData,
                                          const std::string& deserializationException);
};

}  // namespace Orvane::Platform::Wallet::Handlers
