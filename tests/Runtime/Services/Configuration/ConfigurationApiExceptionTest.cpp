/*
 * Covers the two carriers of fetch errors: the response that gathers scopes and errors from
 * providers, and the exception built from the backend's JSON error body. The exception tests feed
 * raw bodies through the static factories and compare the full text, so the exact layout of
 * messages and detail blocks is part of the contract. Bodies that cannot be read are followed as
 * well, from the parser's own failure, kept as the inner exception, to the Unknown status that
 * callers see.
 */
#include "Runtime/Services/Configuration/ConfigurationApiException.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/Services/Configuration/GetScopesResponse.h"

namespace {

using namespace Orvane::Platform::Configuration;
using Orvane::Platform::Networking::NetworkResponseError;
using Orvane::Platform::Networking::PlatformNetworkResponse;

TEST(GetScopesResponse, ErrorMessagesGiveOneBracketedLinePerError) {
    GetScopesResponse response;
    response.SetError("m1", ConfigurationErrorType::FileNotFound, "a", "DiskCache");
    // SetErrors adds to what SetError stored before; m1 is still first in the joined text below.
    response.SetErrors({{"m2", ConfigurationErrorType::ScopeNotFoundOnRemote, "b", "Remote"}});
    EXPECT_EQ(response.ErrorMessages(), "[FileNotFound:'m1']\n[ScopeNotFoundOnRemote:'m2']");
    EXPECT_EQ(response.ErrorTypes(), (std::vector<std::string>{"FileNotFound", "ScopeNotFoundOnRemote"}));
    // No errors give an empty string, without brackets or a line break.
    EXPECT_EQ(GetScopesResponse().ErrorMessages(), "");
}

TEST(GetScopesResponse, ALaterScopeOfTheSameNameWins) {
    GetScopesResponse response;
    auto first = std::make_shared<const ConfigScope>("a", nlohmann::ordered_json{{"v", 1}}, ConfigSource::Remote, 1);
    auto second = std::make_shared<const ConfigScope>("a", nlohmann::ordered_json{{"v", 2}}, ConfigSource::DiskCache, 2);
    auto other = std::make_shared<const ConfigScope>("b", nlohmann::ordered_json::object(), ConfigSource::Remote, 1);
    // The second "a" replaces the value of the first but keeps its place, so the names read a, b
    // while the map entry for "a" points to the later object.
    response.SetScopes({first, other, second});
    EXPECT_EQ(response.ScopesFound(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(response.ConfigScopesMap().at("a"), second);
}

// Member names are matched without regard to case: "ResourceType", "OWNER" and "Description" are
// read just like the camel-case spellings beside them.
TEST(ConfigurationApiException, ReadsAStatusBodyWithEveryKindOfDetail) {
    const auto exception = ConfigurationApiException::FromJsonString(R"({
        "code": 5, "message": "scope missing",
        "details": [
            {"@type": "type.googleapis.com/google.rpc.RequestInfo", "requestId": "r-1"},
            {"@type": "type.googleapis.com/google.rpc.ResourceInfo", "ResourceType": "scope",
             "resourceName": "client-config", "OWNER": "team", "description": "gone"},
            {"@type": "type.googleapis.com/google.rpc.BadRequest",
             "fieldViolations": [{"field": "project", "Description": "empty"}, {"field": "env", "description": "bad"}]},
            {"@type": "type.googleapis.com/google.rpc.BadRequest", "fieldViolations": []},
            {"@type": "example.test/Other"}
        ]})");
    // The numeric code 5 maps to NotFound, and the text shows both the name and the number.
    EXPECT_EQ(exception->Code, StatusCode::NotFound);
    // Each detail is a blank line, its type followed by a colon, then its body. A BadRequest
    // without violations has an empty body, which is why two line breaks follow its header, and a
    // type that is not known gets a "No info" line instead of failing the parse.
    EXPECT_EQ(exception->ToString(),
              "ConfigurationApiException: scope missing. Code=NotFound (5)\n"
              "Details:\n"
              "\n"
              "type.googleapis.com/google.rpc.RequestInfo:\n"
              "RequestID = r-1\n"
              "\n"
              "type.googleapis.com/google.rpc.ResourceInfo:\n"
              "ResourceType = scope\nResourceName = client-config\nOwner = team\nDescription = gone\n"
              "\n"
              "type.googleapis.com/google.rpc.BadRequest:\n"
              "Field violations:\nproject = empty\nenv = bad\n"
              "\n"
              "type.googleapis.com/google.rpc.BadRequest:\n"
              "\n"
              "\n"
              "example.test/Other:\n"
              "No info for type example.test/Other");
}

TEST(ConfigurationApiException, WithoutDetailsThereIsNoDetailsBlock) {
    const auto exception = ConfigurationApiException::FromJsonString(R"({"code": 16, "message": "no"})");
    EXPECT_FALSE(exception->Details.has_value());
    EXPECT_EQ(exception->ToString(), "ConfigurationApiException: no. Code=Unauthenticated (16)");
    // The code may also arrive as a name, and its case does not matter: "unavailable" gives
    // Unavailable.
    EXPECT_EQ(ConfigurationApiException::FromJsonString(R"({"code":"unavailable","message":"m"})")->Code,
              StatusCode::Unavailable);
    // FromJsonString lets the failure out when the root is not an object. The response factories
    // used in the next tests catch such failures and wrap them.
    EXPECT_THROW(ConfigurationApiException::FromJsonString("[1]"), std::exception);
}

TEST(ConfigurationApiException, ABodyThatDoesNotReadBecomesAnUnknownErrorWithTheTransportFailure) {
    PlatformNetworkResponse<GetScopesApiResponse> response;
    response.RawData = "<html>502</html>";
    response.StatusCode = 502;
    response.Error = NetworkResponseError{"ProtocolError"};
    const auto exception = ConfigurationApiException::FromPlatformNetworkResponse(response);
    // The parser's own failure is kept as the inner exception. ASSERT stops the test here on null,
    // since the expected text below dereferences it.
    ASSERT_NE(exception->InnerException(), nullptr);
    EXPECT_EQ(exception->Code, StatusCode::Unknown);
    // The transport error travels as the Description of a ResourceInfo detail with fixed type,
    // name and owner. The HTTP status 502 does not appear in the text; the code is Unknown (2).
    EXPECT_EQ(exception->ToString(),
              "ConfigurationApiException: Failed to parse Configuration error response. Code=Unknown (2)\n"
              "Caused by " + exception->InnerException()->Message() + "\n"
              "Details:\n"
              "\n"
              "type.googleapis.com/google.rpc.ResourceInfo:\n"
              "ResourceType = configuration\nResourceName = configuration\nOwner = ConfigurationManager\n"
              "Description = ProtocolError");

    response.Error.reset();
    // Without a transport error Details is still set, but empty, unlike the body without details
    // above, where it has no value.
    EXPECT_EQ(ConfigurationApiException::FromPlatformNetworkResponse(response)->Details->size(), 0u);
}

TEST(ConfigurationApiException, AStatusCodePast32BitsMakesTheAnswerUnreadable) {
    // A whole number written as a float is accepted: 5.0 is read as code 5.
    EXPECT_EQ(ConfigurationApiException::FromResponse(R"({"code":5.0,"message":"m"})", std::nullopt)->Code,
              static_cast<StatusCode>(5));
    // These values do not fit a 32-bit integer and must not be cut down to one. 4294967301 is 2^32
    // + 5, so keeping the low 32 bits would turn it into 5, a plausible NotFound;
    // 18446744073709551615 is 2^64 - 1 and would become -1.
    for (const char* code : {"1e20", "-1e20", "4294967301", "18446744073709551615"}) {
        const auto exception =
            ConfigurationApiException::FromResponse(std::string(R"({"code":)") + code + R"(,"message":"m"})", std::nullopt);
        EXPECT_EQ(exception->Code, StatusCode::Unknown) << code;
        ASSERT_NE(exception->InnerException(), nullptr);
        EXPECT_NE(exception->InnerException()->Message().find("is out of range"), std::string::npos) << code;
    }
}

TEST(ConfigurationApiException, DetailsAreNeverWritten) {
    // The converter works in the reading direction; writing a detail is a programming error and
    // throws logic_error.
    EXPECT_THROW(ErrorDetailsConverter::Write(RequestInfo()), std::logic_error);
    // A default-built detail already carries its type URL, so code that creates one by hand need
    // not set it.
    EXPECT_EQ(ResourceInfo().Type, "type.googleapis.com/google.rpc.ResourceInfo");
}

}  // namespace
