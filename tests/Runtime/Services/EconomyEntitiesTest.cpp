#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "Runtime/Core/Utilities/HashCode.h"
#include "Runtime/Services/Purchases/PurchaseEntities.h"
#include "Runtime/Services/Store/AnalyticsPlacement.h"
#include "Runtime/Services/Store/Entities/Currency.h"
#include "Runtime/Services/Store/Entities/Order.h"
#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Store/PurchaseParams.h"
#include "Runtime/Services/Wallet/ConversionPair.h"

namespace {

using namespace Orvane::Platform;
using StoreCurrency = Store::Entities::Currency;
using WalletCurrency = Wallet::Entities::Currency;

TEST(Currency, EqualityHashAndText) {
    const StoreCurrency gems(50, "gems");
    const StoreCurrency same(50, "gems");
    EXPECT_TRUE(gems.Equals(&same));
    EXPECT_TRUE(gems.Equals(std::any(same)));
    EXPECT_EQ(gems.GetHashCode(), same.GetHashCode());
    EXPECT_FALSE(gems.Equals(std::any(StoreCurrency(51, "gems"))));
    EXPECT_FALSE(gems.Equals(std::any(StoreCurrency(50, "Gems"))));  // ordinal
    EXPECT_FALSE(gems.Equals(static_cast<const StoreCurrency*>(nullptr)));
    EXPECT_FALSE(gems.Equals(std::any()));
    // Same fields, other kind.
    EXPECT_FALSE(gems.Equals(std::any(WalletCurrency(50, "gems"))));
    EXPECT_EQ(gems.ToString(), "Currency { Type: gems, Amount: 50 }");
    EXPECT_EQ(WalletCurrency(50, "gems").ToString(), "Currency { Type: gems, Amount: 50 }");
}

TEST(Currency, HashIsTypeTimes33XorFoldedAmount) {
    const std::int64_t amount = (std::int64_t{7} << 32) | 5;  // folds to 7 ^ 5 = 2
    const std::uint32_t h = static_cast<std::uint32_t>(TextHashCode("gems"));
    const auto expected = static_cast<std::int32_t>((h * 33u) ^ 2u);
    EXPECT_EQ(StoreCurrency(amount, "gems").GetHashCode(), expected);
    EXPECT_EQ(WalletCurrency(amount, "gems").GetHashCode(), expected);
    EXPECT_EQ(Int64HashCode(-1), 0);
}

TEST(ConversionPair, EqualityHashAndText) {
    using Shared::Economy::ConversionPair;
    auto coins = std::make_shared<const WalletCurrency>(100, "coins");
    auto gems = std::make_shared<const WalletCurrency>(5, "gems");
    const ConversionPair pair{coins, gems};
    const ConversionPair copy{std::make_shared<const WalletCurrency>(100, "coins"),
                              std::make_shared<const WalletCurrency>(5, "gems")};
    EXPECT_EQ(pair.ToString(), "100(coins) -> 5(gems)");
    EXPECT_TRUE(pair.Equals(copy));
    EXPECT_TRUE(pair.Equals(std::any(copy)));
    EXPECT_EQ(pair.GetHashCode(), copy.GetHashCode());
    EXPECT_EQ(pair.GetHashCode(),
              static_cast<std::int32_t>(static_cast<std::uint32_t>(coins->GetHashCode()) * 33u ^
                                        static_cast<std::uint32_t>(gems->GetHashCode())));
    EXPECT_FALSE(pair.Equals(ConversionPair{gems, coins}));
    EXPECT_FALSE(pair.Equals(std::any(*coins)));
    EXPECT_TRUE(ConversionPair{}.Equals(std::any(ConversionPair{})));  // two missing count as equal
    EXPECT_FALSE(pair.Equals(ConversionPair{coins, nullptr}));
    EXPECT_EQ(ConversionPair{}.GetHashCode(), 0);
}

TEST(StoreProduct, IapAndSectionId) {
    Store::Entities::Product product;
    EXPECT_FALSE(product.IsIap());  // no price
    auto price = std::make_shared<Store::Entities::Price>();
    product.Price = price;
    EXPECT_FALSE(product.IsIap());  // missing SKU
    price->Sku = "";
    EXPECT_FALSE(product.IsIap());
    price->Sku = "gems_100";
    EXPECT_TRUE(product.IsIap());
    ASSERT_TRUE(price->Currencies.has_value());
    EXPECT_TRUE(price->Currencies->empty());

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    EXPECT_FALSE(product.SectionId().has_value());
    product.SectionIds = std::vector<std::string>{};
    EXPECT_FALSE(product.SectionId().has_value());
    product.SectionIds = std::vector<std::string>{"daily", "weekly"};
    EXPECT_EQ(product.SectionId(), std::optional<std::string>("daily"));
#pragma GCC diagnostic pop

    const Store::Entities::StoreContent content;
    EXPECT_TRUE(content.ProductSkus.empty());
    ASSERT_NE(content.RefundConversion, nullptr);
    const Store::Entities::Content grants;
    EXPECT_FALSE(grants.Currencies.has_value());
    EXPECT_FALSE(grants.Items.has_value());
}

TEST(PendingOrders, GettersReturnTheListsThemselves) {
    Store::Entities::PendingOrders orders;
    const auto& iap = orders.GetIapOrders();
    Store::Entities::IapOrder order;
    order.Id = "o1";
    order.Sku = "gems_100";
    orders.IapOrders.push_back(order);
    ASSERT_EQ(iap.size(), 1u);
    EXPECT_EQ(&iap, &orders.IapOrders);
    EXPECT_EQ(&orders.GetMetagameOrders(), &orders.MetagameOrders);
}

TEST(StorePurchaseParams, MetadataAndPlacement) {
    const Store::PurchaseParams plain("p1");
    ASSERT_TRUE(plain.CustomMetadata.has_value());
    EXPECT_TRUE(plain.CustomMetadata->empty());
    EXPECT_EQ(plain.AnalyticsPlacement, nullptr);
    const Store::PurchaseParams missing("p1", std::nullopt);
    EXPECT_FALSE(missing.CustomMetadata.has_value());
    const Store::PurchaseParams placed("p1", Store::AnalyticsPlacement::PiggyBank, Store::PurchaseParams::Metadata{{"k", "v"}});
    EXPECT_EQ(placed.AnalyticsPlacement, Store::AnalyticsPlacement::PiggyBank);
    EXPECT_EQ(placed.CustomMetadata->at("k"), "v");
}

TEST(AnalyticsPlacement, IdentityNotValue) {
    using Store::AnalyticsPlacement;
    const auto other = AnalyticsPlacement::Other("StoreListing");
    EXPECT_EQ(other->Value(), AnalyticsPlacement::StoreListing->Value());
    EXPECT_NE(other, AnalyticsPlacement::StoreListing);
    EXPECT_EQ(AnalyticsPlacement::PopupRollingOffer->Value(), "PopupRollingOffer");
    EXPECT_EQ(AnalyticsPlacement::OptimisticPurchaseCharging->Value(), "OptimisticPurchaseCharging");
    EXPECT_EQ(AnalyticsPlacement::AdapterCurrencyConversion->Value(), "AdapterCurrencyConversion");
}

TEST(BillingPurchaseParams, Defaults) {
    const Purchases::PurchaseParams params("gems_100");
    EXPECT_EQ(params.PurchaseLocation(), "unknown");
    EXPECT_TRUE(params.CustomMetadata().empty());
    EXPECT_TRUE(Purchases::PurchaseParams("s", "shop", std::nullopt).CustomMetadata().empty());
}

TEST(BillingProduct, CacheJsonKeepsKeyOrderAndReadsBack) {
    using namespace Purchases;
    const Product product("gems_100", "100 Gems", "$0.99", 0.99f, "USD", ProductType::Subscription);
    const auto j = nlohmann::ordered_json(std::vector<Product>{product});
    EXPECT_EQ(j.dump(),
              R"([{"Sku":"gems_100","Name":"100 Gems","Price":"$0.99","PriceValue":0.9900000095367432,)"
              R"("CurrencyCode":"USD","ProductType":2}])");
    EXPECT_EQ(ProductFromJson(j.at(0)), product);

    const auto sparse = ProductFromJson(nlohmann::ordered_json::parse(R"({"Sku":"x","Extra":true})"));
    EXPECT_EQ(sparse.Sku(), "x");
    EXPECT_EQ(sparse.GetProductType(), ProductType::ConsumableInAppPurchase);
    // 4294967297 is 1 once cut to 32 bits: it must not pass as a subscription.
    for (const char* bad : {R"([1])", R"({"Sku":5})", R"({"ProductType":9})", R"({"ProductType":-1})",
                            R"({"ProductType":4294967297})", R"({"ProductType":"1"})"}) {
        EXPECT_THROW(ProductFromJson(nlohmann::ordered_json::parse(bad)), nlohmann::ordered_json::exception) << bad;
    }
}

}  // namespace
