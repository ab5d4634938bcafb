/*
 * Checks how the store encoder turns API models into entities, with no network involved. JSON text
 * is parsed into a model and the model is encoded, so a test covers the reading of the JSON as
 * well as the mapping; the price text test fills its model directly. The cases centre on
 * duplicates, missing parts, single-precision prices, time offsets and the choice of order type.
 */
#include "Runtime/Services/Store/Encoders/StoreEncoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScopedTimeZone.h"

namespace {

using namespace Orvane::Platform::Store;
namespace Models = API::Models;
using Json = nlohmann::ordered_json;

// Parsing and conversion throw on text that does not fit the model, which fails the calling test.
std::shared_ptr<Entities::StoreContent> Encode(const std::string& json) {
    return Encoders::StoreEncoder().ToEntity(Json::parse(json).get<Models::StoreContent>());
}

// The cast cuts off fractions of a second, so a test that cares about them must look at the raw
// count instead.
std::int64_t UnixSeconds(const Entities::DateTimeOffset& time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.UtcTime.time_since_epoch()).count();
}

// The SKU gems_100 is listed twice, at $4.99 and then at $5.49. The map's entry takes its values
// from the last row, while the product's fallback price comes from the first.
TEST(StoreEncoder, SkuMapKeepsTheLastDuplicateWhileTheProductTakesTheFirstFallback) {
    const auto content = Encode(R"({
        "productSkus":[
            {"sku":"gems_100","referencePrice":4.99,"fallbackPrice":"$4.99","nonConsumable":false},
            {"sku":"vip","referencePrice":9.99,"fallbackPrice":"$9.99","nonConsumable":true},
            {"sku":"gems_100","referencePrice":5.49,"fallbackPrice":"$5.49","nonConsumable":true}],
        "products":[{"id":"p1","price":{"sku":"gems_100"},"content":{}},
                    {"id":"p2","price":{"currencies":{"gold":50}},"content":{}}]})");
    // Three rows with two distinct SKUs give two entries.
    ASSERT_EQ(content->ProductSkus.size(), 2u);
    EXPECT_EQ(content->ProductSkus.begin()->first, "gems_100");  // the SKU keeps its first place
    const auto& gems = *content->ProductSkus.at("gems_100");
    EXPECT_EQ(gems.Fallback, "$5.49");
    EXPECT_TRUE(gems.IsNonConsumable);
    // The model holds a float that is widened to double. 5.49f widened is not the double 5.49, so
    // the expected value must take the same path.
    EXPECT_EQ(gems.ReferencePrice, static_cast<double>(5.49f));
    EXPECT_EQ(content->Products[0]->FallbackPrice, "$4.99");
    // This product is priced in gold and names no SKU, so there is no fallback to find and the
    // text stays empty.
    EXPECT_EQ(content->Products[1]->FallbackPrice, "");
}

// The SKU's price text is the single-precision general form (seven significant digits) of the
// invariant culture: a point, no grouping.
TEST(StoreEncoder, SkuPriceTextIsTheInvariantGeneralForm) {
    struct Case {
        float referencePrice;
        const char* text;
    };
    // 4.99f is really about 4.98999977, which seven digits round back to 4.99. 12345678 has eight
    // digits, so it is rounded to 1.234568 and written with an exponent.
    for (const Case c : {Case{4.99f, "4.99"}, Case{1234.5f, "1234.5"}, Case{0.1f, "0.1"}, Case{100.0f, "100"},
                         Case{19.99f, "19.99"}, Case{12345678.0f, "1.234568E+07"}}) {
        Models::ProductSku model;
        model.ReferencePrice = c.referencePrice;
        EXPECT_EQ(Encoders::StoreEncoder().ToEntity(model)->Price, c.text);
    }
}

// Only the SKU decides: vip is in the subscription list, gems_100 is not, and a product without a
// SKU must not match anything.
TEST(StoreEncoder, ProductIsASubscriptionWhenItsSkuIsASubscriptionSku) {
    const auto content = Encode(R"({
        "subscriptionSkus":[{"sku":"vip","transactionId":"t9"}],
        "products":[{"id":"a","price":{"sku":"vip"},"content":{}},
                    {"id":"b","price":{"sku":"gems_100"},"content":{}},
                    {"id":"c","price":{"currencies":{"gold":1}},"content":{}}]})");
    EXPECT_TRUE(content->Products[0]->IsSubscription);
    EXPECT_FALSE(content->Products[1]->IsSubscription);
    EXPECT_FALSE(content->Products[2]->IsSubscription);
    // A list that is absent from the model encodes to an empty one.
    EXPECT_EQ(Encoders::StoreEncoder().ToEntity(std::optional<std::vector<Models::SubscriptionSku>>{}).size(), 0u);
}

TEST(StoreEncoder, ProductFieldsAreTakenOver) {
    const auto content = Encode(R"({
        "sections":[{"id":"daily","metadata":{"order":2,"title":"Daily"}}],
        "products":[{"id":"p1","type":"bundle","sectionIds":["daily"],
                     "price":{"sku":"gems_100"},
                     "content":{"currencies":{"gems":100,"gold":7},
                                "items":[{"itemInfoId":"sword","customFields":{"tint":"red"}},{"itemInfoId":"cap"}]},
                     "metadata":{"badge":"new"},
                     "isSupplyLimited":true,"initialSupply":3,"supply":2,"isTimeLimited":true}],
        "refundConversion":{"currency":"gems","realMoneyValue":0.01}})");
    ASSERT_EQ(content->Sections.size(), 1u);
    EXPECT_EQ(content->Sections[0]->Metadata.begin()->first, "order");
    const auto& p = *content->Products[0];
    EXPECT_EQ(p.Type, "bundle");
    EXPECT_EQ(p.SectionIds, (std::vector<std::string>{"daily"}));
    // The price names a SKU, which makes this a real-money product.
    EXPECT_TRUE(p.IsIap());
    EXPECT_EQ(p.Content->Currencies, (Entities::CurrencyAmounts{{"gems", 100}, {"gold", 7}}));
    ASSERT_EQ(p.Content->Items->size(), 2u);
    EXPECT_EQ((*p.Content->Items)[0]->CustomFields->at("tint"), "red");
    // An item without custom fields has no map at all, rather than an empty one.
    EXPECT_FALSE((*p.Content->Items)[1]->CustomFields.has_value());
    EXPECT_EQ(p.Metadata.at("badge"), "new");
    EXPECT_EQ(p.InitialSupply, 3);
    EXPECT_EQ(p.Supply, 2);
    EXPECT_TRUE(p.IsSupplyLimited && p.IsTimeLimited);
    // The JSON gives no offer id or source, so both read as empty text. The localized price stays
    // null, since the encoder has no platform prices to set.
    EXPECT_EQ(p.OfferId, "");
    EXPECT_EQ(p.Source, "");
    EXPECT_EQ(p.LocalizedPrice, nullptr);
    EXPECT_EQ(content->RefundConversion->CurrencyType, "gems");
    EXPECT_EQ(content->RefundConversion->RealMoneyValue, static_cast<double>(0.01f));
}

TEST(StoreEncoder, MissingPartsReadAsEmpty) {
    const auto content = Encode(R"({"products":[{"id":"p","price":{},"content":{}}]})");
    EXPECT_TRUE(content->ProductSkus.empty());
    EXPECT_TRUE(content->Sections.empty());
    // The conversion object exists even when the JSON has none, so callers can dereference it
    // without a null check.
    EXPECT_EQ(content->RefundConversion->CurrencyType, "");
    EXPECT_EQ(content->RefundConversion->RealMoneyValue, 0.0);
    const auto& p = *content->Products[0];
    EXPECT_FALSE(p.Price->Sku.has_value());
    EXPECT_FALSE(p.Price->Currencies.has_value());  // a price without currencies has none
    EXPECT_FALSE(p.Content->Currencies.has_value());
    ASSERT_TRUE(p.Content->Items.has_value());  // while a content without items has an empty list
    EXPECT_TRUE(p.Content->Items->empty());
    EXPECT_FALSE(p.SectionIds.has_value());
    EXPECT_EQ(p.AvailabilityStart, Entities::DateTimeOffset{});
}

// Availability keeps the instant and the offset it was written with; a text without a zone is the
// device's local time.
TEST(StoreEncoder, AvailabilityTimesKeepTheirOffset) {
    // Kathmandu is at UTC+05:45, an offset that is not a whole hour. The optional lets the zone
    // end right after the encoding, because the checks use only the stored instants and offsets.
    std::optional<ScopedTimeZone> zone(std::in_place, "Asia/Kathmandu");
    const auto content = Encode(R"({"products":[
        {"id":"a","price":{},"content":{},
         "availabilityStartTime":"2026-03-01T12:00:00+02:00","availabilityEndTime":"9999-12-31T23:59:59Z"},
        {"id":"b","price":{},"content":{},"availabilityStartTime":"2026-03-01T12:00:00.5-05:30"},
        {"id":"c","price":{},"content":{},"availabilityStartTime":"2026-03-01T12:00:00"}]})");
    zone.reset();

    const auto& a = *content->Products[0];
    // 1772366400 is 12:00 UTC on that day. Noon at +02:00 is two hours earlier, 10:00 UTC.
    EXPECT_EQ(UnixSeconds(a.AvailabilityStart), 1772366400 - 2 * 3600);
    EXPECT_EQ(a.AvailabilityStart.Offset, std::chrono::minutes(120));
    // The year 9999 needs a coarse clock unit: counted in nanoseconds, this instant would overflow
    // 64 bits.
    EXPECT_EQ(UnixSeconds(a.AvailabilityEnd), 253402300799);
    EXPECT_EQ(a.AvailabilityEnd.Offset, std::chrono::minutes(0));
    const auto& b = *content->Products[1];
    // The clock counts ten million ticks a second, so the half second is 5,000,000 ticks.
    EXPECT_EQ(b.AvailabilityStart.UtcTime.time_since_epoch().count() % 10'000'000, 5'000'000);
    // The sign covers hours and minutes alike: -(5 * 60 + 30) is -330, not -270.
    EXPECT_EQ(b.AvailabilityStart.Offset, std::chrono::minutes(-330));
    const auto& c = *content->Products[2];
    EXPECT_EQ(c.AvailabilityStart.Offset, std::chrono::minutes(345));
    // Noon local time at +05:45 is 06:15 UTC.
    EXPECT_EQ(UnixSeconds(c.AvailabilityStart), 1772366400 - 345 * 60);
}

Models::Order OrderModel(const std::string& json) { return Json::parse(json).get<Models::Order>(); }

TEST(StoreEncoder, OrderKindFollowsItsParts) {
    const Encoders::StoreEncoder encoder;
    // This order has both parts, and an empty metagameOrder object still counts as present.
    const auto both = encoder.ToEntity(OrderModel(
        R"({"id":"o1","productId":"p1","claimed":true,"iapOrder":{"transactionId":"t1","sku":"s1"},"metagameOrder":{}})"));
    const auto* iap = dynamic_cast<const Entities::IapOrder*>(both.get());
    ASSERT_NE(iap, nullptr);  // the real-money part wins
    EXPECT_EQ(iap->Id, "o1");
    EXPECT_EQ(iap->ProductId, "p1");
    EXPECT_TRUE(iap->IsClaimed);
    EXPECT_EQ(iap->TransactionId, "t1");
    EXPECT_EQ(iap->Sku, "s1");
    // The encoded order is a temporary that ends with this statement, so the cast pointer is only
    // compared with null and not kept.
    EXPECT_NE(dynamic_cast<const Entities::MetagameOrder*>(encoder.ToEntity(OrderModel(R"({"metagameOrder":{}})")).get()),
              nullptr);
    const auto plain = encoder.ToEntity(OrderModel(R"({"id":"o3"})"));
    EXPECT_EQ(dynamic_cast<const Entities::IapOrder*>(plain.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const Entities::MetagameOrder*>(plain.get()), nullptr);
    EXPECT_EQ(plain->Id, "o3");
}

TEST(StoreEncoder, PendingOrdersSplitByKindInOrderAndDropPlainOrders) {
    std::vector<Models::Order> models;
    // Kinds are interleaved to show that each list keeps the order of arrival. i2 has both parts
    // and goes to the real-money list only, and x has neither and lands in no list.
    for (const char* json : {R"({"id":"m1","metagameOrder":{}})", R"({"id":"i1","iapOrder":{}})", R"({"id":"x"})",
                             R"({"id":"i2","iapOrder":{},"metagameOrder":{}})", R"({"id":"m2","metagameOrder":{}})"}) {
        models.push_back(OrderModel(json));
    }
    const auto pending = Encoders::StoreEncoder().ToEntity(models);
    std::vector<std::string> iap, metagame;
    for (const auto& o : pending->IapOrders) iap.push_back(o.Id);
    for (const auto& o : pending->MetagameOrders) metagame.push_back(o.Id);
    EXPECT_EQ(iap, (std::vector<std::string>{"i1", "i2"}));
    EXPECT_EQ(metagame, (std::vector<std::string>{"m1", "m2"}));
}

}  // namespace
