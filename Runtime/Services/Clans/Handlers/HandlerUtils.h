#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Runtime/Core/Networking/PlatformNetworkResponse.h"
#include "Runtime/Services/Clans/ClanError.h"

namespace Orvane::Platform::Clans::Handlers {

// Turns an unsuccessful reply of the clans backend or the recommendation service into a
// `ClanError`. It reads only what the networking returns beside the typed answer: the status,
// the networking error, the decoding failure and the raw body. Precedence: no networking error,
// then 401, then a body that failed to decode, then 400, then the service's own stage.
class HandlerUtils {
public:
    static constexpr const char* UnknownErrorText = "An unknown error happened when making a request";
    static constexpr const char* UnauthorizedText = "Unauthorized request to Clans service";
    static constexpr const char* DeserializationText = "Deserialization exception for request to Clans service";
    static constexpr const char* UnknownReasonText = "Unknown reason";

    // The facts of a reply the mapping reads, whatever its answer type.
    struct ReplyFacts {
        bool HasError = false;
        std::int32_t StatusCode = 0;
        bool DecodingFailed = false;
        std::optional<std::string_view> RawData;  // the body, viewed while the reply lives
    };

    template <class T>
    static ReplyFacts FactsOf(Networking::IPlatformNetworkResponse<T>& reply) {
        return {reply.Error.has_value(), reply.StatusCode, static_cast<bool>(reply.DeserializationException),
                reply.RawData ? std::optional<std::string_view>(*reply.RawData) : std::nullopt};
    }

    // The shared first stage; none when the service's own stage must decide.
    template <class T>
    static std::optional<ClanError> DefaultErrors(Networking::IPlatformNetworkResponse<T>& reply) {
        return DefaultErrors(FactsOf(reply));
    }
    template <class T>
    static ClanError ConvertResponseErrorToClansError(Networking::IPlatformNetworkResponse<T>& reply) {
        return ConvertResponseErrorToClansError(FactsOf(reply));
    }
    template <class T>
    static ClanError ConvertRecommendationResponseErrorToClansError(Networking::IPlatformNetworkResponse<T>& reply) {
        return ConvertRecommendationResponseErrorToClansError(FactsOf(reply));
    }

    static std::optional<ClanError> DefaultErrors(const ReplyFacts& reply);
    static ClanError ConvertResponseErrorToClansError(const ReplyFacts& reply);
    static ClanError ConvertRecommendationResponseErrorToClansError(const ReplyFacts& reply);
};

}  // namespace Orvane::Platform::Clans::Handlers
