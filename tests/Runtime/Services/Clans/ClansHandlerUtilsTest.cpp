/*
 * Checks how a backend reply is turned into a ClanError by handing ready-made replies straight to
 * the converters, with no handler or network involved. A table row describes a reply in short
 * form, Make expands it into the response type, and the test compares the error type and the
 * reason text that come out. Clans replies and recommendation replies go through different
 * converters, so each has its own table. The outcome depends on the status, the text and whether
 * the body could be decoded, and several rows exist to pin which of these is looked at first.
 */
#include "Runtime/Services/Clans/Handlers/HandlerUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Runtime/Services/Clans/API/Models/Responses.h"

namespace {

using namespace Orvane::Platform::Clans;
using Handlers::HandlerUtils;
using Orvane::Platform::Networking::NetworkResponseError;
using Orvane::Platform::Networking::PlatformNetworkResponse;

// Rows fill this by position, so the member order is part of every table: {401, true, "<html>",
// true} sets status, networkError, body and undecodable in turn. A row that stops after three
// values leaves undecodable false.
struct Reply {
    // Not limited to HTTP codes: the timeout rows use -2, so the type has to stay signed.
    std::int32_t status;
    bool networkError;
    const char* body;  // null: no body
    bool undecodable = false;
};

// Sets only what the row asks for and leaves the rest of the response as default constructed. The
// body goes in as raw text and is not parsed here, so a converter can learn the reason only from
// RawData.
PlatformNetworkResponse<API::Models::ClansResponse> Make(const Reply& r) {
    PlatformNetworkResponse<API::Models::ClansResponse> reply;
    reply.StatusCode = r.status;
    if (r.body != nullptr) reply.RawData = r.body;
    if (r.networkError) reply.Error = NetworkResponseError{"ProtocolError"};
    // Decoding failure has to be stated by the row, since nothing here tries to decode the body. A
    // body of "{" without the flag would reach the converter with no exception set.
    if (r.undecodable) {
        reply.DeserializationException =
            Orvane::Platform::MakeException<Orvane::Platform::SerializationException>("bad body");
    }
    return reply;
}

// One clans reply with the error it must become. The label in what plays no part in the check and
// only identifies the row in failure messages.
struct Case {
    const char* what;
    Reply reply;
    ClanErrorType type;
    std::string reason;
};

// Holds no state and only carries the parameter type. Its instantiated tests are listed under
// Table/ClansErrorMapping, which keeps them apart from the plain TESTs below that use the bare
// suite name.
class ClansErrorMapping : public ::testing::TestWithParam<Case> {};

TEST_P(ClansErrorMapping, ClansBackendReply) {
    const Case c = GetParam();
    const auto reply = Make(c.reply);
    const ClanError error = HandlerUtils::ConvertResponseErrorToClansError(reply);
    // Both checks are EXPECT so that a bad row shows a wrong type and a wrong reason in the same
    // run.
    EXPECT_EQ(error.Error(), c.type) << c.what << ": " << error.ToString();
    EXPECT_EQ(error.Reason(), c.reason) << c.what;
}

// Several rows pin precedence. A 401 is Forbidden even with an undecodable body, while an
// undecodable 400 becomes ServerError. A reason holding both "clan was not found" and "game was
// not found" gives AppNotFound, so the game text wins although it comes second in the string.
// "text index required" is AppNotFound at 500 but ServerError at 503, so the status counts as well
// as the text. Matching ignores case, yet the reason is passed on as received, as the upper case
// row shows.
INSTANTIATE_TEST_SUITE_P(
    Table, ClansErrorMapping,
    ::testing::Values(
        Case{"success false", {200, false, R"({"success":false,"reason":"clan was not found"})"},
             ClanErrorType::ServerError, "An unknown error happened when making a request"},
        Case{"401", {401, true, R"({"reason":"game was not found"})"}, ClanErrorType::Forbidden,
             "Unauthorized request to Clans service"},
        Case{"401 undecodable", {401, true, "<html>", true}, ClanErrorType::Forbidden,
             "Unauthorized request to Clans service"},
        Case{"400 without reason", {400, true, R"({"success":false})"}, ClanErrorType::InvalidInputData,
             "Unknown reason"},
        Case{"400 with reason", {400, true, R"({"reason":"clan was not found"})"}, ClanErrorType::InvalidInputData,
             "clan was not found"},
        Case{"400 undecodable", {400, true, "{", true}, ClanErrorType::ServerError,
             "Deserialization exception for request to Clans service"},
        Case{"timeout, no body", {-2, true, nullptr}, ClanErrorType::ServerError, "Unknown reason"},
        Case{"timeout undecodable", {-2, true, "", true}, ClanErrorType::ServerError,
             "Deserialization exception for request to Clans service"},
        Case{"404 clan", {404, true, R"({"reason":"The Clan was not found"})"}, ClanErrorType::ClanNotFound,
             "The Clan was not found"},
        Case{"upper case", {404, true, R"({"reason":"CLAN WAS NOT FOUND"})"}, ClanErrorType::ClanNotFound,
             "CLAN WAS NOT FOUND"},
        Case{"earlier row first", {404, true, R"({"reason":"clan was not found, game was not found"})"},
             ClanErrorType::AppNotFound, "clan was not found, game was not found"},
        Case{"500 text index", {500, true, R"({"reason":"text index required"})"}, ClanErrorType::AppNotFound,
             "text index required"},
        Case{"503 text index", {503, true, R"({"reason":"text index required"})"}, ClanErrorType::ServerError,
             "text index required"},
        Case{"409 no row", {409, true, R"({"reason":"Something Odd"})"}, ClanErrorType::ServerError, "Something Odd"},
        Case{"500 no body", {500, true, nullptr}, ClanErrorType::ServerError, "Unknown reason"},
        Case{"reason not text", {500, true, R"({"reason":5})"}, ClanErrorType::ServerError, "Unknown reason"},
        Case{"search term", {422, true, R"({"reason":"A search term was not provided to find a clan"})"},
             ClanErrorType::InvalidInputData, "A search term was not provided to find a clan"},
        Case{"owner", {403, true, R"({"reason":"player doesn't own clan"})"}, ClanErrorType::Forbidden,
             "player doesn't own clan"},
        Case{"player", {404, true, R"({"reason":"player was not found"})"}, ClanErrorType::UserNotFound,
             "player was not found"},
        Case{"membership", {404, true, R"({"reason":"membership was not found"})"},
             ClanErrorType::MembershipNotFound, "membership was not found"},
        Case{"max clans", {409, true, R"({"reason":"player reached max clans"})"}, ClanErrorType::MaxClansReached,
             "player reached max clans"},
        Case{"max members", {409, true, R"({"reason":"clan reached max members"})"},
             ClanErrorType::MaxMembersReached, "clan reached max members"},
        Case{"delete", {403, true, R"({"reason":"cannot delete membership for player x"})"},
             ClanErrorType::Forbidden, "cannot delete membership for player x"},
        Case{"promote", {409, true, R"({"reason":"cannot promote member that is already level 3"})"},
             ClanErrorType::MaxLevelReached, "cannot promote member that is already level 3"},
        Case{"demote", {409, true, R"({"reason":"cannot demote member that is already level 0"})"},
             ClanErrorType::MinLevelReached, "cannot demote member that is already level 0"},
        Case{"deny twice", {409, true, R"({"reason":"cannot deny membership that was already approved or denied"})"},
             ClanErrorType::AlreadyProcessed, "cannot deny membership that was already approved or denied"},
        Case{"approve twice",
             {409, true, R"({"reason":"cannot approve membership that was already approved or denied"})"},
             ClanErrorType::AlreadyProcessed, "cannot approve membership that was already approved or denied"},
        Case{"deny", {403, true, R"({"reason":"cannot deny membership for player y"})"}, ClanErrorType::Forbidden,
             "cannot deny membership for player y"},
        Case{"approve", {403, true, R"({"reason":"cannot approve membership for player y"})"},
             ClanErrorType::Forbidden, "cannot approve membership for player y"}));

// Here the text normally comes from "description", but the 400 row carries both fields and yields
// "r", so "reason" wins at that status. A 404 is AppNotFound whatever its text says, and a 502
// saying "clan was not found" stays ServerError, because the clans phrases are not matched for
// this service.
TEST(ClansErrorMapping, RecommendationReply) {
    const struct {
        Reply reply;
        ClanErrorType type;
        std::string reason;
    } table[] = {
        {{404, true, R"({"description":"d"})"}, ClanErrorType::AppNotFound, "d"},
        {{500, true, R"({"other":1})"}, ClanErrorType::ServerError, "Unknown reason"},
        {{502, true, R"({"description":"clan was not found"})"}, ClanErrorType::ServerError, "clan was not found"},
        {{400, true, R"({"description":"d","reason":"r"})"}, ClanErrorType::InvalidInputData, "r"},
        {{401, true, R"({"description":"d"})"}, ClanErrorType::Forbidden, "Unauthorized request to Clans service"},
        {{204, false, nullptr}, ClanErrorType::ServerError, "An unknown error happened when making a request"},
    };
    // The rows have no label, so the status stands in for one in the messages; keep it distinct
    // per row.
    for (const auto& c : table) {
        const auto reply = Make(c.reply);
        const ClanError error = HandlerUtils::ConvertRecommendationResponseErrorToClansError(reply);
        EXPECT_EQ(error.Error(), c.type) << c.reply.status << ": " << error.ToString();
        EXPECT_EQ(error.Reason(), c.reason) << c.reply.status;
    }
}

// An empty result means the shared stage has no verdict and the service's own mapping decides. The
// same body is used twice, so only the status explains the difference: 400 is settled here and 404
// is not.
TEST(ClansErrorMapping, DefaultStageLeavesOtherStatusesToTheService) {
    EXPECT_FALSE(HandlerUtils::DefaultErrors(Make({404, true, R"({"reason":"x"})"})).has_value());
    EXPECT_TRUE(HandlerUtils::DefaultErrors(Make({400, true, R"({"reason":"x"})"})).has_value());
}

}  // namespace
