#include "Runtime/KMR/Modules/SecureNetworking.h"

#include <gtest/gtest.h>

#include "platform/backend/LocalHttpBackend.h"
#include "engine/web/WebRequest.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OfflineSafeDateTime.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"

namespace {

using KMR::Modules::SecureNetworking;
using Orvane::Platform::Networking::NameValueCollection;
using platform::backend::RouteScript;

struct UriCase {
    std::string url;
    std::string path;
    std::optional<NameValueCollection> query;
    std::string expected;
};

class SecureNetworkingUri : public ::testing::TestWithParam<UriCase> {};

TEST_P(SecureNetworkingUri, JoinsBasePathAndEscapedQuery) {
    const UriCase& c = GetParam();
    auto request = SecureNetworking::CreateRequest(c.url, c.path, "GET", "", "", std::nullopt, c.query, std::nullopt);
    EXPECT_EQ(request->url, c.expected);
}

NameValueCollection Repeated() {
    NameValueCollection query{{"abt[x]", "1"}, {"Region", "DE"}};
    query.Add("ABT[X]", "2");  // same key without regard to case: one more value
    return query;
}

INSTANTIATE_TEST_SUITE_P(Table, SecureNetworkingUri, ::testing::Values(
    UriCase{"https://h/x", "/config", std::nullopt, "https://h/x/config"},
    UriCase{"https://h/x/", "//config//", std::nullopt, "https://h/x/config"},
    UriCase{"https://h/x", "config/", std::nullopt, "https://h/x/config/"},  // not starting with "/": kept
    UriCase{"https://h/", "/c", NameValueCollection{{"a b", "x&y"}}, "https://h/c?a%20b=x%26y"},
    UriCase{"https://h/", "/c", NameValueCollection{{"only", ""}}, "https://h/c?"},
    UriCase{"https://h/", "/c", NameValueCollection{}, "https://h/c?"},
    UriCase{"https://h/", "/c", Repeated(), "https://h/c?abt%5Bx%5D=1&abt%5Bx%5D=2&Region=DE"},
    UriCase{"https://h/", "/c", NameValueCollection{{"k", "é/~"}}, "https://h/c?k=%C3%A9%2F~"}));

TEST(SecureNetworkingRequest, HeadersAuthenticationAndBody) {
    NameValueCollection headers{{"X-Trace", "1"}};
    headers.Add("x-trace", "2");
    auto request = SecureNetworking::CreateRequest("https://h", "/p", "POST", "rcuser", "secret", std::string("{}"),
                                                   std::nullopt, headers);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->GetRequestHeader("Content-Type"), "application/json; charset=UTF-8");
    EXPECT_EQ(request->GetRequestHeader("Authorization"), "Basic cmN1c2VyOnNlY3JldA==");
    EXPECT_EQ(request->GetRequestHeader("X-Trace"), "2");  // the key's last value is sent
    ASSERT_NE(request->uploadHandler, nullptr);
    EXPECT_EQ(request->uploadHandler->data(), "{}");

    // Without both parts of the credentials there is no Authorization; an empty body is not sent.
    for (const auto& [login, password] : {std::pair{"rcuser", ""}, std::pair{"", "secret"}}) {
        auto bare = SecureNetworking::CreateRequest("https://h", "/p", "POST", login, password, std::string(),
                                                    std::nullopt, std::nullopt);
        EXPECT_FALSE(bare->GetRequestHeader("Authorization").has_value());
        EXPECT_EQ(bare->uploadHandler, nullptr);
    }
}

TEST(SecureNetworkingResponse, SuccessIs2xxOr304AndTextIsDecodedOnce) {
    for (const auto& [code, success] : std::vector<std::pair<int, bool>>{
             {200, true}, {204, true}, {299, true}, {304, true}, {199, false}, {302, false}, {404, false}, {500, false}}) {
        EXPECT_EQ(SecureNetworking::Response(code, std::nullopt).IsSuccess(), success) << code;
    }
    EXPECT_EQ(SecureNetworking::Response(200, std::nullopt).DataAsText(), "");
    const SecureNetworking::Response bad(200, std::string("a\xff" "b"));
    EXPECT_EQ(bad.DataAsText(), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(&bad.DataAsText(), &bad.DataAsText());
}

class SecureNetworkingSend : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        backend.Start();
    }
    void TearDown() override {
        backend.Stop();
        EngineFixture::TearDown();
    }

    // Sends a GET and pumps until its callback ran; the callback's view of the response.
    std::optional<std::optional<SecureNetworking::Response>> Get(const std::string& url, const std::string& path) {
        std::optional<std::optional<SecureNetworking::Response>> seen;
        SecureNetworking::Get(url, path, "rcuser", "pw", [&](const SecureNetworking::Response* r) {
            seen = r ? std::optional<SecureNetworking::Response>(*r) : std::nullopt;
        }, NameValueCollection{{"player_id", "p 1"}});
        EXPECT_TRUE(PumpUntil([&] { return seen.has_value(); }));
        return seen;
    }

    TempFolder folder;
    OfflineSafeDateTime trustedClock;
    platform::backend::LocalHttpBackend backend;
};

TEST_F(SecureNetworkingSend, GetCarriesCredentialsAndQueryAndReportsTheStatus) {
    backend.SetRoute("GET", "/base/config", RouteScript::Reply(404, "missing"));
    const auto seen = Get(backend.BaseUrl() + "/base", "/config");
    ASSERT_TRUE(seen && *seen);
    EXPECT_EQ((*seen)->StatusCode, 404);
    EXPECT_FALSE((*seen)->IsSuccess());
    EXPECT_EQ((*seen)->DataAsText(), "missing");

    const auto requests = backend.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "player_id=p%201");
    EXPECT_EQ(requests[0].Header("Authorization"), "Basic cmN1c2VyOnB3");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json; charset=UTF-8");
}

TEST_F(SecureNetworkingSend, PostSendsTheBodyAndMayHaveNoCallback) {
    backend.SetRoute("POST", "/api/track", RouteScript::Reply(201, ""));
    SecureNetworking::Post(backend.BaseUrl(), "/api/track", "", "", std::string(R"({"a":1})"), {});
    DrainWebRequests();
    ASSERT_EQ(backend.RequestCount(), 1u);
    const auto request = backend.Requests().at(0);
    EXPECT_EQ(request.body, R"({"a":1})");
    EXPECT_FALSE(request.Header("Authorization").has_value());
}

TEST_F(SecureNetworkingSend, NoAnswerGivesNoResponse) {
    backend.SetRoute("GET", "/config", [] {
        RouteScript drop;
        drop.closeConnection = true;
        return drop;
    }());
    const auto seen = Get(backend.BaseUrl(), "/config");
    ASSERT_TRUE(seen.has_value());
    EXPECT_FALSE(seen->has_value());
}

}  // namespace
