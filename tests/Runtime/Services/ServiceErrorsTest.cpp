#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Services/Audience/AudienceException.h"
#include "Runtime/Services/Clans/ClanError.h"
#include "Runtime/Services/Leaderboards/LeaderboardException.h"
#include "Runtime/Services/Purchases/PurchaseError.h"
#include "Runtime/Services/Wallet/WalletError.h"

namespace {

using Orvane::Platform::Exception;
using Orvane::Platform::ExceptionPtr;
using Orvane::Platform::MakeException;
using Orvane::Platform::Audience::AudienceException;
using Orvane::Platform::Clans::ClanError;
using Orvane::Platform::Clans::ClanErrorType;
using Orvane::Platform::Leaderboards::LeaderboardException;
using Orvane::Platform::Purchases::PurchaseError;
using Orvane::Platform::Purchases::PurchaseErrorType;
using Orvane::Platform::Wallet::WalletError;
using Orvane::Platform::Wallet::WalletErrorType;

TEST(WalletError, CodeTextMatchesTypeNamesIgnoringCase) {
    const WalletError funds("insufficientfunds", "r");
    EXPECT_EQ(funds.Error, WalletErrorType::InsufficientFunds);
    EXPECT_EQ(funds.ToString(), "InsufficientFunds: r");
    EXPECT_EQ(WalletError("networkresponseerror", "x").Error, WalletErrorType::NetworkResponseError);
    EXPECT_EQ(WalletError("UNKNOWNCURRENCYTYPE", "x").Error, WalletErrorType::UnknownCurrencyType);

    // A code that names no type still makes an error that keeps its reason.
    const WalletError unnamed("ResponseError", "config unreadable");
    EXPECT_EQ(unnamed.Error, WalletErrorType::NetworkResponseError);
    EXPECT_EQ(unnamed.Reason, "config unreadable");
}

TEST(TypedErrors, TextFormIsTypeColonReason) {
    EXPECT_EQ(WalletError(WalletErrorType::NotInitialized, "why").ToString(), "NotInitialized: why");
    EXPECT_EQ(PurchaseError(PurchaseErrorType::PurchaseRestoreFailed, "r").ToString(), "PurchaseRestoreFailed: r");
    EXPECT_EQ(PurchaseError(PurchaseErrorType::AlreadyInitialized, "").ToString(), "AlreadyInitialized: ");
    EXPECT_EQ(ClanError(ClanErrorType::MinLevelReached, "low").ToString(), "MinLevelReached: low");
    EXPECT_EQ(ClanError(ClanErrorType::ServerError, "s").Reason(), "s");
    EXPECT_EQ(ClanError(static_cast<ClanErrorType>(77), "s").ToString(), "77: s");
}

struct HttpCase {
    const char* name;
    std::function<ExceptionPtr(ExceptionPtr)> leaderboard;
    std::function<ExceptionPtr(ExceptionPtr)> audience;
    int status;
    const char* message;
};

TEST(HttpStatusExceptions, FactoriesGiveFixedCodesAndMessages) {
    const std::vector<HttpCase> table{
        {"Unauthorized", LeaderboardException::Unauthorized, AudienceException::Unauthorized, 401,
         "unauthorized access"},
        {"NotFound", LeaderboardException::NotFound, AudienceException::NotFound, 404,
         "success on communication, but no entity was found"},
        {"BadRequest", LeaderboardException::BadRequest, AudienceException::BadRequest, 400, "bad request"},
        {"InternalServerError", LeaderboardException::InternalServerError, AudienceException::InternalServerError,
         500, "internal server error"},
    };
    const auto inner = MakeException<Exception>("socket closed");
    for (const auto& c : table) {
        const auto l = std::dynamic_pointer_cast<const LeaderboardException>(c.leaderboard(inner));
        const auto a = std::dynamic_pointer_cast<const AudienceException>(c.audience(nullptr));
        ASSERT_TRUE(l && a) << c.name;
        EXPECT_EQ(l->StatusCode(), c.status) << c.name;
        EXPECT_EQ(l->Message(), c.message) << c.name;
        EXPECT_EQ(l->InnerException(), inner) << c.name;
        EXPECT_EQ(a->StatusCode(), c.status) << c.name;
        EXPECT_EQ(a->Message(), c.message) << c.name;
        EXPECT_EQ(a->InnerException(), nullptr) << c.name;
    }
}

TEST(HttpStatusExceptions, UnknownPrefixesDiffer) {
    const auto l = LeaderboardException::Unknown("x", 418);
    EXPECT_EQ(l->StatusCode(), 418);
    EXPECT_EQ(l->Message(), "unknown error\nx");
    const auto a = AudienceException::Unknown("x", 418);
    EXPECT_EQ(a->StatusCode(), 418);
    EXPECT_EQ(a->Message(), "unknown error: x");
    EXPECT_EQ(a->ToString(), "Orvane::Platform::Audience::AudienceException: unknown error: x");
}

}  // namespace
