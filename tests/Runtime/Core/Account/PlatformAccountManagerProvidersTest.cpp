/*
 * Drives the provider side of the account manager: linking an identity to the stored account,
 * recovering an account through a provider, unlinking and listing. A call goes from the manager
 * through a real login controller to a scripted provider and a recording HTTP client, and it waits
 * there until the test answers the request by its index. The effects are then read from the test
 * doubles, which hold headers, player moves, analytics changes and counter tags, and from the
 * account file. The last test leaves the fixture aside and looks at the providers a manager
 * registers by default.
 */
#include "Runtime/Core/Account/PlatformAccountManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/gpg/PlayGames.h"
#include "tests/Runtime/Core/Account/Recovery/ScriptedProvider.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"
#include "tests/support/RecordingTelemetry.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Account;

constexpr const char* kAssociated = "orvane.platform.sdk.account_manager.associated_providers";
constexpr const char* kAssociationFailures = "orvane.platform.sdk.account_manager.provider_association_failures";
constexpr const char* kRecovered = "orvane.platform.sdk.account_manager.accounts_recovered";
constexpr const char* kRecoveryFailures = "orvane.platform.sdk.account_manager.account_recovery_failures";

// Records the headers that the manager sets itself, as "name=value" strings, together with the
// native flag of each call. The other overrides have empty bodies or return empty values.
class HeaderSink : public Networking::IPlatformNetworkingInternal {
public:
    void SetPlatformHeader(const Networking::NameValueCollection& headers, bool native) override {
        // Takes just the first value of a key; at(0) throws if a key has no value.
        for (const auto& key : headers.AllKeys()) set.push_back(key + "=" + headers.GetValues(key).at(0));
        nativeFlags.push_back(native);
    }
    // Recorded as true so that a call to this overload shows up: the recovery test expects the
    // flags to be exactly one false.
    void SetPlatformHeader(const std::string&, const std::string&) override { nativeFlags.push_back(true); }
    Networking::PlatformHeaderMap GetPlatformHeaders() const override { return {}; }
    void RemovePlatformHeader(const std::string&) override {}
    std::shared_ptr<Telemetry::IHistogram> RequestDurationHistogram() const override { return nullptr; }
    void SetRequestDurationHistogram(std::shared_ptr<Telemetry::IHistogram>) override {}
    std::shared_ptr<Logging::IPlatformLogger> Logger() const override { return nullptr; }
    void SetLogger(std::shared_ptr<Logging::IPlatformLogger>) override {}

    std::vector<std::string> set;
    std::vector<bool> nativeFlags;
};

// Keeps the ids the manager switches the player to, in call order, so a test can see both that the
// switch happened and how often.
class PlayerMover : public IPlatformIdentificationInternal {
public:
    void UpdatePlayer(const IPlayerAccount& account) override { moved.push_back(account.Id()); }
    std::chrono::milliseconds SessionDuration() const override { return std::chrono::milliseconds(0); }
    std::vector<std::string> moved;
};

// Flattens a change into one line so that a whole event can be compared at once. Moving from acc-1
// to acc-9 with the old account dropped reads "acc-1>acc-9 facebook new=0 discard=1".
class ChangeRecorder : public IAccountManagerAnalytics {
public:
    void OnAccountChange(const std::string& oldId, const std::string& newId, ProviderType type, bool isNew,
                         bool discard) override {
        changes.push_back(oldId + ">" + newId + " " + ProviderTypes::ToCanonicalString(type) + " new=" +
                          (isNew ? "1" : "0") + " discard=" + (discard ? "1" : "0"));
    }
    std::vector<std::string> changes;
};

// Builds a minimal stored account with the token in plain text. Keys left out keep their defaults
// when the record is read.
std::string Account(const std::string& id, const std::string& token) {
    return R"({"tenantId":"P:production","id":")" + id + R"(","securityToken":")" + token + R"("})";
}
// Builds the service's answer to a lookup or a link. The links text goes into the array unchanged,
// so several entries must already be separated by commas. The token is always "found-token", which
// lets a test tell it from the stored one.
std::string Recovered(const std::string& id, const std::string& links) {
    return R"({"account":)" + Account(id, "found-token") + R"(,"providers":[)" + links + "]}";
}
const std::string kFacebookLink = R"({"providerName":"facebook","providerUserId":"fb-1"})";

// The manager with a real login controller over a recording HTTP client and one scripted
// Facebook provider; requests are answered by the test in order.
class PlatformAccountManagerProvidersTest : public ::testing::Test {
protected:
    // Builds the controller before the manager, because the manager takes it as a service. The
    // doubles are created as members, so a second call in the same test reuses them, along with
    // whatever they have recorded.
    void SetUp() override {
        identification->gameTokenId = "P";
        // The player's id matches the account that most tests store, acc-1.
        identification->player = std::make_shared<FakePlayer>("acc-1");
        controller = std::make_shared<LoginController>(networking, identification, "https://accounts.test");
        controller->logger = logger;
        // Facebook is the only provider registered, so other types count as not enabled.
        controller->SetProviders({{ProviderType::Facebook, facebook}});

        PlatformAccountManager::Services services;
        services.networking = networking;
        services.identification = identification;
        services.telemetry = telemetry;
        services.logger = logger;
        // The manager reads and writes the same path that Store and FileText use, so tests can
        // prepare and inspect the file directly.
        services.persistence = std::make_shared<Orvane::Persistency::FilePersistency>(
            path, std::make_shared<Orvane::Persistency::Json::JsonSerializer>());
        services.keyFolder = folder.Path();
        services.baseUrl = "https://accounts.test";
        services.networkingInternal = headers;
        services.identificationInternal = mover;
        services.loginController = controller;
        manager = std::make_shared<PlatformAccountManager>(std::move(services));
        manager->EnableAnalytics(changes);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next manager call. A second call replaces the file.
    void Store(const std::string& id) { std::ofstream(path) << Account(id, "stored-token"); }
    // Returns an empty string when the file does not exist.
    std::string FileText() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Gives one string per increment, with its tags joined by spaces, for example
    // "provider=facebook error_code=1103". An increment without tags gives an empty string. An
    // unknown counter and one never incremented both give an empty list.
    std::vector<std::string> Tags(const char* counter) const {
        std::vector<std::string> out;
        auto instrument = telemetry->CounterNamed(counter);
        if (!instrument) return out;
        for (const auto& addition : instrument->Additions()) {
            std::string text;
            if (addition.tags) {
                for (const auto& [key, value] : *addition.tags) text += (text.empty() ? "" : " ") + key + "=" + value;
            }
            out.push_back(text);
        }
        return out;
    }
    std::string Url(size_t i) const { return networking->Requests().at(i).url; }

    TempFolder folder;
    std::string path = folder / "platform_account_manager.json";
    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::shared_ptr<HeaderSink> headers = std::make_shared<HeaderSink>();
    std::shared_ptr<PlayerMover> mover = std::make_shared<PlayerMover>();
    std::shared_ptr<ChangeRecorder> changes = std::make_shared<ChangeRecorder>();
    // These values return in the requests: "fb-1" as providerUserId and "fb-token" as
    // providerUserToken.
    std::shared_ptr<ScriptedProvider> facebook = std::make_shared<ScriptedProvider>("facebook", "fb-1", "fb-token");
    std::shared_ptr<LoginController> controller;
    std::shared_ptr<PlatformAccountManager> manager;

    bool succeeded = false;
    std::optional<AccountAssociationError> associationError;
    std::optional<AccountRecoveryError> recoveryError;
};

// ---- association ----

TEST_F(PlatformAccountManagerProvidersTest, AssociationOfAnIdentityAlreadyOnThisAccountSendsNoLink) {
    // The lookup finds the identity on acc-1, the very account that is stored, so there is nothing
    // left to link and the call succeeds after one request.
    Store("acc-1");
    manager->AssociateAccountWithProvider(ProviderType::Facebook, [&] { succeeded = true; },
                                          [&](const AccountAssociationError& e) { associationError = e; });
    ASSERT_EQ(networking->Requests().size(), 1u);
    EXPECT_EQ(Url(0), "https://accounts.test/providers/facebook/accounts");
    // Answering runs the callbacks before it returns, so the result can be checked on the next
    // line without pumping a queue.
    networking->Answer(0, 200, std::nullopt, Recovered("acc-1", kFacebookLink));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(networking->Requests().size(), 1u);
    // new stays 0 although facebook is the account's sole provider, because this call did not
    // create the link.
    EXPECT_EQ(changes->changes, std::vector<std::string>{"acc-1>acc-1 facebook new=0 discard=0"});
    EXPECT_EQ(Tags(kAssociated), std::vector<std::string>{"provider=facebook"});
}

TEST_F(PlatformAccountManagerProvidersTest, AssociationAfterA404LinksAndAFirstLinkIsANewAccount) {
    for (const bool first : {true, false}) {
        // A fresh client makes the request indexes start at 0 again, and SetUp then builds a new
        // controller and manager around it. Without the SetUp call they would keep sending to the
        // old client.
        networking = std::make_shared<RecordingNetworking>();
        SetUp();
        Store("acc-1");
        succeeded = false;
        manager->AssociateAccountWithProvider(ProviderType::Facebook, [&] { succeeded = true; },
                                              [&](const AccountAssociationError& e) { associationError = e; });
        // A 404 on the lookup means that no account has this identity yet, so the manager goes on
        // to link it with a POST.
        networking->Answer(0, 404, "Not Found");
        ASSERT_EQ(networking->Requests().size(), 2u);
        EXPECT_EQ(networking->Requests()[1].method, Networking::HTTPMethod::Post);
        EXPECT_EQ(networking->Requests()[1].body, R"({"tenantId":"P:production","providerUserId":"fb-1",)"
                                                  R"("providerUserToken":"fb-token","accountId":"acc-1"})");
        // The number of providers in the link answer decides the new flag: facebook alone gives
        // new=1, facebook beside gamecenter gives new=0.
        const std::string links =
            first ? kFacebookLink : kFacebookLink + R"(,{"providerName":"gamecenter","providerUserId":"g"})";
        networking->Answer(1, 200, std::nullopt, Recovered("acc-1", links));
        EXPECT_TRUE(succeeded);
        EXPECT_FALSE(associationError);
        EXPECT_TRUE(manager->IsAssociated(ProviderType::Facebook));
        // The recorder outlives the second SetUp and still holds the first round's entry, so just
        // the last one is compared.
        EXPECT_EQ(changes->changes.back(), std::string("acc-1>acc-1 facebook new=") + (first ? "1" : "0") + " discard=0");
    }
}

// Runs four failures in a row on one manager. The first ends before a request is sent and the last
// ends at the provider login, so the two in between use request indexes 0 and 1.
TEST_F(PlatformAccountManagerProvidersTest, AssociationFailures) {
    // No stored account.
    manager->AssociateAccountWithProvider(ProviderType::Facebook, nullptr,
                                          [&](const AccountAssociationError& e) { associationError = e; });
    ASSERT_TRUE(associationError);
    EXPECT_EQ(associationError->ErrorType(), AccountAssociationErrorType::InternalError);
    EXPECT_EQ(associationError->Message(),
              "Player not authenticated with the Authentication Service yet, you must authenticate before calling "
              "this method");

    // The identity belongs to another account.
    Store("acc-1");
    manager->AssociateAccountWithProvider(ProviderType::Facebook, nullptr,
                                          [&](const AccountAssociationError& e) { associationError = e; });
    networking->Answer(0, 200, std::nullopt, Recovered("acc-7", kFacebookLink));
    EXPECT_EQ(associationError->ErrorType(), AccountAssociationErrorType::ProviderAlreadyAssociatedWithAnotherAccount);
    EXPECT_EQ(associationError->Message(),
              "This provider already has an account associated with it. Call RecoverAccountFromProvider or log out "
              "from the provider");
    // The error carries the id of the account that owns the identity, so the caller can offer
    // recovery instead.
    EXPECT_EQ(associationError->AlreadyAssociatedAccountId(), "acc-7");

    // A lookup error other than 404.
    manager->AssociateAccountWithProvider(ProviderType::Facebook, nullptr,
                                          [&](const AccountAssociationError& e) { associationError = e; });
    networking->Answer(1, 500, "Server Error");
    EXPECT_EQ(associationError->ErrorType(), AccountAssociationErrorType::InternalError);
    // The message is built as "{message} ({status})", so a 500 with "Server Error" becomes "Server
    // Error (500)".
    EXPECT_EQ(associationError->Message(), "Server Error (500)");

    // The provider login fails.
    facebook->loginFailure = "Cancelled";
    manager->AssociateAccountWithProvider(ProviderType::Facebook, nullptr,
                                          [&](const AccountAssociationError& e) { associationError = e; });
    EXPECT_EQ(associationError->ErrorType(), AccountAssociationErrorType::LoginWithProviderFailed);
    EXPECT_EQ(associationError->Message(), "Facebook: Failed to log in. Cancelled");

    // The tags follow the order of the steps above. No stored account gives 1101 and another owner
    // gives 1103, while a failed lookup passes on its HTTP status, 500, and a failed login gives
    // 400. The first and third share the type InternalError, so the tag is what tells them apart.
    EXPECT_EQ(Tags(kAssociationFailures),
              (std::vector<std::string>{"provider=facebook error_code=1101", "provider=facebook error_code=1103",
                                        "provider=facebook error_code=500", "provider=facebook error_code=400"}));
    EXPECT_TRUE(changes->changes.empty());
}

// ---- recovery ----

TEST_F(PlatformAccountManagerProvidersTest, RecoveryWritesTheFoundAccountAndMovesThePlayer) {
    Store("acc-1");
    std::shared_ptr<IPlatformPlayer> player;
    manager->RecoverAccountFromProvider(ProviderType::Facebook, [&](std::shared_ptr<IPlatformPlayer> p) {
        succeeded = true;
        player = p;
    }, [&](const AccountRecoveryError& e) { recoveryError = e; });
    networking->Answer(0, 200, std::nullopt, Recovered("acc-9", kFacebookLink));
    ASSERT_TRUE(succeeded);
    // The callback gets the very player object that the identification service holds, not a new
    // one.
    EXPECT_EQ(player, identification->player);

    // The found account's id and token replace the headers in a single call that is marked as not
    // native.
    EXPECT_EQ(headers->set, (std::vector<std::string>{"Orvane-Platform-Player-Id=acc-9",
                                                      "Orvane-Platform-Player-Token=found-token"}));
    EXPECT_EQ(headers->nativeFlags, std::vector<bool>{false});
    EXPECT_EQ(mover->moved, std::vector<std::string>{"acc-9"});
    const std::string stored = FileText();
    EXPECT_EQ(nlohmann::json::parse(stored)["id"], "acc-9");
    // The token must not appear in the file as plain text, although the header above carries it
    // so.
    EXPECT_EQ(stored.find("found-token"), std::string::npos);
    EXPECT_EQ(Tags(kRecovered), std::vector<std::string>{"provider=facebook"});
    // Recovery takes effect at the next build.
    EXPECT_EQ(manager->Account(), nullptr);
    EXPECT_EQ(manager->GetAuthenticationStatus(), AuthenticationStatus::Unauthenticated);

    // The replaced account's providers decide the discard flag.
    ASSERT_EQ(networking->Requests().size(), 2u);
    EXPECT_EQ(Url(1), "https://accounts.test/accounts/acc-1/providers");
    // An empty list means that acc-1 was tied to no provider, so leaving it counts as a discard
    // and the event says discard=1.
    networking->Answer(1, 200, std::nullopt, R"({"providers":[]})");
    EXPECT_EQ(changes->changes, std::vector<std::string>{"acc-1>acc-9 facebook new=0 discard=1"});
}

TEST_F(PlatformAccountManagerProvidersTest, RecoveryListingFailureIsOnlyLogged) {
    Store("acc-1");
    // No failure callback is passed, so the manager has to accept null there. Its success callback
    // is not affected by the failed listing.
    manager->RecoverAccountFromProvider(ProviderType::Facebook, [&](auto) { succeeded = true; }, nullptr);
    networking->Answer(0, 200, std::nullopt, Recovered("acc-9", kFacebookLink));
    networking->Answer(1, 503, "Unavailable");
    EXPECT_TRUE(succeeded);
    // Without the listing the discard flag is unknown, so no event is sent, and a debug line takes
    // its place.
    EXPECT_TRUE(changes->changes.empty());
    EXPECT_EQ(logger->Lines().back().text,
              "Could not send analytics event for account recovery. Error: Unavailable (503)");
    EXPECT_EQ(logger->Lines().back().level, PlatformLogLevel::Debug);
}

// With no earlier account there are no providers to ask about, so the lookup stays the only
// request. The found account is still written to the file.
TEST_F(PlatformAccountManagerProvidersTest, RecoveryWithoutAStoredAccountSkipsTheListing) {
    manager->RecoverAccountFromProvider(ProviderType::Facebook, [&](auto) { succeeded = true; }, nullptr);
    networking->Answer(0, 200, std::nullopt, Recovered("acc-9", kFacebookLink));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(networking->Requests().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(FileText())["id"], "acc-9");
}

TEST_F(PlatformAccountManagerProvidersTest, RecoveryFailureCodes) {
    // The tag is not the HTTP status here: a 404 is counted as 1003 and a 500 as 1001, while the
    // message keeps the status. Association differs, as it counts a failed lookup under the status
    // itself.
    struct Case { int status; AccountRecoveryErrorType type; std::string tag; };
    const Case cases[] = {{404, AccountRecoveryErrorType::NoAccountFound, "1003"},
                          {500, AccountRecoveryErrorType::InternalError, "1001"}};
    // Counts across both rounds, because the manager and its client are reused and each attempt
    // sends one lookup.
    size_t request = 0;
    for (const auto& c : cases) {
        manager->RecoverAccountFromProvider(ProviderType::Facebook, nullptr,
                                            [&](const AccountRecoveryError& e) { recoveryError = e; });
        networking->Answer(request++, c.status, "Failed");
        ASSERT_TRUE(recoveryError);
        EXPECT_EQ(recoveryError->ErrorType(), c.type);
        EXPECT_EQ(recoveryError->Message(), "Failed (" + std::to_string(c.status) + ")");
        EXPECT_EQ(Tags(kRecoveryFailures).back(), "provider=facebook error_code=" + c.tag);
    }
    facebook->loginFailure = "Cancelled";
    manager->RecoverAccountFromProvider(ProviderType::Facebook, nullptr,
                                        [&](const AccountRecoveryError& e) { recoveryError = e; });
    EXPECT_EQ(recoveryError->ErrorType(), AccountRecoveryErrorType::LoginWithProviderFailed);
    EXPECT_EQ(Tags(kRecoveryFailures).back(), "provider=facebook error_code=400");
    // A failed recovery leaves no trace: no header is set and no account file is created.
    EXPECT_TRUE(headers->set.empty());
    EXPECT_FALSE(std::ifstream(path).good());
}

// ---- disassociation, listing, forwarders ----

TEST_F(PlatformAccountManagerProvidersTest, DisassociationAndListingNeedAStoredAccount) {
    std::optional<AccountDisassociationError> disassociation;
    manager->DisassociateAccountFromProvider(ProviderType::Facebook, nullptr,
                                             [&](const AccountDisassociationError& e) { disassociation = e; });
    ASSERT_TRUE(disassociation);
    EXPECT_EQ(disassociation->Message(),
              "Player not authenticated, you must authenticate before disassociating an account from a provider");
    std::string loadError;
    manager->LoadAssociatedProviders(nullptr, [&](const IProviderAssociationLoadError& e) { loadError = e.Message(); });
    EXPECT_EQ(loadError,
              "Player not Authenticated with the authentication service yet, you must authenticate before calling "
              "this method");
    // Both calls are refused before anything is sent, so the first request after this has index 0.
    EXPECT_TRUE(networking->Requests().empty());

    // The manager was built before this file existed, yet the next call finds the account, so the
    // file is read when a call needs it.
    Store("acc-1");
    manager->LoadAssociatedProviders(nullptr, [&](const IProviderAssociationLoadError& e) { loadError = e.Message(); });
    networking->Answer(0, 401, "Unauthorized");
    // The status appears twice because the inner error text, "Unauthorized (401)", already ends
    // with it and the outer message adds it again.
    EXPECT_EQ(loadError, "Failed to load associated providers. Error=Unauthorized (401) (401)");

    std::vector<ProviderType> types;
    manager->LoadAssociatedProviders([&](const std::vector<ProviderType>& t) { types = t; }, nullptr);
    networking->Answer(1, 200, std::nullopt, R"({"providers":[)" + kFacebookLink + "]}");
    EXPECT_EQ(types, std::vector<ProviderType>{ProviderType::Facebook});
    // A successful listing also updates what IsAssociated reports, not just the callback's result.
    EXPECT_TRUE(manager->IsAssociated(ProviderType::Facebook));

    manager->DisassociateAccountFromProvider(ProviderType::Facebook, [&] { succeeded = true; }, nullptr);
    // The body names the tenant and the account but not the provider.
    EXPECT_EQ(networking->Requests()[2].body, R"({"tenantId":"P:production","accountId":"acc-1"})");
    networking->Answer(2, 200, std::nullopt, "{}");
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(manager->IsAssociated(ProviderType::Facebook));
    // Neither listing nor unlinking counts as a new association.
    EXPECT_TRUE(Tags(kAssociated).empty());
}

// No login was made through the manager, so the first IsLogged answer comes from the scripted
// provider's own state. GameCenter was never registered and is reported as not enabled.
TEST_F(PlatformAccountManagerProvidersTest, ForwardersAskTheController) {
    EXPECT_TRUE(manager->IsProviderEnabled(ProviderType::Facebook));
    EXPECT_FALSE(manager->IsProviderEnabled(ProviderType::GameCenter));
    EXPECT_TRUE(manager->IsLogged(ProviderType::Facebook));
    EXPECT_TRUE(manager->Logout(ProviderType::Facebook));
    EXPECT_FALSE(manager->IsLogged(ProviderType::Facebook));
}

TEST(PlatformAccountManagerDefaults, RegistersTheDefaultProviders) {
    // Both SDKs keep static state, so it is cleared before the manager is built and again at the
    // end, to keep this test and later ones apart.
    platform::facebook::FacebookSdk::ResetForTests();
    platform::gpg::PlayGamesPlatform::ResetForTests();
    // Sets just three services, which shows that the constructor manages without the rest, such as
    // a logger or telemetry.
    PlatformAccountManager::Services services;
    services.networking = std::make_shared<RecordingNetworking>();
    services.identification = std::make_shared<IdentificationStub>();
    services.baseUrl = "https://accounts.test";
    PlatformAccountManager manager(std::move(services));
    const auto& registry = manager.LoginControllerOf()->providers();
    std::vector<std::pair<ProviderType, std::string>> names;
    for (const auto& [type, provider] : registry) {
        // A disabled provider is listed as "off" without asking for its name. An enabled one that
        // has no name would show up as "?".
        names.emplace_back(type, provider->IsEnabled() ? provider->GetProviderName().value_or("?") : "off");
    }
    // The comparison covers the order of the registry as well as its content.
    EXPECT_EQ(names, (std::vector<std::pair<ProviderType, std::string>>{{ProviderType::GameCenter, "off"},
                                                                         {ProviderType::GooglePlayGames, "googleplay"},
                                                                         {ProviderType::Facebook, "facebook"},
                                                                         {ProviderType::SignInWithApple, "off"},
                                                                         {ProviderType::Dummy, "dummyemail"}}));
    EXPECT_TRUE(platform::gpg::PlayGamesPlatform::IsActivated());
    platform::facebook::FacebookSdk::ResetForTests();
    platform::gpg::PlayGamesPlatform::ResetForTests();
}

}  // namespace
