#include "Core/Runtime/AccountRetrievalPlatformFacade.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "Core/Runtime/AccountFilePersistency.h"
#include "Core/Runtime/AccountProviderType.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "Runtime/Core/Security/TokenProtector.h"
#include "engine/io/File.h"
#include "engine/loop/Engine.h"
#include "game/ui/SettingsModal.h"
#include "tests/support/DiskFull.h"
#include "tests/support/FakeAccountManager.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TempFolder.h"

namespace {

using Orvane::Platform::PlatformLogLevel;
using Orvane::Platform::Account::AccountAssociationError;
using Orvane::Platform::Account::AccountAssociationErrorType;
using Orvane::Platform::Account::AccountDisassociationError;
using Orvane::Platform::Account::AccountDisassociationErrorType;
using Orvane::Platform::Account::AccountRecoveryError;
using Orvane::Platform::Account::AccountRecoveryErrorType;
using Orvane::Platform::Account::ProviderType;

constexpr const char* kStartupRoute = "metagame.core.getStartupData";

// ---- the provider mapping ----

struct MappingCase {
    std::int32_t value;
    ProviderType expected;
};

class ProviderMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ProviderMapping, GameProviderMapsToThePlatformsNumbering) {
    EXPECT_EQ(AccountProviderTypeExtensions::ToOrvanePlatformType(static_cast<AccountProviderType>(GetParam().value)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ProviderMapping,
                         ::testing::Values(MappingCase{0, ProviderType::Dummy}, MappingCase{1, ProviderType::Facebook},
                                           MappingCase{2, ProviderType::GooglePlayGames},
                                           MappingCase{3, ProviderType::SignInWithApple},
                                           MappingCase{4, ProviderType::Dummy}, MappingCase{-1, ProviderType::Dummy},
                                           MappingCase{99, ProviderType::Dummy}),
                         [](const auto& info) {
                             const auto v = info.param.value;
                             return v < 0 ? "Minus" + std::to_string(-v) : "Value" + std::to_string(v);
                         });

// ---- the facade ----

class AccountRetrievalTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        identification->player = std::make_shared<FakePlayer>("acc-1");
        file = std::make_shared<AccountFilePersistency>(
            folder / "account.json", std::make_shared<Orvane::Persistency::Json::JsonSerializer>(), folder / "keys");
        facade = std::make_shared<AccountRetrievalPlatformFacade>(file, [this] {
            return AccountRetrievalPlatformFacade::PlatformServices{accounts, logger, identification};
        });
    }

    std::optional<std::string> AccountFileText() const { return engine::ReadFile(folder / "account.json"); }
    // Frames enough for the connection reset's 0.1 s wait and the steps after it.
    static void PumpRestart() { engine::Engine::PumpFrames(30, 1.0f / 60.0f); }
    bool Restarted() const { return !server->disconnects.empty(); }

    TempFolder folder;
    std::shared_ptr<FakeAccountManager> accounts = std::make_shared<FakeAccountManager>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::shared_ptr<AccountFilePersistency> file;
    std::shared_ptr<AccountRetrievalPlatformFacade> facade;
};

TEST_F(AccountRetrievalTest, ProviderListsKeepTheirOrderAndAskThePlatformEachTime) {
    EXPECT_EQ(facade->AllProviders(), (std::vector<AccountProviderType>{
                                          AccountProviderType::Facebook, AccountProviderType::GooglePlay,
                                          AccountProviderType::AppleId}));
    accounts->enabled = {ProviderType::SignInWithApple, ProviderType::Facebook};
    accounts->associated = {ProviderType::GooglePlayGames};
    EXPECT_EQ(facade->AvailableProviders(),
              (std::vector<AccountProviderType>{AccountProviderType::Facebook, AccountProviderType::AppleId}));
    EXPECT_EQ(facade->AssociatedProviders(), std::vector<AccountProviderType>{AccountProviderType::GooglePlay});
    accounts->associated.clear();
    EXPECT_TRUE(facade->AssociatedProviders().empty());
    // Asked with the platform's numbering, never for Dummy.
    EXPECT_EQ(accounts->asked.size(), 9u);
    EXPECT_EQ(accounts->asked[0], ProviderType::Facebook);
    EXPECT_EQ(accounts->asked[1], ProviderType::GooglePlayGames);
    EXPECT_EQ(accounts->asked[2], ProviderType::SignInWithApple);
    EXPECT_EQ(facade->ProviderNames().size(), 3u);
    EXPECT_EQ(facade->ProviderNames().at(AccountProviderType::GooglePlay), "Google Play Games");
    EXPECT_EQ(facade->ProviderNames().at(AccountProviderType::AppleId), "Sign in with Apple");
}

struct AssociationCase {
    const char* name;
    std::int32_t errorType;
    int confirmations, failures, cancellations;
    const char* engineLine;  // null: nothing logged
};

class AssociationFailures : public AccountRetrievalTest, public ::testing::WithParamInterface<AssociationCase> {};

TEST_P(AssociationFailures, EachErrorTypeReachesItsOneCallback) {
    const auto& c = GetParam();
    LogCapture log;
    int confirmations = 0, failures = 0, cancellations = 0;
    std::optional<PlayerLoginData> found;
    facade->LoginWithProvider(
        AccountProviderType::Facebook, "ignored-id",
        [&](const PlayerLoginData& record) {
            ++confirmations;
            found = record;
        },
        [&] { ++failures; }, [&] { ++cancellations; });
    ASSERT_EQ(accounts->associations.size(), 1u);
    EXPECT_EQ(accounts->associations[0].provider, ProviderType::Facebook);

    AccountAssociationError error;
    error.SetErrorType(static_cast<AccountAssociationErrorType>(c.errorType));
    error.SetMessage("sign-in refused");
    error.SetAlreadyAssociatedAccountId(std::string("other-account"));
    accounts->associations[0].failure(error);

    EXPECT_EQ(confirmations, c.confirmations);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(cancellations, c.cancellations);
    if (c.confirmations) {
        // The other account's id is not handed on.
        EXPECT_EQ(found, PlayerLoginData{});
        EXPECT_EQ(SettingsModal::RecoveryConfirmationMessage(facade->ProviderNames().at(AccountProviderType::Facebook),
                                                             *found),
                  "Would you like to recover your Facebook account?");
    }
    if (c.engineLine) {
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.engineLine});
    }
    if (c.cancellations || c.failures) {
        const auto sdk = logger->At(PlatformLogLevel::Error);
        ASSERT_EQ(sdk.size(), 1u);
        EXPECT_EQ(sdk[0].text, "Failed to associate player.");
        EXPECT_EQ(sdk[0].fields.at("account_id"), "acc-1");
        EXPECT_EQ(sdk[0].fields.at("error"), "sign-in refused");
        EXPECT_EQ(sdk[0].fields.at("provider"), "Facebook");
    } else if (c.confirmations) {
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_TRUE(logger->Lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssociationFailures,
    ::testing::Values(
        AssociationCase{"Cancelled", 0, 0, 0, 1,
                        "Failed to associate player. acc-1; LoginWithProviderFailed; sign-in refused; Facebook"},
        AssociationCase{"Internal", 1, 0, 1, 0,
                        "Failed to associate player. acc-1; InternalError; sign-in refused; Facebook"},
        AssociationCase{"Conflict", 2, 1, 0, 0, nullptr},
        // Out of range: logged, and the platform's call ends normally.
        AssociationCase{"OutOfRange", 7, 0, 0, 0, "Association error type out of range: 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountRetrievalTest, SuccessfulLinkAndUnlinkCallNoCallback) {
    int calls = 0;
    facade->LoginWithProvider(
        AccountProviderType::AppleId, "", [&](const PlayerLoginData&) { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
    facade->DisassociateProvider("", AccountProviderType::AppleId, [&] { ++calls; });
    accounts->associations.at(0).success();
    accounts->disassociations.at(0).success();
    EXPECT_EQ(accounts->disassociations[0].provider, ProviderType::SignInWithApple);
    EXPECT_EQ(calls, 0);
}

TEST_F(AccountRetrievalTest, FailedUnlinkLogsAndAsksForTheProviderLogout) {
    LogCapture log;
    int mustLogout = 0;
    facade->DisassociateProvider("p", AccountProviderType::GooglePlay, [&] { ++mustLogout; });
    accounts->disassociations.at(0).failure(
        AccountDisassociationError(AccountDisassociationErrorType::InternalError, "not signed in"));
    EXPECT_EQ(mustLogout, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Failed to disassociate player. acc-1; InternalError; not signed in; GooglePlay"});
    const auto sdk = logger->At(PlatformLogLevel::Error);
    ASSERT_EQ(sdk.size(), 1u);
    EXPECT_EQ(sdk[0].text, "Failed to disassociate player.");
    EXPECT_EQ(sdk[0].fields.at("error_type"), "InternalError");
}

TEST_F(AccountRetrievalTest, ThrowingGameCallbackIsLoggedAndThePlatformCallReturns) {
    LogCapture log;
    facade->LoginWithProvider(
        AccountProviderType::Facebook, "", [](const PlayerLoginData&) { throw std::runtime_error("modal gone"); }, {},
        {});
    AccountAssociationError error;
    error.SetErrorType(AccountAssociationErrorType::ProviderAlreadyAssociatedWithAnotherAccount);
    EXPECT_NO_THROW(accounts->associations.at(0).failure(error));
    EXPECT_TRUE(log.Contains("modal gone"));
}

TEST_F(AccountRetrievalTest, RecoveryByIdWritesTheRecordAndRestarts) {
    const std::string token = "secret-token-123";
    facade->RecoverAccount(AccountProviderType::Null, PlayerLoginData{"0b5d2f7e-3c41-4a8e-9d6b-1f2a3c4d5e6f", token, std::nullopt});
    EXPECT_TRUE(accounts->recoveries.empty());

    const auto text = AccountFileText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind(R"({"Id":"0b5d2f7e-3c41-4a8e-9d6b-1f2a3c4d5e6f","SecurityToken":"pv1:)", 0), 0u) << *text;
    EXPECT_NE(text->find(R"(","ShortId":null})"), std::string::npos) << *text;
    EXPECT_EQ(text->find(token), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "account.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Read back through the persistency, the token is in the clear again.
    auto back = file->Read<PlayerLoginData>();
    ASSERT_TRUE(back.IsSuccessful() && back.Value());
    EXPECT_EQ(back.Value()->SecurityToken, token);

    EXPECT_FALSE(Restarted());  // the reset starts after 0.1 s
    PumpRestart();
    EXPECT_EQ(server->disconnects, std::vector<bool>{false});
    EXPECT_EQ(server->connects, 1);
    EXPECT_EQ(server->Routes(), std::vector<std::string>{kStartupRoute});
}

TEST_F(AccountRetrievalTest, RecoveryByIdWritesANullRecordUnchanged) {
    facade->RecoverAccount(AccountProviderType::Null, PlayerLoginData{});
    EXPECT_EQ(AccountFileText(), std::optional<std::string>(R"({"Id":null,"SecurityToken":null,"ShortId":null})"));
    PumpRestart();
    EXPECT_TRUE(Restarted());
}

TEST_F(AccountRetrievalTest, ProviderRecoveryLogsTheNewPlayerAndSwitches) {
    facade->RecoverAccount(AccountProviderType::GooglePlay, PlayerLoginData{});
    ASSERT_EQ(accounts->recoveries.size(), 1u);
    EXPECT_EQ(accounts->recoveries[0].provider, ProviderType::GooglePlayGames);
    EXPECT_FALSE(AccountFileText());
    accounts->recoveries[0].success(std::make_shared<FakePlayer>("acc-2"));
    const auto info = logger->At(PlatformLogLevel::Info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].text, "Player recovered. New player ID: acc-2");
    EXPECT_EQ(AccountFileText(), std::optional<std::string>(R"({"Id":null,"SecurityToken":null,"ShortId":null})"));
    PumpRestart();
    EXPECT_TRUE(Restarted());
}

TEST_F(AccountRetrievalTest, RecoveryFailureLogsWritesNothingAndRestartsNothing) {
    LogCapture log;
    facade->RecoverAccount(AccountProviderType::Facebook, PlayerLoginData{"id", "token", "short"});
    AccountRecoveryError error;
    error.SetErrorType(AccountRecoveryErrorType::NoAccountFound);
    error.SetMessage("no account is linked");
    EXPECT_NO_THROW(accounts->recoveries.at(0).failure(error));
    const auto sdk = logger->At(PlatformLogLevel::Error);
    ASSERT_EQ(sdk.size(), 1u);
    EXPECT_EQ(sdk[0].text, "Error recovering player: NoAccountFound");
    EXPECT_EQ(sdk[0].fields.at("error"), "no account is linked");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Error recovering player: NoAccountFound"});
    EXPECT_FALSE(AccountFileText());
    PumpRestart();
    EXPECT_FALSE(Restarted());
    EXPECT_TRUE(server->Routes().empty());
}

TEST_F(AccountRetrievalTest, FailedWriteDoesNotRestart) {
    LogCapture log;
    // A folder where the file should be makes the write fail.
    ASSERT_TRUE(engine::CreateFolder(folder / "account.json"));
    facade->RecoverAccount(AccountProviderType::Null, PlayerLoginData{"id", std::nullopt, std::nullopt});
    PumpRestart();
    EXPECT_FALSE(Restarted());
    EXPECT_FALSE(log.Errors().empty());
}

TEST(SettingsModalRecovery, NamesTheFoundAccountOnlyWhenItsIdIsNotBlank) {
    EXPECT_EQ(SettingsModal::RecoveryConfirmationMessage("Google Play Games", PlayerLoginData{}),
              "Would you like to recover your Google Play Games account?");
    EXPECT_EQ(SettingsModal::RecoveryConfirmationMessage("Facebook", PlayerLoginData{" ", std::nullopt, std::nullopt}),
              "Would you like to recover your Facebook account?");
    EXPECT_EQ(SettingsModal::RecoveryConfirmationMessage("Facebook", PlayerLoginData{"abc", std::nullopt, std::nullopt}),
              "Would you like to recover your account with id abc?");
}

// ---- the account file ----

class AccountFileTest : public ::testing::Test {
protected:
    AccountFilePersistency Persistency() {
        return AccountFilePersistency(folder / "account.json",
                                      std::make_shared<Orvane::Persistency::Json::JsonSerializer>(), folder / "keys");
    }
    TempFolder folder;
};

TEST_F(AccountFileTest, LegacyPlainTokenIsAcceptedAndRewrittenProtected) {
    LogCapture log;
    ASSERT_TRUE(engine::AtomicWrite(folder / "account.json", R"({"Id":"a","SecurityToken":"plain-secret","ShortId":"s"})"));
    auto file = Persistency();
    auto read = file.Read<PlayerLoginData>();
    ASSERT_TRUE(read.IsSuccessful() && read.Value());
    EXPECT_EQ(*read.Value(), (PlayerLoginData{"a", "plain-secret", "s"}));
    const auto text = engine::ReadFile(folder / "account.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("plain-secret"), std::string::npos);
    EXPECT_NE(text->find("\"pv1:"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "account.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("plain-secret"), std::string::npos);
    // Read again from the protected form.
    auto again = Persistency().Read<PlayerLoginData>();
    ASSERT_TRUE(again.IsSuccessful() && again.Value());
    EXPECT_EQ(again.Value()->SecurityToken, std::optional<std::string>("plain-secret"));
}

TEST_F(AccountFileTest, AFullDiskKeepsTheStoredAccountWhole) {
    auto file = Persistency();
    ASSERT_TRUE(file.Write(PlayerLoginData{"a", "secret", "s"}).IsSuccessful());
    const auto before = engine::ReadFile(folder / "account.json");
    {
        const DiskFull full;
        EXPECT_FALSE(file.Write(PlayerLoginData{"b", "other", "t"}).IsSuccessful());
    }
    EXPECT_EQ(engine::ReadFile(folder / "account.json"), before);
    auto read = Persistency().Read<PlayerLoginData>();
    ASSERT_TRUE(read.IsSuccessful() && read.Value());
    EXPECT_EQ(*read.Value(), (PlayerLoginData{"a", "secret", "s"}));
}

TEST_F(AccountFileTest, TokenMadeWithAnotherKeyReadsAsNullAndKeepsTheId) {
    Orvane::Platform::Security::TokenProtector other(folder / "other-keys");
    const auto foreign = other.Protect("secret");
    ASSERT_TRUE(foreign);
    ASSERT_TRUE(engine::AtomicWrite(folder / "account.json",
                                    R"({"Id":"a","SecurityToken":")" + *foreign + R"(","ShortId":null})"));
    LogCapture log;
    auto read = Persistency().Read<PlayerLoginData>();
    ASSERT_TRUE(read.IsSuccessful() && read.Value());
    EXPECT_EQ(*read.Value(), (PlayerLoginData{"a", std::nullopt, std::nullopt}));
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(AccountFileTest, BadFilesAreErrorsNotCrashes) {
    for (const char* bytes : {"{not json", R"({"Id":5})", "[1,2]"}) {
        ASSERT_TRUE(engine::AtomicWrite(folder / "account.json", bytes));
        EXPECT_FALSE(Persistency().Read<PlayerLoginData>().IsSuccessful()) << bytes;
    }
    ASSERT_TRUE(engine::AtomicWrite(folder / "account.json", "null"));
    auto none = Persistency().Read<PlayerLoginData>();
    ASSERT_TRUE(none.IsSuccessful());
    EXPECT_FALSE(none.Value());
}

}  // namespace
