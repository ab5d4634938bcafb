#include "Runtime/Core/Account/Recovery/LoginController.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Account/Recovery/Providers/NotAvailableProvider.h"
#include "tests/Runtime/Core/Account/Recovery/ScriptedProvider.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Account;
using Networking::HTTPMethod;

constexpr const char* kBase = "https://accounts.test";

std::string Links(const std::string& entries) { return R"({"providers":[)" + entries + "]}"; }
std::string Link(const std::string& name, const std::string& id) {
    return R"({"providerName":")" + name + R"(","providerUserId":")" + id + R"("})";
}

class LoginControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        identification->gameTokenId = "P";
        controller.logger = logger;
        LoginProviders registry;
        registry[ProviderType::Facebook] = facebook;
        registry[ProviderType::GooglePlayGames] = playGames;
        registry[ProviderType::Dummy] = dummy;
        registry[ProviderType::GameCenter] = std::make_shared<GameCenterProvider>(logger);
        registry[ProviderType::SignInWithApple] = std::make_shared<SignInWithAppleProvider>(logger);
        controller.SetProviders(registry);
        account->SetId("acc-1");
    }


    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    LoginController controller{networking, identification, kBase};
    std::shared_ptr<ScriptedProvider> facebook = std::make_shared<ScriptedProvider>("facebook", "fb-1", "fb-token");
    std::shared_ptr<ScriptedProvider> playGames =
        std::make_shared<ScriptedProvider>("googleplay", "one@example.com", "id-token");
    std::shared_ptr<ScriptedProvider> dummy = std::make_shared<ScriptedProvider>("dummyemail", "a@b.c");
    std::shared_ptr<Entities::PlayerAccount> account = std::make_shared<Entities::PlayerAccount>();
    AccountErrorPtr error;
};

TEST_F(LoginControllerTest, AccountErrorsCarryCode400AndTheKindsMessage) {
    struct Case { LoginControllerError kind; ProviderType type; std::string extra; std::string message; };
    const Case cases[] = {
        {LoginControllerError::NotAvailable, ProviderType::GameCenter, "", "GameCenter not available for current platform."},
        {LoginControllerError::NotLoggedIn, ProviderType::Facebook, "", "Facebook: User not logged in."},
        {LoginControllerError::FailedToLogin, ProviderType::GooglePlayGames, "Cancelled",
         "GooglePlayGames: Failed to log in. Cancelled"},
        {LoginControllerError::ProviderNotFound, ProviderType::Dummy, "Dummy", "Unable to retrieve provider. Dummy"},
        {static_cast<LoginControllerError>(9), ProviderType::Dummy, "", "Unknown error during request."},
    };
    for (const auto& c : cases) {
        auto converted = Extensions::ToAccountError(c.kind, c.type, c.extra);
        EXPECT_EQ(converted->Code(), 400);
        EXPECT_EQ(converted->Message(), c.message);
    }
}

TEST_F(LoginControllerTest, RecoverSendsTheIdentityAsQueryAndSyncsTheFlags) {
    std::shared_ptr<IPlayerAccount> found;
    ProviderTypeList types;
    controller.RecoverAccount(
        ProviderType::Facebook,
        [&](std::shared_ptr<IPlayerAccount> a, const ProviderTypeList& t) {
            found = a;
            types = t;
        },
        [&](AccountErrorPtr e) { error = e; });
    ASSERT_EQ(networking->Requests().size(), 1u);
    const auto sent = networking->Requests()[0];
    EXPECT_EQ(sent.method, HTTPMethod::Get);
    EXPECT_EQ(sent.url, "https://accounts.test/providers/facebook/accounts");
    EXPECT_FALSE(sent.body.has_value());
    ASSERT_TRUE(sent.query.has_value());
    std::vector<std::pair<std::string, std::string>> query;
    for (const auto& key : sent.query->AllKeys()) query.emplace_back(key, sent.query->GetValues(key).at(0));
    EXPECT_EQ(query, (std::vector<std::pair<std::string, std::string>>{
                         {"tenantId", "P:production"}, {"providerUserId", "fb-1"}, {"providerUserToken", "fb-token"}}));

    dummy->SetIsAssociated(true);
    networking->Answer(0, 200, std::nullopt,
                       R"({"account":{"id":"acc-9","securityToken":"s"},"providers":[)" + Link("facebook", "fb-1") +
                           "," + Link("GooglePlay", "other@example.com") + "]}");
    ASSERT_FALSE(error);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), "acc-9");
    EXPECT_EQ(types, (ProviderTypeList{ProviderType::Facebook, ProviderType::GooglePlayGames}));
    EXPECT_TRUE(facebook->IsAssociated());
    EXPECT_TRUE(playGames->IsAssociated());
    EXPECT_FALSE(dummy->IsAssociated());
    // The dummy was linked before and is not now; Play Games holds another user than the link's.
    EXPECT_EQ(dummy->logouts, 1);
    EXPECT_EQ(playGames->logouts, 1);
    EXPECT_EQ(facebook->logouts, 0);
    for (const auto& line : logger->Lines()) {
        EXPECT_EQ(line.text.find("fb-token"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("providerUserToken"), std::string::npos) << line.text;
    }
}

TEST_F(LoginControllerTest, BackendFailuresKeepTheStatusAndLeaveFlagsAlone) {
    facebook->SetIsAssociated(true);
    controller.RecoverAccount(ProviderType::Facebook, nullptr, [&](AccountErrorPtr e) { error = e; });
    networking->Answer(0, 404, "Not Found");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), 404);
    EXPECT_EQ(error->Message(), "Not Found (404)");
    EXPECT_TRUE(facebook->IsAssociated());

    error.reset();
    controller.RecoverAccount(ProviderType::Facebook, nullptr, [&](AccountErrorPtr e) { error = e; });
    networking->Answer(1, 200, std::nullopt, "not json");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), 200);
    EXPECT_EQ(error->Message(), "Failed to deserialize the server response");
}

TEST_F(LoginControllerTest, UnusableProvidersFailBeforeAnyRequest) {
    struct Case { ProviderType type; bool enabled; bool logged; std::string message; };
    const Case cases[] = {
        {ProviderType::GameCenter, false, false, "GameCenter not available for current platform."},
        {ProviderType::SignInWithApple, false, false, "SignInWithApple not available for current platform."},
        {ProviderType::Facebook, false, true, "Facebook not available for current platform."},
        {ProviderType::Facebook, true, false, "Facebook: User not logged in."},
        {ProviderType::Test, true, true, "Unable to retrieve provider. Test"},
    };
    for (const auto& c : cases) {
        facebook->enabled = c.enabled;
        facebook->logged = c.logged;
        for (int form = 0; form < 2; ++form) {
            error.reset();
            if (form == 0) {
                controller.RecoverAccount(c.type, nullptr, [&](AccountErrorPtr e) { error = e; });
            } else {
                controller.AssociateAccountToPlayer(account, c.type, nullptr, [&](AccountErrorPtr e) { error = e; });
            }
            ASSERT_TRUE(error) << c.message;
            EXPECT_EQ(error->Code(), 400);
            EXPECT_EQ(error->Message(), c.message);
        }
    }
    EXPECT_TRUE(networking->Requests().empty());
}

TEST_F(LoginControllerTest, AssociatePostsTheFourMembersAndSetsTheFlag) {
    ProviderTypeList types;
    controller.AssociateAccountToPlayer(account, ProviderType::GooglePlayGames,
                                        [&](const ProviderTypeList& t) { types = t; },
                                        [&](AccountErrorPtr e) { error = e; });
    ASSERT_EQ(networking->Requests().size(), 1u);
    const auto sent = networking->Requests()[0];
    EXPECT_EQ(sent.method, HTTPMethod::Post);
    EXPECT_EQ(sent.url, "https://accounts.test/providers/googleplay/accounts");
    EXPECT_EQ(sent.body, R"({"tenantId":"P:production","providerUserId":"one@example.com",)"
                         R"("providerUserToken":"id-token","accountId":"acc-1"})");
    EXPECT_FALSE(playGames->IsAssociated());
    networking->Answer(0, 200, std::nullopt, Links(Link("googleplay", "one@example.com")));
    EXPECT_FALSE(error);
    EXPECT_TRUE(playGames->IsAssociated());
    EXPECT_EQ(types, ProviderTypeList{ProviderType::GooglePlayGames});
}

TEST_F(LoginControllerTest, DisassociatePutsTenantAndAccountAndClearsTheFlag) {
    facebook->SetIsAssociated(true);
    bool done = false;
    controller.DisassociateAccountFromPlayer(account, ProviderType::Facebook, [&] { done = true; },
                                             [&](AccountErrorPtr e) { error = e; });
    ASSERT_EQ(networking->Requests().size(), 1u);
    EXPECT_EQ(networking->Requests()[0].method, HTTPMethod::Put);
    EXPECT_EQ(networking->Requests()[0].url, "https://accounts.test/providers/facebook/accounts");
    EXPECT_EQ(networking->Requests()[0].body, R"({"tenantId":"P:production","accountId":"acc-1"})");
    networking->Answer(0, 200, std::nullopt, "{}");
    EXPECT_TRUE(done);
    EXPECT_FALSE(facebook->IsAssociated());

    // A backend error keeps the networking message without the status.
    facebook->SetIsAssociated(true);
    controller.DisassociateAccountFromPlayer(account, ProviderType::Facebook, nullptr,
                                             [&](AccountErrorPtr e) { error = e; });
    networking->Answer(1, 500, "Server Error");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), 500);
    EXPECT_EQ(error->Message(), "Server Error");
    EXPECT_TRUE(facebook->IsAssociated());

    // Logged out of the provider: not available, nothing sent.
    error.reset();
    facebook->logged = false;
    controller.DisassociateAccountFromPlayer(account, ProviderType::Facebook, nullptr,
                                             [&](AccountErrorPtr e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "Facebook not available for current platform.");
    EXPECT_EQ(networking->Requests().size(), 2u);
}

TEST_F(LoginControllerTest, ListingUpdatesFlagsOnlyForGetAccountProviders) {
    const std::string reply = Links(Link("facebook", "fb-other") + "," + Link("gamecenter", "gc-1") + "," +
                                    Link("myspace", "x"));
    ProviderTypeList types;
    playGames->SetIsAssociated(true);
    controller.RequestAssociatedProviders(account, [&](const ProviderTypeList& t) { types = t; }, nullptr);
    EXPECT_EQ(networking->Requests()[0].url, "https://accounts.test/accounts/acc-1/providers");
    EXPECT_EQ(networking->Requests()[0].query->GetValues("tenantId"), std::vector<std::string>{"P:production"});
    networking->Answer(0, 200, std::nullopt, reply);
    EXPECT_EQ(types, (ProviderTypeList{ProviderType::Facebook, ProviderType::GameCenter}));
    EXPECT_FALSE(facebook->IsAssociated());
    EXPECT_TRUE(playGames->IsAssociated());
    EXPECT_EQ(facebook->logouts, 0);

    controller.GetAccountProviders(account, [&](const ProviderTypeList& t) { types = t; }, nullptr);
    networking->Answer(1, 200, std::nullopt, reply);
    EXPECT_TRUE(facebook->IsAssociated());
    EXPECT_TRUE(controller.providers().at(ProviderType::GameCenter)->IsAssociated());
    EXPECT_FALSE(playGames->IsAssociated());
    EXPECT_FALSE(dummy->IsAssociated());
    EXPECT_EQ(facebook->logouts, 1);  // its user is not the linked one
    EXPECT_EQ(playGames->logouts, 1);  // was linked, is not now

    const auto errors = logger->Texts(PlatformLogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "LoginController: Provider \"myspace\" not found."),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "LoginController: Provider \"myspace\" could not be parsed."),
              errors.end());

    controller.GetAccountProviders(account, nullptr, [&](AccountErrorPtr e) { error = e; });
    networking->Answer(2, 200, std::nullopt, "[oops");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message().rfind("Failed to deserialize the server response. Error=", 0), 0u);
}

TEST_F(LoginControllerTest, RegistryQueriesOfUnregisteredTypes) {
    EXPECT_EQ(controller.GetUserId(ProviderType::Test), "");
    EXPECT_FALSE(controller.Logout(ProviderType::DeviceId));
    EXPECT_FALSE(controller.IsLogged(ProviderType::Test));
    EXPECT_FALSE(controller.IsAssociated(ProviderType::Test));
    EXPECT_FALSE(controller.IsEnabled(ProviderType::Test));
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Error),
              std::vector<std::string>{"Trying to get user id from a provider that is not initialized."});
    ASSERT_FALSE(logger->Lines().empty());
    EXPECT_EQ(logger->Lines().back().text, "Trying to logout from a provider that is not initialized.");
    EXPECT_EQ(logger->Lines().back().level, PlatformLogLevel::Warn);
    EXPECT_EQ(controller.GetUserId(ProviderType::Facebook), "fb-1");
    EXPECT_TRUE(controller.IsEnabled(ProviderType::Dummy));
    EXPECT_FALSE(controller.IsEnabled(ProviderType::GameCenter));
}

TEST_F(LoginControllerTest, LoginFailureBecomesFailedToLogin) {
    facebook->loginFailure = "Cancelled";
    controller.Login(ProviderType::Facebook, nullptr, [&](AccountErrorPtr e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), 400);
    EXPECT_EQ(error->Message(), "Facebook: Failed to log in. Cancelled");

    std::string id;
    controller.Login(ProviderType::Dummy, [&](const PlayerInfoFromProvider& info) { id = info.Id(); }, nullptr);
    EXPECT_EQ(id, "a@b.c");
}

}  // namespace
