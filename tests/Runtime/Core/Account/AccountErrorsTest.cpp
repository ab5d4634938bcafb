#include "Runtime/Core/Account/AccountErrors.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Account/ProviderTypes.h"

namespace {

using namespace Orvane::Platform::Account;

TEST(ProviderTypes, FromReadsCanonicalAndMemberNamesInAnyCase) {
    const std::vector<std::pair<std::optional<std::string_view>, std::optional<ProviderType>>> table{
        {"AppleId", ProviderType::SignInWithApple},
        {"APPLEID", ProviderType::SignInWithApple},
        {"appleid", ProviderType::SignInWithApple},
        {"googleplay", ProviderType::GooglePlayGames},
        {"dummyemail", ProviderType::Dummy},
        {"DeviceId", ProviderType::DeviceId},
        {"signinwithapple", ProviderType::SignInWithApple},
        {"facebook", ProviderType::Facebook},
        {"twitter", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, expected] : table) {
        EXPECT_EQ(ProviderTypes::From(text), expected) << (text ? std::string(*text) : "<none>");
    }
}

TEST(ProviderTypes, CanonicalStringsRoundTrip) {
    const std::vector<ProviderType> all = ProviderTypes::All();
    EXPECT_EQ(all, (std::vector<ProviderType>{ProviderType::GameCenter, ProviderType::GooglePlayGames,
                                              ProviderType::Facebook, ProviderType::SignInWithApple,
                                              ProviderType::DeviceId, ProviderType::Dummy, ProviderType::Test}));
    std::vector<std::string> names;
    for (ProviderType t : all) {
        names.push_back(ProviderTypes::ToCanonicalString(t));
        EXPECT_EQ(ProviderTypes::From(names.back()), t);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"gamecenter", "googleplay", "facebook", "appleid", "deviceid",
                                               "dummyemail", "test"}));
}

TEST(AccountErrorTypes, StatusCodes) {
    EXPECT_EQ(AccountErrorTypes::ToStatusCode(AccountRecoveryErrorType::NoAccountFound), 1003);
    EXPECT_EQ(AccountErrorTypes::ToStatusCode(AccountRecoveryErrorType::LoginWithProviderFailed), 1002);
    EXPECT_EQ(AccountErrorTypes::ToStatusCode(AccountRecoveryErrorType::InternalError), 1001);
    EXPECT_EQ(AccountErrorTypes::ToStatusCode(static_cast<AccountRecoveryErrorType>(3)), -1);
    EXPECT_EQ(AccountErrorTypes::ToStatusCode(AccountAssociationErrorType::LoginWithProviderFailed), 1102);
    EXPECT_EQ(AccountErrorTypes::ToStatusCode(AccountAssociationErrorType::InternalError), 1101);
    EXPECT_EQ(AccountErrorTypes::ToStatusCode(AccountAssociationErrorType::ProviderAlreadyAssociatedWithAnotherAccount),
              1103);
    EXPECT_EQ(AccountErrorTypes::ToStatusCode(static_cast<AccountAssociationErrorType>(-4)), -1);
}

TEST(AccountErrors, DisassociationFromAnAccountErrorIsInternalWithItsMessage) {
    const PlatformAccountError accountError(409, "conflict");
    const AccountDisassociationError e(accountError);
    EXPECT_EQ(e.ErrorType(), AccountDisassociationErrorType::InternalError);
    EXPECT_EQ(e.Message(), "conflict");

    AccountAssociationError association;
    IAccountAssociationError& view = association;
    view.SetAlreadyAssociatedAccountId("other");
    EXPECT_EQ(association.AlreadyAssociatedAccountId(), std::optional<std::string>("other"));
}

}  // namespace
