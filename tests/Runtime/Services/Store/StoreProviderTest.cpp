/*
 * Tests the store provider together with the real handler, encoder and cache. A content answer is
 * encoded, given the localized prices already kept, cached and reported to analytics, and only
 * then handed to the caller. The cache, logger and analytics are shared with the provider, so
 * tests can inspect them directly. Most tests answer requests by hand through a recording client,
 * while the last one sends a real HTTP request to a local backend and has to pump the main queue
 * for the result.
 */
#include "Runtime/Services/Store/Providers/StoreProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "Runtime/Services/Store/Exceptions/ProductNotFound.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PlatformServiceBackend.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Store;
using Utilities::Error;
using Lines = std::vector<std::string>;

// Returned as a shared pointer, so tests can check that a product holds this very object and not
// just an equal one.
std::shared_ptr<Entities::LocalizedPrice> Localized(const std::string& sku, const std::string& text) {
    auto price = std::make_shared<Entities::LocalizedPrice>();
    price->Sku = sku;
    price->FormattedPrice = text;
    return price;
}

// Two real-money products (one SKU without a platform price) and one currency product.
constexpr const char* kCatalogue = R"({"storeContent":{
    "productSkus":[{"sku":"gems_100","referencePrice":4.99},{"sku":"vip","referencePrice":9.99}],
    "products":[{"id":"gems","price":{"sku":"gems_100"},"content":{"currencies":{"gems":100}}},
                {"id":"sword","price":{"currencies":{"gold":50}},"content":{},"isSupplyLimited":true,"supply":0},
                {"id":"pass","price":{"sku":"vip"},"content":{}}]}})";

// The provider on the real handler, encoder and cache, over a client that answers when told.
class StoreProviderTest : public EngineFixture {
protected:
    // Sends a content request, answers it with the given body and returns what the caller
    // received. The answer is given before the function returns, so the locals captured by
    // reference are still alive when the callbacks run. The result is null if success was not
    // called.
    std::shared_ptr<Entities::IReadOnlyStoreContent> RequestContent(const std::string& body) {
        std::shared_ptr<Entities::IReadOnlyStoreContent> received;
        provider.RequestStoreContent(
            [&](std::shared_ptr<Entities::IReadOnlyStoreContent> content) {
                // The content is cached and reported before the caller hears of it.
                EXPECT_EQ(cache->StoreContent(), content);
                EXPECT_EQ(analytics->Names().back(), "catalog.modules.store.StoreContentUpdated");
                // Moved only after the checks above have used it.
                received = std::move(content);
            },
            [](const Error& e) { ADD_FAILURE() << e.ToString(); });
        networking->Answer(networking->Requests().size() - 1, 200, std::nullopt, body);
        return received;
    }
    // Filters by level and keeps the order in which the lines were logged.
    Lines LinesAt(PlatformLogLevel level) const {
        Lines out;
        for (const auto& line : logger->Lines()) {
            if (line.level == level) out.push_back(line.text);
        }
        return out;
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<Cache::StoreCache> cache = std::make_shared<Cache::StoreCache>();
    std::shared_ptr<Encoders::StoreEncoder> encoder = std::make_shared<Encoders::StoreEncoder>();
    // Built from the members above, so it must stay declared after them.
    Providers::StoreProvider provider{
        std::make_shared<Store::Analytics::AnalyticsSender>(analytics, std::make_shared<Threading::PlatformThreading>()),
        logger,
        cache,
        std::make_shared<Handlers::StoreHandler>(networking, encoder,
                                                 std::make_shared<Handlers::ServiceRouteProvider>("https://s", "443")),
        {},
        encoder};
};

TEST_F(StoreProviderTest, CacheStartsEmptyAndFindsProductsByExactId) {
    EXPECT_TRUE(cache->GetAllProducts().empty());
    EXPECT_TRUE(cache->PendingOrders()->IapOrders.empty());
    // An unknown id throws instead of giving null.
    EXPECT_THROW(cache->GetProduct("gems"), Exceptions::ProductNotFound);

    RequestContent(kCatalogue);
    EXPECT_EQ(cache->GetProduct("sword")->Id, "sword");
    // Written as try and catch because EXPECT_THROW alone would not let the test read the message.
    // ADD_FAILURE catches the case where nothing is thrown.
    try {
        cache->GetProduct("Sword");
        ADD_FAILURE() << "ids compare exactly";
    } catch (const Exceptions::ProductNotFound& e) {
        EXPECT_EQ(e.Message(), "Store doesn't contain productId Sword");
    }
    auto all = cache->GetAllProducts();
    all.clear();  // a copy of the list
    EXPECT_EQ(cache->GetAllProducts().size(), 3u);

    // A new catalogue replaces the old one. Nothing is merged, so products that are no longer
    // listed cannot be found.
    RequestContent(R"({"storeContent":{"products":[]}})");
    EXPECT_THROW(cache->GetProduct("sword"), Exceptions::ProductNotFound);
}

TEST_F(StoreProviderTest, SupplyDecreaseShowsThroughEveryHolderAndHasNoFloor) {
    const auto content = RequestContent(kCatalogue);
    const auto sword = content->Products[1];
    // The sword's supply starts at 0, so one decrease takes it to -1. The content was received
    // before the call and still shows the change, because it shares its product objects with the
    // cache.
    cache->DecreaseProductSupply("sword");
    EXPECT_EQ(sword->Supply, -1);
    EXPECT_THROW(cache->DecreaseProductSupply("shield"), Exceptions::ProductNotFound);
}

TEST_F(StoreProviderTest, ContentUpdateEventListsTheNewProducts) {
    RequestContent(kCatalogue);
    ASSERT_EQ(analytics->events.size(), 1u);
    // The ids travel as one parameter holding a JSON array, in the order of the catalogue and with
    // currency products included.
    EXPECT_EQ(analytics->events[0].parameters,
              (std::vector<std::pair<std::string, std::string>>{{"product_ids", R"(["gems","sword","pass"])"}}));
}

TEST_F(StoreProviderTest, LocalizedPricesGoToTheProductsThatUseThemAndOnlyThoseAreKept) {
    const auto content = RequestContent(kCatalogue);
    const auto gems = Localized("gems_100", "1,99 €");
    // One price matches a product and one matches none, while the SKU vip gets no price at all.
    provider.SetLocalizedPrices({{"gems_100", gems}, {"unused", Localized("unused", "9 €")}});

    EXPECT_EQ(content->Products[0]->LocalizedPrice, gems);
    EXPECT_EQ(content->Products[1]->LocalizedPrice, nullptr);
    EXPECT_EQ(content->Products[2]->LocalizedPrice, nullptr);
    // Only the price that a product uses is kept. The unused one is dropped, and vip leaves no
    // empty entry behind.
    EXPECT_EQ(cache->LocalizedPrices(), (Cache::LocalizedPriceMap{{"gems_100", gems}}));
    EXPECT_EQ(cache->GetProductLocalizedPrice("gems_100"), gems);
    // A SKU without a price gives null, unlike GetProduct, which throws for an unknown id.
    EXPECT_EQ(cache->GetProductLocalizedPrice("unused"), nullptr);
    // The currency product is passed over without a word.
    EXPECT_EQ(LinesAt(PlatformLogLevel::Info),
              (Lines{"Loading localized prices for product gems with gems_100 price SKU.",
                     "Loading localized prices for product pass with vip price SKU."}));
    // The warning carries the SKU vip, not the product's id, which is pass.
    EXPECT_EQ(LinesAt(PlatformLogLevel::Warn), (Lines{"Store content product vip does not have localized price"}));
}

// An empty map is treated as missing prices, so it logs a warning and leaves the earlier prices on
// the products and in the cache.
TEST_F(StoreProviderTest, AnEmptyPriceMapChangesNothing) {
    const auto content = RequestContent(kCatalogue);
    const auto gems = Localized("gems_100", "$4.99");
    provider.SetLocalizedPrices({{"gems_100", gems}});
    provider.SetLocalizedPrices({});
    // The first call already warned about vip, so only the last warning belongs to the empty map.
    EXPECT_EQ(LinesAt(PlatformLogLevel::Warn).back(), "Missing localized prices for products.");
    EXPECT_EQ(content->Products[0]->LocalizedPrice, gems);
    EXPECT_EQ(cache->LocalizedPrices().size(), 1u);
}

// Encoding a new answer creates new products without localized prices. The provider must put the
// cached ones on them, or each refresh would lose the prices until the platform sent them again.
TEST_F(StoreProviderTest, ARefreshedCatalogueGetsTheKeptPricesAgain) {
    RequestContent(kCatalogue);
    const auto gems = Localized("gems_100", "$4.99");
    provider.SetLocalizedPrices({{"gems_100", gems}});
    const auto refreshed = RequestContent(kCatalogue);
    EXPECT_EQ(refreshed->Products[0]->LocalizedPrice, gems);
}

TEST_F(StoreProviderTest, PendingOrdersAreCachedAndFailuresPassThroughUnchanged) {
    std::shared_ptr<Entities::IReadOnlyPendingOrders> received;
    provider.RequestPendingOrders([&](auto orders) { received = orders; }, nullptr);
    // Checked before the second request, while the order request is the only one made.
    EXPECT_EQ(LinesAt(PlatformLogLevel::Debug), (Lines{"Requesting PendingOrders from server."}));
    networking->Answer(0, 200, std::nullopt, R"({"orders":[{"id":"o1","iapOrder":{"transactionId":"t1"}}]})");
    ASSERT_NE(received, nullptr);
    // The caller and the cache hold the same object.
    EXPECT_EQ(provider.GetPendingOrders(), received);
    EXPECT_EQ(received->IapOrders.at(0).TransactionId, "t1");

    std::optional<Error> failure;
    // The success callback is null here, and the failure must still be delivered.
    provider.RequestStoreContent(nullptr, [&](const Error& e) { failure.emplace(e); });
    networking->Answer(1, 503, "ProtocolError", "busy");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Code(), "ResponseError");
    EXPECT_EQ(failure->Metadata().at("response").ToString(), "busy");
    // The failed content request must leave the cached orders alone, keep the content empty but
    // present, and report no update to analytics.
    EXPECT_EQ(provider.GetPendingOrders(), received);
    EXPECT_TRUE(provider.GetStoreContent()->Products.empty());
    EXPECT_TRUE(analytics->events.empty());
}

// The whole road over the SDK's HTTP client to a local backend that stands for the store host.
class StoreProviderRoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The virtual machine's state is shared across the process, so it is reset before and
        // after each test.
        platform::java::JavaVm::ResetForTests();
        // Tells the backend which of the service hosts to stand for. A fatal failure in SetUp
        // makes GoogleTest skip the test body, so the test does not run without a backend.
        ASSERT_TRUE(backend.StartAs(&Networking::PlatformServiceHosts::StoreHost));
    }
    void TearDown() override {
        backend.Stop();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    PlatformServiceBackend backend;
};

TEST_F(StoreProviderRoadTest, CatalogueComesOverHttpIntoTheCache) {
    // The route has to be set before the request goes out.
    backend.SetRoute("GET", "/v1/store-content", platform::backend::RouteScript::Reply(200, kCatalogue));
    // The HTTP client and the analytics sender share this one threading object.
    auto threading = std::make_shared<Threading::PlatformThreading>();
    auto networking = std::make_shared<Networking::PlatformNetworking>(
        threading, std::make_shared<networking_test::TestIdentification>(),
        std::make_shared<networking_test::AndroidDeviceInfo>(), std::nullopt,
        std::make_shared<networking_test::RecordingBinding>());
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto cache = std::make_shared<Cache::StoreCache>();
    auto encoder = std::make_shared<Encoders::StoreEncoder>();
    // The routes point at the loopback address, and the port is asked from the backend because it
    // is running by the time the test body starts.
    Providers::StoreProvider provider(
        std::make_shared<Store::Analytics::AnalyticsSender>(analytics, threading), std::make_shared<RecordingLogger>(), cache,
        std::make_shared<Handlers::StoreHandler>(
            networking, encoder,
            std::make_shared<Handlers::ServiceRouteProvider>("http://127.0.0.1", std::to_string(backend.Port()))),
        {}, encoder);

    std::shared_ptr<Entities::IReadOnlyStoreContent> received;
    provider.RequestStoreContent([&](auto content) { received = content; }, nullptr);
    // The answer comes back through the main queue, so the callback does not run until the test
    // pumps it.
    ASSERT_TRUE(PumpUntil([&] { return received != nullptr; }, Pump::MainQueue));
    EXPECT_EQ(cache->GetProduct("gems")->Content->Currencies->at("gems"), 100);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"catalog.modules.store.StoreContentUpdated"}));
    // Exactly one request: the client neither repeats the read nor sends another first.
    ASSERT_EQ(backend.RequestCount(), 1u);
    const auto request = backend.Requests()[0];
    EXPECT_EQ(request.body, "");
    // The store handler sets no headers itself, so this one must come from the HTTP client.
    EXPECT_EQ(request.Header("Orvane-Platform-Tenant-Id"), "P:production");
}

}  // namespace
