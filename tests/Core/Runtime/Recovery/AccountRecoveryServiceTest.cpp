/*
 * Checks the requests AccountRecoveryService sends over the game connection and how the replies
 * become task results. The fake server records requests in call order and leaves their tasks
 * pending until the test replies to them or fails them by index, so several can be open at once.
 * Lookups end in an optional login record, while linking and removal simply complete. A connection
 * error faults the task with an AccountRecoveryException.
 */
#include "Core/Runtime/Recovery/AccountRecoveryService.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "protobuf/account_recovery.pb.h"
#include "protobuf/common.pb.h"
#include "server/protos/create_account_response.pb.h"
#include "tests/support/GameServerFixture.h"

namespace {

class AccountRecoveryServiceTest : public GameServerFixture {
protected:
    // Builds a lookup reply. The id decides whether an account counts as found; the token is
    // copied into the resulting record.
    static protos::CreateAccountResponse Account(const std::string& id, const std::string& token = "tok") {
        protos::CreateAccountResponse reply;
        reply.set_id(id);
        reply.set_security_token(token);
        reply.set_code("ok");
        return reply;
    }

    AccountRecoveryService service;
};

TEST_F(AccountRecoveryServiceTest, EachOperationSendsOneRequestOnItsFullRoute) {
    // All four calls are made before any reply, so sent[0] to sent[3] follow the order of these
    // lines.
    auto associate = service.AssociateToProvider("acc-1", "GooglePlay", "player@example.com");
    auto removal = service.DisassociateFromProvider("acc-1", AccountProviderType::GooglePlay);
    auto byProvider = service.GetAccountByProviderId("fb-77");
    auto byPlayer = service.GetAccountByPlayerAndProvider("acc-1", "AppleId");
    ASSERT_EQ(server->sent.size(), 4u);

    EXPECT_EQ(server->sent[0].route, "metagame.accountRecovery.associatePlayerToProvider");
    const auto link = server->sent[0].As<protos::ProtoAssociatePlayerToProviderRequest>();
    EXPECT_EQ(link.playerid(), "acc-1");
    EXPECT_EQ(link.provider(), "GooglePlay");
    EXPECT_EQ(link.providerid(), "player@example.com");

    // The provider goes by its name, never its number.
    EXPECT_EQ(server->sent[1].route, "metagame.accountRecovery.removePlayerProviderAssociation");
    // Compares raw bytes to pin down the field numbers. In protobuf's encoding \x0a opens field 1
    // and \x12 field 2, each followed by a length: 5 for "acc-1" and 10 for "GooglePlay". The
    // literals are split because a and c are hex digits and would otherwise be read as part of the
    // \x05 escape.
    EXPECT_EQ(server->sent[1].Bytes(), std::string("\x0a\x05" "acc-1" "\x12\x0a" "GooglePlay"));

    // Field 2 only: the message has no field 1.
    EXPECT_EQ(server->sent[2].route, "metagame.accountRecovery.getPlayerByProviderId");
    EXPECT_EQ(server->sent[2].Bytes(), std::string("\x12\x05" "fb-77"));

    EXPECT_EQ(server->sent[3].route, "metagame.accountRecovery.getPlayerByPlayerAndProvider");
    // Here the caller passes the provider as text, and it goes out unchanged: \x07 is the length
    // of "AppleId".
    EXPECT_EQ(server->sent[3].Bytes(), std::string("\x0a\x05" "acc-1" "\x12\x07" "AppleId"));
    // Each waits for its own reply.
    EXPECT_FALSE(associate.IsCompleted());
    for (std::size_t i = 0; i < server->sent.size(); ++i) server->ReplyEmpty(i);
    EXPECT_TRUE(associate.IsCompletedSuccessfully());
    EXPECT_TRUE(removal.IsCompletedSuccessfully());
    // An empty reply parses into a message with default values, so its id is "" and the lookup
    // reports no account instead of failing.
    EXPECT_EQ(byProvider.Get(), std::nullopt);
    EXPECT_EQ(byPlayer.Get(), std::nullopt);
}

TEST_F(AccountRecoveryServiceTest, DisassociationNamesEachProviderAsOnTheWire) {
    const std::pair<AccountProviderType, const char*> cases[] = {{AccountProviderType::Facebook, "Facebook"},
                                                                 {AccountProviderType::GooglePlay, "GooglePlay"},
                                                                 {AccountProviderType::AppleId, "AppleId"}};
    // Requests pile up in sent across the loop, so the newest one is read from the back and
    // answered before the next is made.
    for (const auto& [type, name] : cases) {
        auto removal = service.DisassociateFromProvider("acc-1", type);
        EXPECT_EQ(server->sent.back().As<protos::ProtoRemovePlayerProviderAssociationRequest>().provider(), name);
        server->ReplyEmpty(server->Latest());
    }
}

// One id in a lookup reply and whether it should count as an account.
struct LookupCase {
    const char* name;
    const char* id;
    bool found;
};

class LookupReplies : public AccountRecoveryServiceTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupReplies, ABlankIdMeansNoAccountAndAFoundOneCarriesNoShortId) {
    using Lookup = std::function<engine::Task<std::optional<PlayerLoginData>>(AccountRecoveryService&)>;
    // Both lookups go through the same cases, since they must read the reply in the same way.
    const Lookup lookups[] = {[](AccountRecoveryService& s) { return s.GetAccountByProviderId("fb-77"); },
                              [](AccountRecoveryService& s) { return s.GetAccountByPlayerAndProvider("acc-1", "Facebook"); }};
    for (const auto& lookup : lookups) {
        auto task = lookup(service);
        server->ReplyNext(Account(GetParam().id, "secret-token"));
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        const auto found = task.Get();
        if (!GetParam().found) {
            EXPECT_EQ(found, std::nullopt);
            continue;
        }
        ASSERT_TRUE(found.has_value());
        // The id is compared untrimmed: whitespace matters only for deciding whether it is blank,
        // so " acc-9 " comes back with its spaces.
        EXPECT_EQ(found->Id, GetParam().id);
        EXPECT_EQ(found->SecurityToken, "secret-token");
        EXPECT_EQ(found->ShortId, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LookupReplies,
                         ::testing::Values(LookupCase{"Empty", "", false}, LookupCase{"Spaces", "   ", false},
                                           LookupCase{"TabAndNewline", "\t\n", false},
                                           LookupCase{"Account", "acc-9", true},
                                           LookupCase{"PaddedAccount", " acc-9 ", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountRecoveryServiceTest, AFailedRequestFaultsTheTaskWithTheConnectionsError) {
    auto lookup = service.GetAccountByProviderId("fb-77");
    auto link = service.AssociateToProvider("acc-1", "Facebook", "fb-77");
    auto cause = Orvane::Platform::MakeException<Orvane::Platform::Exception>("Request timed out");
    // Index 0 is the lookup and index 1 the link, in the order of the calls above.
    server->Fail(0, cause);
    server->Fail(1, "server said no");

    ASSERT_TRUE(lookup.IsFaulted());
    // A stored exception can only be examined by throwing it again. The catch-all below turns an
    // unexpected type into a test failure with a clear message.
    try {
        std::rethrow_exception(lookup.Exception());
    } catch (const AccountRecoveryException& e) {
        EXPECT_EQ(e.Message(), "Request timed out");
        // Compares with the very object handed to Fail, so the original error has to be kept and
        // not rebuilt from its message.
        EXPECT_EQ(e.InnerException(), cause);
    } catch (...) {
        ADD_FAILURE() << "not an AccountRecoveryException";
    }
    ASSERT_TRUE(link.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(link.Exception()), AccountRecoveryException);
    EXPECT_EQ(server->sent.size(), 2u);  // nothing is retried
}

// Only a failed request faults these two tasks. A reply whose success flag is false still counts
// as an answer, so a completed task tells the caller that the server replied, not that it agreed.
TEST_F(AccountRecoveryServiceTest, AGenericReplyOfNoSuccessStillCompletesTheLinkAndTheRemoval) {
    protos::ProtoGenericResponse refused;
    refused.set_success(false);
    auto link = service.AssociateToProvider("acc-1", "Facebook", "fb-77");
    auto removal = service.DisassociateFromProvider("acc-1", AccountProviderType::Facebook);
    server->Reply(0, refused);
    server->Reply(1, refused);
    EXPECT_TRUE(link.IsCompletedSuccessfully());
    EXPECT_TRUE(removal.IsCompletedSuccessfully());
}

}  // namespace
