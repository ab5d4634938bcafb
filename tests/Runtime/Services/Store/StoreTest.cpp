/*
 * Drives the whole store through its public operations, with the network and the purchases service
 * faked so that each step happens when the test says so. A start has two stages: Initialize
 * requests the catalogue, its answer starts the purchases service, and the result of that start,
 * good or bad, completes the store and fires StoreInitialized. Tests must therefore answer the
 * catalogue before they finish the purchases start. Later operations go through the same recording
 * client, and results are read from the Started and Outcome recorders and from the log.
 */
#include "Runtime/Services/Store/Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "Runtime/Services/Store/Errors.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakePurchases.h"
#include "tests/support/FakeStoreAdapters.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"

namespace {

namespace S = Orvane::Platform::Store;
using Orvane::Platform::PlatformLogLevel;
using Orvane::Platform::Networking::HTTPMethod;
using Orvane::Platform::Purchases::ProductType;
using Orvane::Platform::Purchases::PurchaseErrorType;
using Orvane::Platform::Utilities::Error;
using Lines = std::vector<std::string>;

// The host is the one SetUp configures; the scheme and the port are what the store's routes put
// around it. Changing one without the other breaks the URL checks.
constexpr const char* kRoutes = "https://store.platform.test:443";

// Two platform SKUs (the second non-consumable), a real-money product and a currency product.
constexpr const char* kCatalogue = R"({"storeContent":{
    "productSkus":[{"sku":"gems_100"},{"sku":"vip","nonConsumable":true}],
    "products":[{"id":"gems","price":{"sku":"gems_100"},"content":{"currencies":{"gems":100}}},
                {"id":"sword","price":{"currencies":{"gold":50}},"content":{"items":[{"itemInfoId":"sword"}]}}]}})";

// A pending real-money order of that transaction, or a metagame one without it.
std::string OrderJson(const std::string& id, const std::string& transaction = "") {
    // The key holding the order's details decides its kind: OrderJson("i1", "GPA.1") gives an
    // iapOrder for gems, OrderJson("m1") a metagameOrder for sword.
    if (transaction.empty()) return R"({"id":")" + id + R"(","productId":"sword","metagameOrder":{}})";
    return R"({"id":")" + id + R"(","productId":"gems","iapOrder":{"transactionId":")" + transaction +
           R"(","sku":"gems_100"}})";
}

// Keeps the order of the list, so a test can check sorting by comparing ids.
std::vector<std::string> IdsOf(const S::OrderList& orders) {
    std::vector<std::string> ids;
    for (const auto& order : orders) ids.push_back(order.Id);
    return ids;
}

// The store over a client that records requests and answers when told, and a purchases service
// that starts when told.
class StoreTest : public EngineFixture {
protected:
    // The store member already exists when SetUp runs and its constructor takes no host, so the
    // host reaches it through the static PlatformServices settings. They must be in place before
    // Initialize sends its first request.
    void SetUp() override {
        EngineFixture::SetUp();
        Orvane::Platform::Networking::PlatformServiceHosts hosts;
        hosts.StoreHost = "store.platform.test";
        Orvane::Platform::Networking::PlatformServices::Configure(hosts);
    }
    void TearDown() override {
        networking->Forget();  // the recorded answers hold the store's graph, which holds the client
        // The hosts are static state and would otherwise carry over into the next test of the
        // process.
        Orvane::Platform::Networking::PlatformServices::ResetForTests();
        EngineFixture::TearDown();
    }
    // What `StoreInitialized` received.
    struct Started {
        // Counting the calls lets a test notice a second notification, which the stored values
        // alone would hide.
        int calls = 0;
        std::shared_ptr<S::IStore> store;
        std::optional<Error> error;
    };
    // What an operation's callbacks received.
    struct Outcome {
        // Success and failure share this counter, so a value of 1 proves that exactly one of the
        // two callbacks ran, once. The callbacks capture this object's address, so it has to stay
        // in place until the last answer is given.
        int calls = 0;
        std::optional<S::OrderList> orders;
        std::shared_ptr<S::Entities::IReadOnlyContent> content;
        std::optional<Error> error;

        S::OrdersCallback Orders() {
            return [this](const S::OrderList& o) {
                ++calls;
                orders = o;
            };
        }
        S::PurchaseContentCallback Content() {
            return [this](std::shared_ptr<S::Entities::IReadOnlyContent> c) {
                ++calls;
                content = std::move(c);
            };
        }
        S::StoreErrorCallback Failure() {
            return [this](const Error& e) {
                ++calls;
                error.emplace(e);
            };
        }
    };

    S::StoreOptions Options() {
        // The 12 has to arrive unchanged as the start timeout of the purchases service, in
        // seconds.
        S::StoreOptions options(12);
        options.ContentGiver = giver;
        options.StoreInitialized = [this](const std::shared_ptr<S::IStore>& s, const std::optional<Error>& e) {
            ++started.calls;
            started.store = s;
            // Cleared first, so that a successful start after a failed one does not still show the
            // earlier error.
            started.error.reset();
            if (e) started.error.emplace(*e);
        };
        return options;
    }
    // Passes the same fakes each time, so a second call within a test adds to the same recorded
    // requests, starts and listeners.
    void Initialize() { store->Initialize(Options(), purchases, analytics, identification, networking); }
    // Answers the newest request, so it has to be called before anything else is sent. The body
    // comes before the error, while Answer takes the error first.
    void AnswerLast(std::int32_t status, const std::string& body, std::optional<std::string> error = std::nullopt) {
        networking->Answer(networking->Requests().size() - 1, status, std::move(error), body);
    }
    // Starts the store all the way: catalogue, then purchases.
    void Start() {
        // The order is fixed: the purchases service is started only by the catalogue's answer, so
        // StartSucceeds has nothing to complete before it. A failed assertion here leaves only
        // this helper; the calling test goes on.
        Initialize();
        AnswerLast(200, kCatalogue);
        purchases->StartSucceeds();
        ASSERT_TRUE(store->IsInitialized());
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& request : networking->Requests()) urls.push_back(request.url);
        return urls;
    }
    // Holds the texts of the error level alone and grows over the test, so later checks look at
    // the back or at a slice.
    Lines Errors() const { return logger->Texts(PlatformLogLevel::Error); }


    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<FakePurchases> purchases = std::make_shared<FakePurchases>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingContentGiver> giver = std::make_shared<RecordingContentGiver>();
    // Built from the logger, which must therefore be declared above it. The network, the purchases
    // service and the other collaborators arrive only with Initialize.
    std::shared_ptr<S::Store> store =
        std::make_shared<S::Store>(std::make_shared<Orvane::Platform::Threading::PlatformThreading>(), logger);
    Started started;
};

TEST_F(StoreTest, StartsTheCatalogueSkusOnThePurchasesServiceAndKeepsTheirLocalizedPrices) {
    Initialize();
    // One request is all that Initialize sends; the purchases service waits for its answer.
    EXPECT_EQ(Urls(), Lines{std::string(kRoutes) + "/v1/store-content"});
    EXPECT_EQ(networking->Requests()[0].method, HTTPMethod::Get);
    AnswerLast(200, kCatalogue);

    // The catalogue alone does not start the store.
    EXPECT_FALSE(store->IsInitialized());
    EXPECT_EQ(started.calls, 0);
    // The size is asserted before the element is taken, since indexing an empty vector is
    // undefined.
    ASSERT_EQ(purchases->starts.size(), 1u);
    const auto& start = purchases->starts[0];
    EXPECT_EQ(start.enabledServices, Lines{"store"});
    EXPECT_EQ(start.options.StartPurchaseTimeoutInSeconds(), 12);
    // The store sets no callback in these options, yet it still learns the result of the start, as
    // the checks after StartSucceeds show.
    EXPECT_EQ(start.options.PurchasesInitialized(), nullptr);
    ASSERT_EQ(start.options.ProductConfigs().size(), 2u);
    EXPECT_EQ(start.options.ProductConfigs()[0].Sku(), "gems_100");
    // The catalogue gives gems_100 no nonConsumable flag, which makes it consumable; vip carries
    // the flag and becomes non-consumable.
    EXPECT_EQ(start.options.ProductConfigs()[0].GetProductType(), ProductType::ConsumableInAppPurchase);
    EXPECT_EQ(start.options.ProductConfigs()[1].Sku(), "vip");
    EXPECT_EQ(start.options.ProductConfigs()[1].GetProductType(), ProductType::NonConsumableInAppPurchase);

    using Product = Orvane::Platform::Purchases::Product;
    // Set before StartSucceeds, because the localized prices must be available when the store
    // hears that the start is complete. Two entries share gems_100, and one SKU belongs to no
    // catalogue product.
    purchases->products = std::vector<Product>{
        Product("gems_100", "Gems", "9,99 $", 9.99f, "USD", ProductType::ConsumableInAppPurchase),
        Product("gems_100", "Gems", "1,99 €", 1.99f, "EUR", ProductType::ConsumableInAppPurchase),
        Product("unused", "Other", "5,00 €", 5.0f, "EUR", ProductType::ConsumableInAppPurchase)};
    purchases->StartSucceeds();

    EXPECT_TRUE(store->IsInitialized());
    EXPECT_EQ(started.calls, 1);
    EXPECT_EQ(started.store, store);
    EXPECT_EQ(started.error, std::nullopt);
    // Of two platform products with one SKU the last wins; a SKU no product uses prices nothing.
    const auto gems = store->GetStoreContent()->Products[0];
    ASSERT_NE(gems->LocalizedPrice, nullptr);
    EXPECT_EQ(gems->LocalizedPrice->FormattedPrice, "1,99 €");
    EXPECT_EQ(gems->LocalizedPrice->CurrencyCode, "EUR");
    EXPECT_FLOAT_EQ(gems->LocalizedPrice->PriceValue, 1.99f);
    // The cache itself leaves the SKU out; it is not merely missing from the products.
    EXPECT_EQ(store->Cache()->LocalizedPrices().count("unused"), 0u);
}

TEST_F(StoreTest, StartLogsEachPlatformPriceThenTheSuccess) {
    Initialize();
    AnswerLast(200, kCatalogue);
    using Product = Orvane::Platform::Purchases::Product;
    purchases->products = std::vector<Product>{
        Product("gems_100", "Gems", "1,99 €", 1.99f, "EUR", ProductType::ConsumableInAppPurchase)};
    purchases->StartSucceeds();
    const Lines info = logger->Texts(PlatformLogLevel::Info);
    const auto price = std::find(info.begin(), info.end(), "Localized price 1,99 € found for SKU gems_100.");
    ASSERT_NE(price, info.end());
    // The price line and the two closing lines make three, so a distance of at least 3 puts the
    // price before both. With the price at index 4 of 7 lines, the distance is exactly 3.
    ASSERT_GE(info.end() - price, 3);
    for (const auto& line : logger->At(PlatformLogLevel::Info)) {
        // Picks out the lines of the start itself; other info lines may name another caller.
        if (line.text.starts_with("Localized price") || line.text.ends_with("initialized") ||
            line.text.ends_with("succeeded.")) {
            EXPECT_EQ(line.caller, "Initialize") << line.text;
        }
    }
    // Compares the last two lines in order: the purchases result is logged before the store's own
    // success.
    EXPECT_EQ(Lines(info.end() - 2, info.end()),
              (Lines{"Purchases initialization succeeded.", "Store service was successfully initialized"}));
}

TEST_F(StoreTest, FailedPurchasesStartStillStartsTheStore) {
    Initialize();
    AnswerLast(200, kCatalogue);
    purchases->StartFails(PurchaseErrorType::FailedToInitialize, "Billing unavailable");

    EXPECT_TRUE(store->IsInitialized());
    ASSERT_EQ(started.calls, 1);
    // The store and an error arrive together here, so a listener cannot take the presence of an
    // error to mean that there is no store.
    EXPECT_EQ(started.store, store);
    ASSERT_TRUE(started.error.has_value());
    // The code joins a fixed prefix to the name of the purchases error type, while the message is
    // passed on as it came.
    EXPECT_EQ(started.error->Code(), "PurchasesInitFailureOnStore:FailedToInitialize");
    EXPECT_EQ(started.error->Message(), "Billing unavailable");
    EXPECT_TRUE(started.error->Metadata().empty());
    // The failure is logged twice: the details at info level, then the consequence for the store
    // at error level.
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Info).back(),
              "Purchases initialization failed. Error=FailedToInitialize: Billing unavailable");
    EXPECT_EQ(Errors().back(), "Failed to initialize the Store service because Purchases initialization failed.");
    EXPECT_EQ(logger->Lines().back().caller, "Initialize");
    // No localized prices: the catalogue products keep none.
    EXPECT_EQ(store->GetStoreContent()->Products[0]->LocalizedPrice, nullptr);
    // The store serves what needs no real money.
    Outcome outcome;
    // Only the request is checked. It shows that the guard lets operations through after a failed
    // purchases start.
    store->RequestPendingOrders(outcome.Orders(), outcome.Failure());
    EXPECT_EQ(Urls().back(), std::string(kRoutes) + "/v1/orders/pending");
}

TEST_F(StoreTest, FailedCatalogueRequestReportsNoStoreAndReleasesItsGraph) {
    Initialize();
    // The listener for pending purchases is registered by Initialize, before the catalogue has
    // arrived, so a failed catalogue request has to remove it again.
    EXPECT_EQ(purchases->PendingListeners(), 1u);
    AnswerLast(500, "oops", "ProtocolError");

    EXPECT_FALSE(store->IsInitialized());
    ASSERT_EQ(started.calls, 1);
    // Unlike a failed purchases start, this failure hands over no store, only the error.
    EXPECT_EQ(started.store, nullptr);
    ASSERT_TRUE(started.error.has_value());
    EXPECT_EQ(started.error->Code(), "ResponseError");
    EXPECT_EQ(started.error->Message(), "ProtocolError");
    EXPECT_EQ(started.error->Metadata().at("statusCode").ToString(), "500");
    EXPECT_EQ(Errors(), Lines{"Failed to initialize the Store service because the Store content could not be "
                              "fetched: " + started.error->ToString()});
    EXPECT_EQ(logger->Lines().back().caller, "Initialize");
    // Without a catalogue there are no SKUs to sell, so the purchases service is never started.
    EXPECT_TRUE(purchases->starts.empty());
    // The real-money provider of the failed attempt no longer takes pending purchases.
    EXPECT_EQ(purchases->PendingListeners(), 0u);
    // Null, not empty: the objects built for the attempt are gone, and the next Initialize builds
    // them anew.
    EXPECT_EQ(store->Cache(), nullptr);
    EXPECT_EQ(store->AttemptPurchase(), nullptr);

    // Back to "not started": the guard says so, and a new start builds a new graph.
    EXPECT_EQ(store->GetStoreContent(), nullptr);
    EXPECT_EQ(Errors().back(), "You're trying to access a Store feature but the Store is not initialized yet.");
    EXPECT_EQ(logger->Lines().back().caller, "AssertInitialized");
    Initialize();
    // One catalogue request for each attempt, so the second start does not reuse anything from the
    // failed one.
    EXPECT_EQ(networking->Requests().size(), 2u);
    // Exactly one again: a listener left over from the first attempt would make it two.
    EXPECT_EQ(purchases->PendingListeners(), 1u);
    AnswerLast(200, kCatalogue);
    purchases->StartSucceeds();
    EXPECT_TRUE(store->IsInitialized());
    // One call for the failure and one for the success.
    EXPECT_EQ(started.calls, 2);
    EXPECT_EQ(started.error, std::nullopt);
}

TEST_F(StoreTest, InitializeIsRefusedWhileRunningAndOnceStarted) {
    const std::string refusal = "Ignoring request to initialize Store because it was already requested before";
    Initialize();
    Initialize();
    // Comparing the whole list shows that the first call logged no error and the second logged
    // exactly one.
    EXPECT_EQ(Errors(), Lines{refusal});
    EXPECT_EQ(networking->Requests().size(), 1u);

    AnswerLast(200, kCatalogue);
    // A failed purchases start still leaves the store started, so the next Initialize is refused
    // just as it would be after a success.
    purchases->StartFails(PurchaseErrorType::AlreadyInitialized, "Sdk was already initialized");
    Initialize();
    EXPECT_EQ(Errors().back(), refusal);
    EXPECT_EQ(networking->Requests().size(), 1u);
    EXPECT_EQ(purchases->starts.size(), 1u);
    // The one call comes from the completed start; a refused Initialize is only logged and does
    // not reach StoreInitialized.
    EXPECT_EQ(started.calls, 1);
}

// Adds one helper that can run at any point before the store has started, so the same refusals can
// be checked in each stage of the start.
class StoreGuardTest : public StoreTest {
protected:
    // Runs every guarded operation and checks the refusal: the log line, NotInitialized to every
    // failure callback, none from the getters and no request sent.
    void ExpectEveryOperationRefused(const std::string& line) {
        // The helper runs several times in one test while the log and the request list keep
        // growing, so it measures from the counts at its start.
        const size_t requestsBefore = networking->Requests().size();
        const size_t errorsBefore = Errors().size();
        std::vector<Error> refusals;
        auto failure = [&refusals](const Error& e) { refusals.push_back(e); };
        auto product = std::make_shared<S::Entities::Product>();
        // The source is the accepted one, but the product has no id and no price. NotInitialized
        // must still be the answer, so the guard has to come before any check of the product.
        product->Source = S::Store::MonetizationToolsSource;

        store->RequestStoreContent(nullptr, failure);
        EXPECT_EQ(store->GetStoreContent(), nullptr);
        store->RequestPendingOrders([](const S::OrderList&) { ADD_FAILURE(); }, failure);
        EXPECT_FALSE(store->GetPendingOrders().has_value());
        store->ClaimPendingOrders(nullptr, failure);
        store->Buy(S::PurchaseParams("sword"), nullptr, failure);
        store->Buy(product, S::PurchaseParams("sword"), nullptr, failure);
        store->Buy(S::PurchaseParams("sword"), nullptr, nullptr);  // only logged

        // Five operations get the failure callback: the content request, the order request, the
        // claim and two purchases. The two getters and the last purchase have none to call.
        EXPECT_EQ(refusals.size(), 5u);
        for (const auto& e : refusals) EXPECT_EQ(e, S::Errors::NotInitialized);
        const Lines errors = Errors();
        // Eight refused calls give eight identical lines: the five with a callback, the two
        // getters and the purchase without callbacks. The parentheses matter, as they build eight
        // copies of the line.
        EXPECT_EQ(Lines(errors.begin() + errorsBefore, errors.end()), Lines(8, line));
        EXPECT_EQ(networking->Requests().size(), requestsBefore);
    }
};

TEST_F(StoreGuardTest, EveryOperationIsRefusedUntilTheStoreHasStarted) {
    EXPECT_FALSE(store->IsInitialized());
    ExpectEveryOperationRefused("You're trying to access a Store feature but the Store is not initialized yet.");
    Initialize();
    ExpectEveryOperationRefused("You're trying to access a Store feature but the Store is initializing");
    // This still answers the catalogue request, because the refused operations before it sent
    // nothing. The purchases start stays open, so the store goes on refusing with the same
    // "initializing" line.
    AnswerLast(200, kCatalogue);
    ExpectEveryOperationRefused("You're trying to access a Store feature but the Store is initializing");
    EXPECT_EQ(S::Errors::NotInitialized.Message(), "Store is not initialized yet");

    // The log level is kept whatever the state.
    store->SetLogLevel(PlatformLogLevel::Debug);
    EXPECT_EQ(store->LogLevel(), PlatformLogLevel::Debug);
}

TEST_F(StoreTest, PendingOrdersListRealMoneyOrdersFirstAsPlainOrders) {
    Start();
    ASSERT_TRUE(store->GetPendingOrders().has_value());  // nothing fetched yet: empty, not none
    EXPECT_TRUE(store->GetPendingOrders()->empty());

    Outcome outcome;
    store->RequestPendingOrders(outcome.Orders(), outcome.Failure());
    // The kinds alternate in the answer, so the expected ids prove regrouping: real-money orders
    // move to the front, and each group keeps its own order.
    AnswerLast(200, R"({"orders":[)" + OrderJson("m1") + "," + OrderJson("i1", "GPA.1") + "," + OrderJson("m2") + "," +
                        OrderJson("i2", "GPA.2") + "]}");
    ASSERT_TRUE(outcome.orders.has_value());
    EXPECT_EQ(IdsOf(*outcome.orders), (Lines{"i1", "i2", "m1", "m2"}));
    EXPECT_EQ((*outcome.orders)[0].ProductId, "gems");
    // The list holds orders by value, so the real-money part is gone: a caller cannot get from an
    // entry back to its transaction.
    EXPECT_EQ(dynamic_cast<const S::Entities::IapOrder*>(&(*outcome.orders)[0]), nullptr);
    // The getter returns the list of the last successful request in the same order, without
    // sending anything.
    EXPECT_EQ(IdsOf(*store->GetPendingOrders()), (Lines{"i1", "i2", "m1", "m2"}));

    store->RequestPendingOrders(outcome.Orders(), outcome.Failure());
    AnswerLast(503, "", "Service unavailable");
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->Code(), "ResponseError");
    // One success and one failure on the same recorder; a request that called both callbacks would
    // push the count above 2.
    EXPECT_EQ(outcome.calls, 2);
}

// Starts the store before each test, so the requests a test sends come after the catalogue
// request.
class ClaimPendingOrdersTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Start();
    }
    // Asks for the claims and answers the pending-order request with these orders.
    void Claim(const std::vector<std::string>& orders) {
        // Claiming first fetches the pending orders. The claim requests go out while that answer
        // is being handled, so when this helper returns they are the newest requests in the list.
        store->ClaimPendingOrders(outcome.Orders(), outcome.Failure());
        std::string list;
        // The comma goes in front of each order but the first, so one order gives no stray
        // separator and no orders give an empty array.
        for (const auto& order : orders) list += (list.empty() ? "" : ",") + order;
        AnswerLast(200, R"({"orders":[)" + list + "]}");
    }
    static constexpr const char* kClaimed = R"({"content":{"currencies":{"gems":100}}})";

    Outcome outcome;
};

TEST_F(ClaimPendingOrdersTest, OnlyMetagameOrdersGiveAnEmptySuccess) {
    Claim({OrderJson("m1"), OrderJson("m2")});
    EXPECT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.orders.has_value());
    EXPECT_TRUE(outcome.orders->empty());
    // The order request is still the newest one, so no claim was sent for a metagame order.
    EXPECT_EQ(Urls().back(), std::string(kRoutes) + "/v1/orders/pending");
}

TEST_F(ClaimPendingOrdersTest, AllClaimsStartTogetherAndTheirOrdersAreReported) {
    Claim({OrderJson("i1", "GPA.1"), OrderJson("m1"), OrderJson("i2", "GPA.2")});
    const Lines urls = Urls();
    // Both claims are already out although neither is answered, so they run side by side rather
    // than one after the other.
    EXPECT_EQ(Lines(urls.end() - 2, urls.end()), Lines(2, std::string(kRoutes) + "/v1/orders/iap/claim"));
    EXPECT_EQ(outcome.calls, 0);

    // The claims are the last two requests, so first is the index of the claim for i1 and first +
    // 1 that of i2.
    const size_t first = networking->Requests().size() - 2;
    // Answered in reverse: one finished claim must not report anything, whichever it is, and the
    // callback runs once the other is done too.
    networking->Answer(first + 1, 200, std::nullopt, kClaimed);
    EXPECT_EQ(outcome.calls, 0);
    networking->Answer(first, 200, std::nullopt, kClaimed);
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.orders.has_value());
    Lines ids = IdsOf(*outcome.orders);
    // Sorted because this test promises which orders are reported, not their sequence.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (Lines{"i1", "i2"}));
    EXPECT_FALSE((*outcome.orders)[0].IsClaimed);  // as fetched, before the claim
    EXPECT_EQ(giver->given.size(), 2u);            // each claim delivered its content
}

TEST_F(ClaimPendingOrdersTest, FirstFailureInClaimOrderWinsAndEarlierClaimsStayDone) {
    Claim({OrderJson("i1", "GPA.1"), OrderJson("i2", "GPA.2"), OrderJson("i3", "GPA.3")});
    const size_t first = networking->Requests().size() - 3;
    // The third fails first: claim order, not completion order, picks the error.
    networking->Answer(first + 2, 500, "Internal", "");
    // Success for i1 comes between the two failures. It still delivers its content, but the caller
    // hears nothing until i2 is answered as well.
    networking->Answer(first, 200, std::nullopt, kClaimed);
    networking->Answer(first + 1, 409, "Conflict", "");

    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error.has_value());
    // The 500 for GPA.3 came first in time, but GPA.2 stands before it in claim order, so its
    // error is the one reported.
    EXPECT_EQ(outcome.error->Metadata().at("TransactionID").ToString(), "GPA.2");
    // One delivery, for i1: the failed claims give nothing, and the overall failure does not take
    // back what i1 gave.
    ASSERT_EQ(giver->given.size(), 1u);
    EXPECT_EQ(giver->given[0].Currencies->at("gems"), 100);
}

TEST_F(ClaimPendingOrdersTest, FailedOrderRequestGoesStraightToFailure) {
    store->ClaimPendingOrders(outcome.Orders(), outcome.Failure());
    AnswerLast(500, "", "Internal");
    // A single call with the request's own error: there are no orders to claim, so nothing else is
    // left to wait for.
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error->Code(), "ResponseError");
}

// An offer of the monetization tools that costs game currencies.
std::shared_ptr<S::Entities::Product> Offer(const std::string& source) {
    // The id offer-1 is not in the test catalogue, so a purchase can succeed only if the store
    // uses the product it is handed instead of looking it up.
    auto product = std::make_shared<S::Entities::Product>();
    product->Id = "offer-1";
    product->OfferId = "spring";
    product->Source = source;
    auto price = std::make_shared<S::Entities::Price>();
    price->Currencies = S::Entities::CurrencyAmounts{{"gold", 10}};
    product->Price = price;
    product->Content = std::make_shared<S::Entities::Content>();
    return product;
}

// One refused offer: what goes into Buy, the line expected in the log and the error expected by
// the caller. The name becomes part of the test's name.
struct OfferCase {
    const char* name;
    std::shared_ptr<S::Entities::Product> product;
    const char* log;
    Error error;
};

// Joins the store fixture with GoogleTest's parameter interface, which is what makes GetParam
// available in the test body.
class OfferRefusals : public StoreTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferRefusals, AreLoggedAndReported) {
    Start();
    // Counted after Start, so the catalogue request is left out and an equal count at the end
    // means that the refusal never touched the network.
    const size_t requests = networking->Requests().size();
    Outcome outcome;
    store->Buy(GetParam().product, S::PurchaseParams("offer-1"), outcome.Content(), outcome.Failure());
    ASSERT_EQ(outcome.calls, 1);
    // The optional is compared with the plain error, so an empty one fails the check instead of
    // being read.
    EXPECT_EQ(outcome.error, GetParam().error);
    EXPECT_EQ(Errors().back(), GetParam().log);
    EXPECT_EQ(logger->Lines().back().caller, "Buy");
    EXPECT_EQ(networking->Requests().size(), requests);
}

// Shared by the rows whose source is not accepted, so one wording has to hold for each way a
// source can differ.
constexpr const char* kUnsupported =
    "The product source is unsupported. The Store only accepts offers from Monetization Tools (VirovududedoVeruz).";

// The accepted source is matched exactly: other letter case or one trailing blank is enough for a
// refusal. GoogleTest evaluates the values when it registers the tests, after static
// initialisation, so the error constants are ready to be copied. The names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, OfferRefusals,
    ::testing::Values(OfferCase{"NoProduct", nullptr, "The offer product is null.", S::Errors::ProductNotFound},
                      OfferCase{"OtherCase", Offer("virovududedoveruz"), kUnsupported, S::Errors::UnrecognizedSource},
                      OfferCase{"NoSource", Offer(""), kUnsupported, S::Errors::UnrecognizedSource},
                      OfferCase{"Padded", Offer("VirovududedoVeruz "), kUnsupported, S::Errors::UnrecognizedSource}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, OfferIsBoughtAsItsOwnProductWhateverIdTheParametersCarry) {
    Start();
    Outcome outcome;
    // The parameters name something-else while the product is offer-1. The mismatch brings only a
    // warning, and the purchase goes on with the product's id.
    store->Buy(Offer("VirovududedoVeruz"), S::PurchaseParams("something-else"), outcome.Content(), outcome.Failure());
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Warn).back(),
              "The offer product identifier does not match the product identifier from purchase parameters. The "
              "product identifier from purchase parameters will be ignored.");
    // Without a charger of the game's every price is affordable; the offer route is asked.
    const auto request = networking->Requests().back();
    EXPECT_EQ(request.url, std::string(kRoutes) + "/v1/offers/products/buy");
    // Asserted first, because the next check reads the optional body.
    ASSERT_TRUE(request.body.has_value());
    // Looks for the one pair that matters here; the complete body is compared in the handlers' own
    // tests.
    EXPECT_NE(request.body->find(R"("productId":"offer-1")"), std::string::npos) << *request.body;
    AnswerLast(200, R"({"content":{"currencies":{"gems":5}}})");
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_NE(outcome.content, nullptr);
    EXPECT_EQ(outcome.content->Currencies->at("gems"), 5);
}

TEST_F(StoreTest, CatalogueBuyLooksTheProductUpInTheCache) {
    Start();
    Outcome outcome;
    // Only an id is given, so the product has to come from the catalogue loaded by Start. Its
    // entry for sword names no source, which is why the plain route is asked and not the offer
    // route.
    store->Buy(S::PurchaseParams("sword"), outcome.Content(), outcome.Failure());
    EXPECT_EQ(Urls().back(), std::string(kRoutes) + "/v1/products/buy");
    AnswerLast(200, R"({"content":{"items":[{"itemInfoId":"sword"}]}})");
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_NE(outcome.content, nullptr);

    // No catalogue product has this id, so the failure arrives within the call, with no answer to
    // wait for.
    store->Buy(S::PurchaseParams("shield"), outcome.Content(), outcome.Failure());
    // The recorder is used again, so the count of 2 is one success for sword plus one failure for
    // shield.
    ASSERT_EQ(outcome.calls, 2);
    EXPECT_EQ(outcome.error->Code(), S::Errors::ProductNotFound.Code());
}

}  // namespace
