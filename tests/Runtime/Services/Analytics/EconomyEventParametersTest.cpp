// What the analytics service makes of the store's and wallet's event messages: the full name is
// the event id, and only fields away from their defaults become parameters.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Analytics/ProtobufZarvoParser.h"
#include "catalog/modules/store/buy_product_succeeded.pb.h"
#include "catalog/modules/store/iap_initialization_succeeded.pb.h"
#include "catalog/modules/store/store_content_updated.pb.h"
#include "catalog/modules/wallet/convert_currency.pb.h"
#include "catalog/modules/wallet/spend_currency.pb.h"

namespace {

using Orvane::Platform::Analytics::ProtobufZarvoParser;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The two things an event message turns into, kept together so that a test can check id and
// parameters from one parse.
struct Event {
    std::string id;
    Pairs parameters;
};

// Copies the map into a vector of pairs in iteration order, so the comparisons below check the
// order of the parameters as well as their content. The result owns its strings and does not
// depend on the message afterwards.
Event Parse(const google::protobuf::Message& message) {
    const auto map = ProtobufZarvoParser::ToStringMap(&message);
    return {ProtobufZarvoParser::GetProtoName(&message), Pairs(map.begin(), map.end())};
}

TEST(EconomyEventParameters, StoreContentUpdatedListsTheQuotedIds) {
    catalog::modules::store::StoreContentUpdated updated;
    // A repeated field without elements counts as default and gives no parameter, not an "[]"
    // text.
    const Event none = Parse(updated);
    EXPECT_EQ(none.id, "catalog.modules.store.StoreContentUpdated");
    EXPECT_TRUE(none.parameters.empty());

    updated.add_product_ids("a");
    updated.add_product_ids("b");
    // The whole list becomes one parameter whose value is a JSON array with quoted elements.
    EXPECT_EQ(Parse(updated).parameters, (Pairs{{"product_ids", R"(["a","b"])"}}));
}

TEST(EconomyEventParameters, APlainPurchaseCarriesItsThreeIdsOnly) {
    catalog::modules::store::BuyProductSucceeded succeeded;
    succeeded.set_purchase_id("pu1");
    succeeded.set_order_id("o1");
    succeeded.set_product_id("p1");
    // Setting a bool to false looks the same as not setting it, so only the three ids appear. Once
    // it is true, further down, it shows up as "true".
    succeeded.set_converted_currencies(false);
    const Event event = Parse(succeeded);
    EXPECT_EQ(event.id, "catalog.modules.store.BuyProductSucceeded");
    EXPECT_EQ(event.parameters, (Pairs{{"purchase_id", "pu1"}, {"order_id", "o1"}, {"product_id", "p1"}}));

    succeeded.set_converted_currencies(true);
    succeeded.set_suplimentary_iap_product_id("p2");
    EXPECT_EQ(Parse(succeeded).parameters,
              (Pairs{{"purchase_id", "pu1"},
                     {"order_id", "o1"},
                     {"product_id", "p1"},
                     {"converted_currencies", "true"},
                     {"suplimentary_iap_product_id", "p2"}}));
}

TEST(EconomyEventParameters, AnEventWithoutFieldsHasNoParameters) {
    // The temporary message lives until the end of this statement, which is long enough because
    // Parse returns copies.
    const Event event = Parse(catalog::modules::store::IAPInitializationSucceeded());
    EXPECT_EQ(event.id, "catalog.modules.store.IAPInitializationSucceeded");
    EXPECT_TRUE(event.parameters.empty());
}

TEST(EconomyEventParameters, TransactionsAreNestedTextsWithoutTheirZeroes) {
    catalog::modules::wallet::SpendCurrency spend;
    auto* spent = spend.mutable_spend_transaction();
    spent->set_currency_type("gold");
    spent->set_amount(5);
    // The zero balance is left out inside the nested text too, just as at the top level. The
    // amount is written as a bare number, while texts are quoted.
    spent->set_balance(0);
    spent->set_kind("StoreListing");
    const Event event = Parse(spend);
    EXPECT_EQ(event.id, "catalog.modules.wallet.SpendCurrency");
    EXPECT_EQ(event.parameters,
              (Pairs{{"spend_transaction", R"({"currency_type":"gold","amount":5,"kind":"StoreListing"})"}}));

    catalog::modules::wallet::ConvertCurrency convert;
    // The spend part is filled first but comes second in the result, so the order does not follow
    // the order of the setters. Each nested text holds just the balance, because the other fields
    // were left at their defaults.
    convert.mutable_spend_transaction()->set_balance(500);
    convert.mutable_earn_transaction()->set_balance(3);
    EXPECT_EQ(Parse(convert).parameters,
              (Pairs{{"earn_transaction", R"({"balance":3})"}, {"spend_transaction", R"({"balance":500})"}}));
}

}  // namespace
