/*
 * Maps an unsuccessful reply to one ClanError in two stages. The shared stage settles the cases
 * that both services treat alike; when it returns nothing, the clans path searches the body's
 * reason for known phrases, while the recommendation path picks the type from the status alone.
 * Both read the body through one lenient parser, so a missing or malformed body costs the error
 * its reason text but still yields an error. No state is kept between calls.
 */
#include "Runtime/Services/Clans/Handlers/HandlerUtils.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Clans/API/Models/Recommendation.h"
#include "Runtime/Services/Clans/API/Models/Responses.h"
#include "engine/text/Utf.h"

namespace Orvane::Platform::Clans::Handlers {

namespace {

// The body as an error record of type T; none when there is no body or it is no such record.
template <class T>
std::optional<T> ErrorBody(const std::optional<std::string_view>& rawData) {
    if (!rawData) return std::nullopt;
    // Conversion, parsing and the mapping to T all sit inside the try, so text that is no JSON, or
    // JSON of the wrong shape, ends as nullopt instead of an exception leaving the error path.
    try {
        // Bytes that are no UTF-8 read as U+FFFD, as a text decoder gives them.
        const auto document = nlohmann::ordered_json::parse(engine::Utf16ToUtf8(engine::Utf8ToUtf16(*rawData)));
        // A body of literal null parses without an error, so it is turned away before get<T> sees
        // it.
        if (document.is_null()) return std::nullopt;
        return document.get<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string ReasonOf(const std::optional<std::string_view>& rawData) {
    const auto body = ErrorBody<API::Models::ErrorResponse>(rawData);
    // An unreadable body and a record without a Reason end in the same fallback text.
    return body && body->Reason ? *body->Reason : HandlerUtils::UnknownReasonText;
}

// The phrase must be in lower case, because it is searched for in a lowered copy of the reason.
// With "text index required", status 500 gives AppNotFound; status 503 skips that rule and, if no
// other phrase matches, ends as ServerError.
struct ReasonRule {
    std::string_view contained;
    ClanErrorType type;
    std::int32_t onlyForStatus;  // 0: any status
};

// First match wins, so the order is part of the mapping.
constexpr std::array<ReasonRule, 16> kReasonRules{{
    {"a search term was not provided to find a clan", ClanErrorType::InvalidInputData, 0},
    {"doesn't own clan", ClanErrorType::Forbidden, 0},
    {"game was not found", ClanErrorType::AppNotFound, 0},
    {"player was not found", ClanErrorType::UserNotFound, 0},
    {"clan was not found", ClanErrorType::ClanNotFound, 0},
    {"membership was not found", ClanErrorType::MembershipNotFound, 0},
    {"reached max clans", ClanErrorType::MaxClansReached, 0},
    {"reached max members", ClanErrorType::MaxMembersReached, 0},
    {"text index required", ClanErrorType::AppNotFound, 500},
    {"cannot delete membership for player", ClanErrorType::Forbidden, 0},
    {"cannot promote member that is already level", ClanErrorType::MaxLevelReached, 0},
    {"cannot demote member that is already level", ClanErrorType::MinLevelReached, 0},
    {"cannot deny membership that was already approved or denied", ClanErrorType::AlreadyProcessed, 0},
    {"cannot approve membership that was already approved or denied", ClanErrorType::AlreadyProcessed, 0},
    {"cannot deny membership for player", ClanErrorType::Forbidden, 0},
    {"cannot approve membership for player", ClanErrorType::Forbidden, 0},
}};

}  // namespace

std::optional<ClanError> HandlerUtils::DefaultErrors(const ReplyFacts& reply) {
    // The exchange worked but its answer did not succeed: the answer's own reason is not used.
    if (!reply.HasError) return ClanError(ClanErrorType::ServerError, UnknownErrorText);
    // Comes before the decoding check, so a 401 whose body could not be decoded is still
    // Forbidden.
    if (reply.StatusCode == 401) return ClanError(ClanErrorType::Forbidden, UnauthorizedText);
    if (reply.DecodingFailed) return ClanError(ClanErrorType::ServerError, DeserializationText);
    // A 400 is settled here, so its reason does not go through kReasonRules.
    if (reply.StatusCode == 400) return ClanError(ClanErrorType::InvalidInputData, ReasonOf(reply.RawData));
    return std::nullopt;
}

ClanError HandlerUtils::ConvertResponseErrorToClansError(const ReplyFacts& reply) {
    if (auto error = DefaultErrors(reply)) return *error;
    std::string reason = ReasonOf(reply.RawData);
    // Only the search uses the lowered copy; the returned error keeps the reason in its original
    // casing.
    const std::string lowered = engine::ToLowerInvariant(reason);
    for (const ReasonRule& rule : kReasonRules) {
        if (rule.onlyForStatus != 0 && rule.onlyForStatus != reply.StatusCode) continue;
        if (lowered.find(rule.contained) != std::string::npos) return ClanError(rule.type, std::move(reason));
    }
    return ClanError(ClanErrorType::ServerError, std::move(reason));
}

ClanError HandlerUtils::ConvertRecommendationResponseErrorToClansError(const ReplyFacts& reply) {
    if (auto error = DefaultErrors(reply)) return *error;
    const auto body = ErrorBody<API::Models::RecommendationErrorResponse>(reply.RawData);
    std::string reason = body && body->Description ? *body->Description : UnknownReasonText;
    return ClanError(reply.StatusCode == 404 ? ClanErrorType::AppNotFound : ClanErrorType::ServerError,
                     std::move(reason));
}

}  // namespace Orvane::Platform::Clans::Handlers
