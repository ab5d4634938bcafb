#include "Core/Runtime/AccountRetrievalFacade.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "Core/Runtime/AccountFilePersistency.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "engine/async/MainThread.h"
#include "engine/io/File.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "protobuf/account_recovery.pb.h"
#include "protobuf/common.pb.h"
#include "server/protos/create_account_response.pb.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SocialSdkState.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::facebook::FacebookSdk;
using platform::facebook::LoginAnswer;

constexpr const char* kPlayer = "acc-1";
constexpr const char* kFacebookId = "100000000000001";  // the Facebook stand-in's user
constexpr const char* kByProviderId = "metagame.accountRecovery.getPlayerByProviderId";
constexpr const char* kAssociate = "metagame.accountRecovery.associatePlayerToProvider";
constexpr const char* kRemove = "metagame.accountRecovery.removePlayerProviderAssociation";
constexpr const char* kByPlayerAndProvider = "metagame.accountRecovery.getPlayerByPlayerAndProvider";

class AccountRetrievalFacadeTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        folder.emplace();
        sdks.emplace();
        file = std::make_shared<AccountFilePersistency>(
            *folder / "account.json", std::make_shared<Orvane::Persistency::Json::JsonSerializer>(), *folder / "keys");
        facade = std::make_shared<AccountRetrievalFacade>(file);
    }
    void TearDown() override {
        facade.reset();
        sdks.reset();
        folder.reset();
        GameServerFixture::TearDown();
    }

    static protos::CreateAccountResponse Account(const std::string& id, const std::string& token = "") {
        protos::CreateAccountResponse reply;
        reply.set_id(id);
        reply.set_security_token(token);
        return reply;
    }
    // Signs in with Facebook, recording which of the caller's callbacks ran.
    void SignIn(AccountProviderType type = AccountProviderType::Facebook) {
        facade->LoginWithProvider(
            type, kPlayer, [this](const PlayerLoginData& record) { confirmations.push_back(record); },
            [this] { calls.push_back("failure"); }, [this] { calls.push_back("cancel"); });
        engine::MainThread::Drain();
    }
    // Answers the reload's look-ups, one per provider, with these account ids.
    void AnswerReload(const std::vector<std::string>& ids) {
        for (const auto& id : ids) {
            ASSERT_EQ(server->sent.back().route, kByPlayerAndProvider);
            server->ReplyNext(Account(id));
        }
    }
    std::vector<std::string> Routes() const {
        std::vector<std::string> routes;
        for (const auto& request : server->sent) routes.push_back(request.route);
        return routes;
    }
    std::vector<std::string> LookedUpProviders() const {
        std::vector<std::string> names;
        for (const auto& request : server->sent)
            if (request.route == kByPlayerAndProvider)
                names.push_back(request.As<protos::ProtoRemovePlayerProviderAssociationRequest>().provider());
        return names;
    }

    std::optional<TempFolder> folder;
    std::optional<SocialSdkState> sdks;
    std::shared_ptr<AccountFilePersistency> file;
    std::shared_ptr<AccountRetrievalFacade> facade;
    std::vector<PlayerLoginData> confirmations;
    std::vector<std::string> calls;
};

TEST_F(AccountRetrievalFacadeTest, ListsAndNamesBeforeAnyReload) {
    EXPECT_TRUE(facade->AssociatedProviders().empty());
    EXPECT_EQ(facade->AvailableProviders(),
              (std::vector<AccountProviderType>{AccountProviderType::Facebook, AccountProviderType::GooglePlay}));
    EXPECT_EQ(facade->AllProviders(), (std::vector<AccountProviderType>{AccountProviderType::Facebook,
                                                                         AccountProviderType::GooglePlay,
                                                                         AccountProviderType::AppleId}));
    EXPECT_EQ(facade->ProviderNames(), (std::map<AccountProviderType, std::string>{
                                           {AccountProviderType::Facebook, "Facebook"},
                                           {AccountProviderType::GooglePlay, "Google Play Games"},
                                           {AccountProviderType::AppleId, "Apple ID"}}));
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(AccountRetrievalFacadeTest, AnUnlinkedProviderAccountIsLinkedThenTheListReloaded) {
    SignIn();
    ASSERT_EQ(Routes(), std::vector<std::string>{kByProviderId});
    EXPECT_EQ(server->sent[0].As<protos::ProtoGetPlayerProviderByProviderIdRequest>().providerid(), kFacebookId);
    server->ReplyNext(Account("  "));

    ASSERT_EQ(server->sent.back().route, kAssociate);
    const auto link = server->sent.back().As<protos::ProtoAssociatePlayerToProviderRequest>();
    EXPECT_EQ(link.playerid(), kPlayer);
    EXPECT_EQ(link.provider(), "Facebook");
    EXPECT_EQ(link.providerid(), kFacebookId);
    server->ReplyNext(protos::ProtoGenericResponse());

    AnswerReload({kPlayer});
    AnswerReload({""});
    AnswerReload({kPlayer});
    EXPECT_EQ(LookedUpProviders(), (std::vector<std::string>{"Facebook", "GooglePlay", "AppleId"}));
    EXPECT_EQ(facade->AssociatedProviders(),
              (std::vector<AccountProviderType>{AccountProviderType::Facebook, AccountProviderType::AppleId}));
    EXPECT_TRUE(confirmations.empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(AccountRetrievalFacadeTest, AProviderAccountAlreadyLinkedHereOnlyReloads) {
    SignIn();
    server->ReplyNext(Account(kPlayer, "own-token"));
    AnswerReload({kPlayer, "", ""});
    EXPECT_EQ(Routes(), (std::vector<std::string>{kByProviderId, kByPlayerAndProvider, kByPlayerAndProvider,
                                                  kByPlayerAndProvider}));
    EXPECT_EQ(facade->AssociatedProviders(), std::vector<AccountProviderType>{AccountProviderType::Facebook});
    EXPECT_TRUE(confirmations.empty());
}

TEST_F(AccountRetrievalFacadeTest, AConflictOnlyAsksForConfirmationAndTheSwitchKeepsTheTokenProtected) {
    SignIn();
    server->ReplyNext(Account("acc-other", "other-secret"));
    EXPECT_EQ(Routes(), std::vector<std::string>{kByProviderId});
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_EQ(confirmations[0].Id, "acc-other");
    EXPECT_EQ(confirmations[0].SecurityToken, "other-secret");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(facade->AssociatedProviders().empty());

    facade->RecoverAccount(AccountProviderType::Null, confirmations[0]);
    const auto text = engine::ReadFile(file->Filepath());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->find("other-secret"), std::string::npos);  // never in the clear
    EXPECT_NE(text->find("\"Id\":\"acc-other\""), std::string::npos);
    EXPECT_NE(text->find("\"SecurityToken\":\"pv1:"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(file->Filepath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto read = file->Read<PlayerLoginData>();
    ASSERT_TRUE(read.IsSuccessful());
    EXPECT_EQ(read.Value()->SecurityToken, "other-secret");
    EXPECT_FALSE(server->disconnects.empty());  // the SDK restarted at once
}

TEST_F(AccountRetrievalFacadeTest, AFailedReloadKeepsTheTypesFoundBeforeIt) {
    LogCapture log;
    SignIn();
    server->ReplyNext(Account(kPlayer));
    AnswerReload({kPlayer});
    server->FailNext("lookup timed out");
    EXPECT_EQ(LookedUpProviders(), (std::vector<std::string>{"Facebook", "GooglePlay"}));
    EXPECT_EQ(facade->AssociatedProviders(), std::vector<AccountProviderType>{AccountProviderType::Facebook});
    EXPECT_TRUE(confirmations.empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unobserved task exception: lookup timed out"});
}

TEST_F(AccountRetrievalFacadeTest, AFailedLinkCallsNoCallback) {
    LogCapture log;
    SignIn();
    server->ReplyNext(Account(""));
    server->FailNext("server down");
    EXPECT_EQ(Routes(), (std::vector<std::string>{kByProviderId, kAssociate}));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(confirmations.empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Unobserved task exception: server down"});
}

struct SignInCase {
    const char* name;
    LoginAnswer answer;
    const char* callback;
    const char* info;   // "" for none
    const char* error;  // "" for none
};

class SignInOutcomes : public AccountRetrievalFacadeTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInOutcomes, ASignInThatDoesNotSucceedReachesItsCallbackAndSendsNothing) {
    const auto& c = GetParam();
    FacebookSdk::Get().Script([&](auto& s) { s.login = c.answer; });
    LogCapture log;
    SignIn();
    EXPECT_EQ(calls, std::vector<std::string>{c.callback});
    const auto infos = log.Infos();
    EXPECT_EQ(std::count(infos.begin(), infos.end(), std::string(c.info)), *c.info ? 1 : 0);
    EXPECT_EQ(log.Errors(), *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    EXPECT_TRUE(server->sent.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SignInOutcomes,
                         ::testing::Values(SignInCase{"Cancelled", LoginAnswer::Cancel, "cancel",
                                                      "Player cancelled auto login with provider Facebook", ""},
                                           SignInCase{"Failed", LoginAnswer::Fail, "failure", "",
                                                      "Error when auto logging in with provider Facebook"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountRetrievalFacadeTest, UnlinkingAnUnregisteredProviderAsksThePlayerToSignOutThemselves) {
    int mustLogout = 0;
    facade->DisassociateProvider(kPlayer, AccountProviderType::AppleId, [&] { ++mustLogout; });
    ASSERT_EQ(Routes(), std::vector<std::string>{kRemove});
    const auto removal = server->sent[0].As<protos::ProtoRemovePlayerProviderAssociationRequest>();
    EXPECT_EQ(removal.playerid(), kPlayer);
    EXPECT_EQ(removal.provider(), "AppleId");
    server->ReplyNext(protos::ProtoGenericResponse());
    EXPECT_EQ(mustLogout, 0);  // not before the reload
    AnswerReload({kPlayer, "", ""});
    EXPECT_EQ(facade->AssociatedProviders(), std::vector<AccountProviderType>{AccountProviderType::Facebook});
    EXPECT_EQ(mustLogout, 1);
}

TEST_F(AccountRetrievalFacadeTest, UnlinkingARegisteredProviderSignsItOutQuietly) {
    SignIn();
    server->ReplyNext(Account(kPlayer));
    AnswerReload({kPlayer, "", ""});
    ASSERT_TRUE(FacebookSdk::Get().IsLoggedIn());
    ASSERT_TRUE(engine::Prefs::HasKey("account_provider::ProviderId::facebook"));

    int mustLogout = 0;
    facade->DisassociateProvider(kPlayer, AccountProviderType::Facebook, [&] { ++mustLogout; });
    server->ReplyNext(protos::ProtoGenericResponse());
    AnswerReload({"", "", ""});
    EXPECT_TRUE(facade->AssociatedProviders().empty());
    EXPECT_FALSE(FacebookSdk::Get().IsLoggedIn());
    EXPECT_FALSE(engine::Prefs::HasKey("account_provider::ProviderId::facebook"));
    EXPECT_EQ(mustLogout, 0);
}

}  // namespace
