/*
 * Pins the JSON text of the account records and REST bodies, the parameters of the account change
 * event, and the lookup of providers by name. Records are written through ordered_json, so key
 * order is part of what is compared, and read back either with a small parse helper or through the
 * SDK's own serializer when failures must come back as values. The analytics test feeds a fixed
 * session length into the reporter and reads the recorded event.
 */
#include "Runtime/Core/Account/AccountModels.h"

#include <gtest/gtest.h>

#include <chrono>

#include "Runtime/Core/Account/AccountManagerAnalytics.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "tests/support/RecordingAnalytics.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Account;
using Entities::PlayerAccount;
using Entities::PlayerAccountData;

// Throws on malformed text or a wrong value type, so it suits inputs that are expected to parse.
// The test for bad shapes goes through JsonSerializer instead.
template <class T>
T Parse(const std::string& text) {
    return nlohmann::ordered_json::parse(text).get<T>();
}

// Unset dates are written as year 1 and not as null, while an unset token or ban reason is null
// and unset device fields are empty strings.
TEST(AccountRecords, ANewAccountWritesEveryKeyInOrderWithUnsetDates) {
    PlayerAccount account;
    account.SetTenantId("P:production");
    account.SetId("a-1");
    EXPECT_EQ(nlohmann::ordered_json(account).dump(),
              R"({"tenantId":"P:production","id":"a-1","securityToken":null,"bannedUntil":"0001-01-01T00:00:00",)"
              R"("banReason":null,"lastLogin":"0001-01-01T00:00:00","createdAt":"0001-01-01T00:00:00",)"
              R"("updatedAt":"0001-01-01T00:00:00","accountData":{"fiu":"","bundleId":"","platform":"",)"
              R"("buildNumber":"","deviceType":"","clientVersion":"","language":"","osVersion":"","region":""}})");
}

TEST(AccountRecords, ReadingKeepsDefaultsForMissingKeysAndDropsUnknownOnes) {
    const auto account = Parse<PlayerAccount>(
        R"({"id":"a-2","securityToken":"s","banReason":"cheating","bannedUntil":"2027-01-02T03:04:05.0000000Z",)"
        R"("surprise":{"x":1}})");
    EXPECT_EQ(account.Id(), "a-2");
    EXPECT_EQ(account.TenantId(), "");
    EXPECT_EQ(account.SecurityToken(), "s");
    EXPECT_EQ(account.BanReason(), "cheating");
    // Seconds since 1970: 2027-01-02 starts at 1798848000, and 03:04:05 adds 11045, which gives
    // 1798859045.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(account.BannedUntil().time_since_epoch()).count(),
              1798859045);
    EXPECT_EQ(account.AccountData().Fiu(), "");  // no "accountData": an empty device record
    const std::string written = nlohmann::ordered_json(account).dump();
    EXPECT_EQ(written.find("surprise"), std::string::npos);
    // The date goes out exactly as it came in, with its seven fractional digits and the Z.
    EXPECT_NE(written.find(R"("bannedUntil":"2027-01-02T03:04:05.0000000Z")"), std::string::npos);
}

TEST(AccountRecords, BadShapesAreErrorValuesNotCrashes) {
    // Each text is valid JSON of the wrong shape: an array, a number as id, a string where the
    // device record belongs, and a bare string.
    for (const char* text : {"[]", R"({"id":5})", R"({"accountData":"x"})", "\"text\""}) {
        SCOPED_TRACE(text);
        auto read = Orvane::Persistency::Json::JsonSerializer().DeserializeObject<PlayerAccount>(text);
        EXPECT_FALSE(read.IsSuccessful());
    }
}

TEST(AccountRecords, RestBodiesUseTheirExactKeys) {
    Entities::Models::AuthenticateRequest request;
    request.TenantId = "T";
    request.AccountId = "a";
    request.SecurityToken = "s";
    request.AccountData.SetPlatform("android");
    const std::string body = nlohmann::ordered_json(request).dump();
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // device record is left unchecked.
    EXPECT_EQ(body.rfind(R"({"tenantId":"T","accountId":"a","securityToken":"s","accountData":{"fiu":"",)", 0), 0u);

    EXPECT_EQ(nlohmann::ordered_json(Models::DisassociateAccountRequest("T", "a")).dump(),
              R"({"tenantId":"T","accountId":"a"})");
    const auto recovered = Parse<Models::RecoverAccountResponse>(
        R"({"account":{"id":"r"},"providers":[{"providerName":"googleplay","providerUserId":"g-1"}]})");
    ASSERT_TRUE(recovered.Account.has_value());
    EXPECT_EQ(recovered.Account->Id(), "r");
    ASSERT_EQ(recovered.Providers.size(), 1u);
    EXPECT_EQ(recovered.Providers[0].ProviderUserId, "g-1");
    EXPECT_EQ(Parse<Entities::Models::AuthenticateResponse>(R"({"accountId":"x"})").Id, "x");
}

class FixedSession : public IPlatformIdentificationInternal {
public:
    void UpdatePlayer(const IPlayerAccount&) override {}
    // 12600 ms is 12.6 s and is reported as "13", so cutting off the fraction would fail the test
    // below.
    std::chrono::milliseconds SessionDuration() const override { return std::chrono::milliseconds(12600); }
};

TEST(AccountManagerAnalytics, SendsChangeAccountIdWithItsSixParametersInOrder) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    AccountManagerAnalytics reporter(std::make_shared<FixedSession>(), analytics);
    reporter.OnAccountChange("old-1", "new-1", ProviderType::SignInWithApple, true, false);
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& sent = analytics->events[0];
    EXPECT_EQ(sent.eventId, "ChangeAccountId");
    EXPECT_FALSE(sent.oneTime);
    // A vector of pairs compares position by position, so a changed order fails as well as a
    // changed value.
    EXPECT_EQ(sent.parameters, (std::vector<std::pair<std::string, std::string>>{
                                   {"oldAccountId", "old-1"},
                                   {"newAccountId", "new-1"},
                                   {"associatedLoginProvider", "appleid"},
                                   {"sessionLengthInSeconds", "13"},
                                   {"isNewAccountCreation", "true"},
                                   {"isEphemeralAccountIdDiscard", "false"}}));
}

}  // namespace

#include "Runtime/Core/Account/ProviderUserInfo.h"

namespace {

TEST(ProviderUserInfo, ReadsKnownProviderNamesInAnyCase) {
    const auto google = ProviderUserInfo::FromProvider({"GooglePLAY", "g-7"});
    ASSERT_TRUE(google.has_value());
    EXPECT_EQ(google->ProviderType, ProviderType::GooglePlayGames);
    EXPECT_EQ(google->UserId, "g-7");
    // A name that matches no provider gives an empty optional, not a default type.
    EXPECT_FALSE(ProviderUserInfo::FromProvider({"myspace", "x"}).has_value());
}

}  // namespace
