#include "Runtime/Core/Utilities/Error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "Runtime/Services/Metagame/MetagameConnectionError.h"
#include "Runtime/Services/Metagame/MetagameServerError.h"
#include "Runtime/Services/Store/Errors.h"

namespace {

using Orvane::Platform::Exception;
using Orvane::Platform::MakeException;
using Orvane::Platform::Utilities::Error;
using Orvane::Platform::Utilities::ErrorFromJson;
using Orvane::Platform::Utilities::ErrorMetadata;
using Orvane::Platform::Utilities::MetadataValue;
namespace Store = Orvane::Platform::Store;

TEST(Error, TextFormListsMetadataInInsertionOrder) {
    const Error plain("A", "m");
    EXPECT_TRUE(plain.Metadata().empty());
    EXPECT_EQ(plain.ToString(), "Error: [A] m");

    const Error withStatus("A", "m", ErrorMetadata{{"statusCode", 404}});
    EXPECT_EQ(withStatus.ToString(), "Error: [A] m\n- statusCode: 404");

    ErrorMetadata meta;
    meta["statusCode"] = 500;
    meta["response"] = "{\"e\":1}";
    meta["deserializationException"] = MakeException<Exception>("bad");
    meta["missing"] = nullptr;
    EXPECT_EQ(Error("ResponseError", "", meta).ToString(),
              "Error: [ResponseError] \n- statusCode: 500\n- response: {\"e\":1}"
              "\n- deserializationException: Orvane::Platform::Exception: bad\n- missing: ");
}

TEST(Error, GameServerErrorsPrintTheirCodeMetadataAndBaseText) {
    namespace Metagame = Orvane::Platform::Metagame;
    ErrorMetadata meta;
    meta["retryAfter"] = 30;
    meta["detail"] = "slot taken";
    EXPECT_EQ(Metagame::MetagameServerError("E_FULL", "Room is full", meta).ToString(),
              "MetagameServerError: Code=E_FULL, Metadata={retryAfter: 30, detail: slot taken}, "
              "Exception=Orvane::Platform::Metagame::MetagameServerError: Room is full");
    EXPECT_EQ(Metagame::MetagameServerError("E1", "").ToString(),
              "MetagameServerError: Code=E1, Metadata={}, Exception=Orvane::Platform::Metagame::MetagameServerError");
    EXPECT_EQ(Metagame::MetagameConnectionError("408", "timed out").ToString(),
              "MetagameConnectionError: Code=408, "
              "Exception=Orvane::Platform::Metagame::MetagameConnectionError: timed out");
}

TEST(Error, EqualityAndHashIgnoreMetadata) {
    const Error a("A", "m", ErrorMetadata{{"statusCode", 404}});
    const Error b("A", "m");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_NE(a, Error("A", "n"));
    EXPECT_NE(a, Error("a", "m"));  // ordinal comparison
    EXPECT_EQ(Error("", "").GetHashCode(), 0);
}

TEST(Error, WithMetadataLeavesTheCatalogueEntryUnchanged) {
    const Error detailed = Store::Errors::PurchaseFailed.WithMetadata(ErrorMetadata{{"statusCode", 409}});
    EXPECT_EQ(detailed.Code(), "PurchaseFailed");
    EXPECT_EQ(detailed.Message(), "Purchase has failed");
    EXPECT_EQ(detailed.Metadata().size(), 1u);
    EXPECT_TRUE(Store::Errors::PurchaseFailed.Metadata().empty());
    EXPECT_TRUE(Store::Errors::PurchaseFailed.WithMetadata(std::nullopt).Metadata().empty());
}

TEST(StoreErrors, CatalogueHoldsTheFixedPairs) {
    const std::vector<std::pair<const Error*, std::pair<std::string, std::string>>> table{
        {&Store::Errors::NotInitialized, {"NotInitialized", "Store is not initialized yet"}},
        {&Store::Errors::AlreadyInitialized, {"AlreadyInitialized", "Store is already initialized"}},
        {&Store::Errors::InsufficientCurrencies,
         {"InsufficientCurrencies", "Player has insufficient currencies to complete the purchase"}},
        {&Store::Errors::CurrencyConversionFailed, {"CurrencyConversionFailed", "Currency conversion has failed"}},
        {&Store::Errors::CurrencyConversionDeclined,
         {"CurrencyConversionDeclined", "Currency conversion was declined"}},
        {&Store::Errors::UnrecognizedSource, {"UnrecognizedSource", "Purchase source is not supported"}},
        {&Store::Errors::PurchaseDeclined, {"PurchaseDeclined", "Purchase was declined by the player"}},
        {&Store::Errors::ProductNotFound, {"ProductNotFound", "Product was not found"}},
        {&Store::Errors::ProductSupplyLimitReached,
         {"ProductSupplyLimitReached", "Product reached its supply limit and can not be purchased again"}},
        {&Store::Errors::SubscriptionsNotSupported,
         {"SubscriptionsNotSupported", "Subscriptions are not supported yet"}},
        {&Store::Errors::ConcurrentIapPurchaseNotAllowed,
         {"ConcurrentIapPurchaseNotAllowed", "Another IAP is being processed, concurrent IAPs are not allowed"}},
        {&Store::Errors::PurchaseFailed, {"PurchaseFailed", "Purchase has failed"}},
    };
    for (const auto& [error, expected] : table) {
        EXPECT_EQ(error->Code(), expected.first);
        EXPECT_EQ(error->Message(), expected.second);
        EXPECT_TRUE(error->Metadata().empty()) << expected.first;
    }
}

TEST(Error, JsonRoundTripAndBadInput) {
    const Error original("ResponseError", "m", ErrorMetadata{{"statusCode", 404}, {"response", "x"}});
    nlohmann::ordered_json j = original;
    EXPECT_EQ(j.dump(), R"({"Code":"ResponseError","Message":"m","Metadata":{"statusCode":404,"response":"x"}})");
    const auto back = ErrorFromJson(j);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ToString(), original.ToString());

    const auto partial = ErrorFromJson(nlohmann::ordered_json::parse(R"({"Code":"X","extra":1})"));
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->ToString(), "Error: [X] ");

    EXPECT_FALSE(ErrorFromJson(nlohmann::ordered_json::parse(R"({"Code":5})")).has_value());
    EXPECT_FALSE(ErrorFromJson(nlohmann::ordered_json::parse("[1]")).has_value());
}

TEST(Error, JsonMetadataKeepsItsValueThroughCopiesAndReadBack) {
    using nlohmann::ordered_json;
    const auto back = ErrorFromJson(ordered_json::parse(
        R"({"Code":"X","Metadata":{"body":{"b":[1,2],"a":null},"big":18446744073709551615,"n":7}})"));
    ASSERT_TRUE(back.has_value());
    const MetadataValue& body = back->Metadata().at("body");
    ASSERT_NE(body.Get<ordered_json>(), nullptr);
    EXPECT_EQ(body.Get<ordered_json>()->dump(), R"({"b":[1,2],"a":null})");
    EXPECT_EQ(body.Get<std::string>(), nullptr);
    EXPECT_EQ(body.ToString(), R"({"b":[1,2],"a":null})");
    // A number past the signed range stays JSON; one within it is a plain number.
    ASSERT_NE(back->Metadata().at("big").Get<ordered_json>(), nullptr);
    EXPECT_EQ(back->Metadata().at("big").ToString(), "18446744073709551615");
    EXPECT_EQ(back->Metadata().at("n").Get<ordered_json>(), nullptr);

    std::optional<MetadataValue> original = MetadataValue(ordered_json{{"k", "v"}});
    const MetadataValue copy = *original;
    original.reset();
    EXPECT_EQ(copy, MetadataValue(ordered_json{{"k", "v"}}));
    EXPECT_FALSE(copy == MetadataValue(ordered_json{{"k", "w"}}));
    EXPECT_FALSE(copy == MetadataValue("{\"k\":\"v\"}"));
    EXPECT_EQ(copy.ToJson(), (ordered_json{{"k", "v"}}));
    EXPECT_EQ(MetadataValue(ordered_json("text")).ToString(), "text");

    nlohmann::ordered_json j = *back;
    EXPECT_EQ(j["Metadata"].dump(), R"({"body":{"b":[1,2],"a":null},"big":18446744073709551615,"n":7})");
}

}  // namespace
