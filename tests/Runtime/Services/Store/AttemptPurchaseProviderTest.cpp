/*
 * Runs AttemptPurchaseProvider against scripted fakes that record each call and keep callbacks, so
 * a test decides when and how a step answers. For a product the player cannot afford, control goes
 * from the charger to the converter, the confirmation hook and the conversion, and then to the
 * purchase. If the conversion is ruled out or fails, the bundle hook names a product that is
 * bought first. The fixture shares the fakes with the provider, so changing a fake's public field
 * takes effect in the provider already built. A kept purchase request or conversion stays open
 * until the test runs its callback.
 */
#include "Runtime/Services/Store/Providers/AttemptPurchaseProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "Runtime/Services/Store/Errors.h"
#include "engine/async/MainThread.h"
#include "tests/Runtime/Services/Store/StorePurchaseFixture.h"
#include "tests/support/CountingIdGenerator.h"
#include "tests/support/PumpUntil.h"

namespace {

using namespace Orvane::Platform::Store;
namespace Utilities = Orvane::Platform::Utilities;
namespace Wallet = Orvane::Platform::Wallet;
using Amounts = Entities::CurrencyAmounts;
using Orvane::Platform::Shared::Economy::ConversionPair;

// The paid side comes first and the received side second: Pair(3, "gems", 300, "gold") spends 3
// gems to get 300 gold.
ConversionPair Pair(std::int64_t paid, const std::string& source, std::int64_t got, const std::string& target) {
    return {std::make_shared<Wallet::IReadOnlyCurrency>(paid, source), std::make_shared<Wallet::IReadOnlyCurrency>(got, target)};
}

// A purchase provider that keeps each request's callbacks for the test to answer.
class ScriptedPurchaseProvider : public Providers::IPurchaseProvider {
public:
    struct Request {
        std::string productId;  // of the product, or of the parameters for the validating variant
        // True for the overload that gets only parameters, false for the one that is handed a
        // product, so a test can tell which of the two the attempt chose.
        bool validates;
        PurchaseParams params;
        Handlers::ContentCallback success;
        Handlers::ErrorCallback failure;
    };
    void Buy(const PurchaseParams& params, Handlers::ContentCallback success, Handlers::ErrorCallback failure) override {
        // The request is stored before the throw, so a call that throws still leaves a record and
        // its callbacks behind.
        requests.push_back({params.ProductId, true, params, std::move(success), std::move(failure)});
        if (throws) throw std::runtime_error("purchase broke");
    }
    void Buy(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& params,
             Handlers::ContentCallback success, Handlers::ErrorCallback failure) override {
        // The id comes from the product and not from the parameters, so a test sees which product
        // was really handed over even when the parameters name another one.
        requests.push_back({product->Id, false, params, std::move(success), std::move(failure)});
        if (throws) throw std::runtime_error("purchase broke");
    }
    std::vector<Request> requests;
    // Makes both overloads throw, after they have recorded the request.
    bool throws = false;
};

// A converter with fixed answers that keeps the completion of each conversion.
class ScriptedConverter : public ICurrencyConverter {
public:
    bool ExistsConversionsTo(const std::vector<std::string>& types) override {
        askedTypes.push_back(types);
        return exists;
    }
    // The input selects the answer: asked about the conversion costs (3 gems by default) it
    // reports 2 gems missing, and asked about anything else it reports `missing`. A test can
    // therefore tell a shortfall in the price from a shortfall in the cost of converting.
    Amounts MissingCurrencies(const Amounts& expected) override {
        missingAsked.push_back(expected);
        return expected == costs ? Amounts{{"gems", 2}} : missing;
    }
    ConversionPairs GetConversionPairs(const Amounts&) override { return pairs; }
    Amounts GetConversionCosts(const Amounts&) override { return costs; }
    // Nothing is completed here. The attempt waits until the test runs the stored completion, with
    // nullopt for a conversion that worked or with an error.
    void ConvertCurrencies(const ConversionPairs& converted, ConversionCompletion completion) override {
        conversions.push_back(converted);
        completions.push_back(std::move(completion));
    }

    bool exists = true;
    // These fixed answers have to agree with each other, because the fake derives none from
    // another. The sword costs 500 gold, 300 of it is missing, the pair below trades 3 gems for
    // 300 gold, and so the costs are 3 gems.
    Amounts missing{{"gold", 300}};
    Amounts costs{{"gems", 3}};
    ConversionPairs pairs{Pair(3, "gems", 300, "gold")};
    std::vector<std::vector<std::string>> askedTypes;
    std::vector<Amounts> missingAsked;
    std::vector<ConversionPairs> conversions;
    std::vector<ConversionCompletion> completions;
};

// Answers inside the call itself when `answer` is set. With an empty `answer` neither function
// runs and the attempt stays open.
class ScriptedConfirmation : public IConversionConfirmationHook {
public:
    void ConversionConfirmationHook(const ConversionPairs& pairs, std::function<void()> accept,
                                    std::function<void()> reject) override {
        asked.push_back(pairs);
        // Noted before the answer runs, so the thread is recorded even when the answer throws.
        onMain.push_back(engine::MainThread::IsMainThread());
        if (answer) answer(accept, reject);
    }
    std::function<void(const std::function<void()>&, const std::function<void()>&)> answer;
    std::vector<ConversionPairs> asked;
    std::vector<bool> onMain;
};

// The success function takes the id of the product to buy first. With no `answer` set, which is
// the fixture's default, an attempt that gets here just waits, and outcome.calls stays at 0.
class ScriptedBundleHook : public ICallIapToAcquireCurrencyHook {
public:
    void CallIapToAcquireCurrencyHook(const Amounts& missing, std::function<void(const std::string&)> success,
                                      std::function<void(const Utilities::Error&)> failure) override {
        asked.push_back(missing);
        if (answer) answer(success, failure);
    }
    std::function<void(const std::function<void(const std::string&)>&,
                       const std::function<void(const Utilities::Error&)>&)>
        answer;
    std::vector<Amounts> asked;
};

class AttemptPurchaseProviderTest : public StorePurchaseFixture {
protected:
    // Sets up the conversion route as the default: the sword's gold is not affordable, the 3 gems
    // of the conversion are, and the confirmation hook accepts at once. The body runs after the
    // member initializers, so it fills in a cache and fakes that the provider already holds.
    AttemptPurchaseProviderTest() {
        auto content = std::make_shared<Entities::StoreContent>();
        soldOut->IsSupplyLimited = true;
        content->Products = {sword, soldOut, gemsPack, bundle};
        cache->SetStoreContent(content);
        // Looks only at whether there is a gold entry, not at its amount: {"gold", 1} is refused,
        // while {"gems", 3} and an empty set are affordable.
        charger->hasEnough = [](const Amounts& amounts) { return !amounts.contains("gold"); };
        confirmation->answer = [](auto& accept, auto&) { accept(); };
    }
    // Callbacks the fakes kept unanswered hold the attempt, which holds the fakes.
    ~AttemptPurchaseProviderTest() override {
        provider.reset();
        purchaser->requests.clear();
        converter->completions.clear();
        confirmation->answer = nullptr;
        bundleHook->answer = nullptr;
    }
    // The four parameters are the collaborators that tests leave out or swap; null is a valid
    // argument for the charger, the converter and the bundle hook. The rest comes from the
    // fixture's members as they are at the time of the call, so a test that replaces `logger` must
    // call this again before the provider writes to the new one.
    std::unique_ptr<Providers::AttemptPurchaseProvider> Make(std::shared_ptr<ICharger> withCharger,
                                                            std::shared_ptr<ICurrencyConverter> withConverter,
                                                            std::shared_ptr<IConversionConfirmationHook> withConfirmation,
                                                            std::shared_ptr<ICallIapToAcquireCurrencyHook> withBundle) {
        return std::make_unique<Providers::AttemptPurchaseProvider>(sender, std::move(withConfirmation),
                                                                   std::move(withBundle), cache, std::move(withCharger),
                                                                   std::move(withConverter), purchaser, logger,
                                                                   threading, ids);
    }
    // Buys by id, so the product has to be in the cache. Placement and metadata are the same on
    // each call, which lets a test follow them into the events and into the bundle's request.
    void Buy(const std::string& id) {
        provider->BuyProduct(PurchaseParams(id, AnalyticsPlacement::PiggyBank, PurchaseParams::Metadata{{"k", "v"}}),
                             outcome.Success(), outcome.Failure());
    }
    // Answers with the sword's content whatever product the request was for, so that is the
    // content to expect for gems_pack too. The callback stays stored and can be run again, and
    // `at` throws if the request was never made.
    void Succeed(std::size_t request) { purchaser->requests.at(request).success(sword->Content); }
    // Gives an empty string for a missing key, so a comparison with "" does not tell an absent
    // parameter from an empty one.
    std::string Param(const std::string& event, const std::string& key) {
        const auto parameters = ParametersOf(event);
        const auto it = parameters.find(key);
        return it == parameters.end() ? "" : it->second;
    }

    // The second argument is the sku. The sword and soldOut have none and cost 500 gold; gemsPack
    // and bundle have one and no currency price.
    std::shared_ptr<Entities::Product> sword = MakeProduct("sword", std::nullopt, {{"gold", 500}}, {{"swords", 1}});
    std::shared_ptr<Entities::Product> soldOut = MakeProduct("sold_out", std::nullopt, {{"gold", 500}}, {});
    std::shared_ptr<Entities::Product> gemsPack = MakeProduct("gems_pack", "sku_gems", {}, {});
    std::shared_ptr<Entities::Product> bundle = MakeProduct("gems_bundle", "sku_bundle", {}, {});
    std::shared_ptr<ScriptedPurchaseProvider> purchaser = std::make_shared<ScriptedPurchaseProvider>();
    std::shared_ptr<ScriptedConverter> converter = std::make_shared<ScriptedConverter>();
    std::shared_ptr<ScriptedConfirmation> confirmation = std::make_shared<ScriptedConfirmation>();
    std::shared_ptr<ScriptedBundleHook> bundleHook = std::make_shared<ScriptedBundleHook>();
    std::shared_ptr<CountingIdGenerator> ids = std::make_shared<CountingIdGenerator>("purchase-");
    // Has to come after the fakes and `ids`: members are initialized in the order of declaration,
    // and Make reads them here.
    std::unique_ptr<Providers::AttemptPurchaseProvider> provider = Make(charger, converter, confirmation, bundleHook);
    Outcome outcome;
};

// An unknown id fails before the attempt is announced. A product object that is handed over
// directly but is absent from the cache fails later, after BuyProductAttempted, as the next
// failure test shows.
TEST_F(AttemptPurchaseProviderTest, AProductMissingFromTheCacheFailsOnceWithoutEvents) {
    Buy("missing");
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error, Errors::ProductNotFound);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(purchaser->requests.empty());
}

// A real-money product, anything with the null charger, and an affordable sold-out product all
// go straight to the purchase, which is not validated again.
TEST_F(AttemptPurchaseProviderTest, AffordableProductsGoStraightToThePurchase) {
    struct Case {
        const char* name;
        std::string productId;
        bool nullCharger;
    };
    for (const Case& c : {Case{"real money", "gems_pack", false}, Case{"null charger", "sword", true},
                          Case{"sold out but affordable", "sold_out", false}}) {
        SCOPED_TRACE(c.name);
        analytics->events.clear();
        purchaser->requests.clear();
        outcome = {};
        if (c.nullCharger) provider = Make(nullptr, converter, confirmation, bundleHook);
        charger->hasEnough = [&](const Amounts&) { return c.productId == "sold_out"; };

        Buy(c.productId);
        ASSERT_EQ(purchaser->requests.size(), 1u);
        EXPECT_EQ(purchaser->requests[0].productId, c.productId);
        EXPECT_FALSE(purchaser->requests[0].validates);
        // Starting the purchase must not count as success; the caller hears nothing until the
        // request is answered.
        EXPECT_EQ(outcome.calls, 0);

        Succeed(0);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.content, sword->Content);
        EXPECT_EQ(Events(), (Lines{"BuyProductAttempted", "BuyProductSucceeded", "PurchaseInfo"}));
        // The id generator is shared by all cases and is not reset, so the test requires the three
        // events to agree on one id instead of naming it.
        const std::string id = Param("BuyProductAttempted", "purchase_id");
        EXPECT_EQ(Param("BuyProductSucceeded", "purchase_id"), id);
        EXPECT_EQ(Param("PurchaseInfo", "purchase_id"), id);
        EXPECT_EQ(Param("BuyProductSucceeded", "placement"), "PiggyBank");
        EXPECT_EQ(Param("BuyProductSucceeded", "converted_currencies"), "");
        EXPECT_EQ(Param("PurchaseInfo", "transaction_id"), "");
    }
    EXPECT_TRUE(confirmation->asked.empty());
    EXPECT_TRUE(bundleHook->asked.empty());
}

TEST_F(AttemptPurchaseProviderTest, AnUnaffordableProductThatCannotBeMadeUpFailsAfterTheAttemptEventOnly) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> buy;
        Utilities::Error error;
        std::vector<std::string> errors;  // logged
    };
    // Uses the overload that takes a product. The offer was never put in the cache, and the id in
    // the parameters differs from the product's own.
    const auto buyOffer = [this] {
        provider->BuyProduct(MakeProduct("offer", std::nullopt, {{"gold", 5}}, {}), PurchaseParams("ignored"), outcome.Success(),
                             outcome.Failure());
    };
    const auto buySword = [this] { Buy("sword"); };
    const std::vector<Case> cases{
        {"offer not in the cache", [] {}, buyOffer, Errors::ProductNotFound, {}},
        {"sold out", [] {}, [this] { Buy("sold_out"); }, Errors::ProductSupplyLimitReached, {}},
        {"null converter and null hook",
         [this] { provider = Make(charger, nullptr, confirmation, nullptr); }, buySword, Errors::PurchaseDeclined, {}},
        {"conversion declined",
         [this] {
             // The case before left a provider without converter and bundle hook, so both are put
             // back. The bundle hook has no answer here: if a declined conversion went on to it,
             // the attempt would hang and outcome.calls would be 0 instead of 1.
             provider = Make(charger, converter, confirmation, bundleHook);
             confirmation->answer = [](auto&, auto& reject) { reject(); };
         },
         buySword,
         Errors::CurrencyConversionDeclined, {"Currency conversion was declined"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->events.clear();
        outcome = {};
        c.arrange();
        c.buy();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.error, c.error);
        // A failure ahead of the product's own purchase sends no BuyProductFailed. That event
        // belongs to the purchase step, as PurchaseFailuresReachTheCaller shows.
        EXPECT_EQ(Events(), (Lines{"BuyProductAttempted"}));
        // One logger serves all the cases and its lines add up, so a case that logs an error has
        // to stay last in the list.
        EXPECT_EQ(logger->Texts(RecordingLogger::Level::Error), c.errors);
        EXPECT_TRUE(purchaser->requests.empty());
    }
}

TEST_F(AttemptPurchaseProviderTest, AConfirmedConversionIsCarriedOutBeforeThePurchase) {
    Buy("sword");
    // The converter is asked once, about the full price of 500 gold. The costs of 3 gems are
    // affordable, so no second question about them follows.
    EXPECT_EQ(converter->missingAsked, (std::vector<Amounts>{{{"gold", 500}}}));
    // The types are those of the missing amounts, here the 300 gold.
    EXPECT_EQ(converter->askedTypes, (std::vector<std::vector<std::string>>{{"gold"}}));
    ASSERT_EQ(confirmation->asked.size(), 1u);
    EXPECT_EQ(confirmation->asked[0], converter->pairs);
    ASSERT_EQ(converter->conversions.size(), 1u);
    EXPECT_EQ(converter->conversions[0], converter->pairs);
    // The purchase has to wait for the conversion, since the gold is not there before it
    // completes.
    EXPECT_TRUE(purchaser->requests.empty());

    // No error means the conversion worked, and this call is what starts the purchase.
    converter->completions[0](std::nullopt);
    ASSERT_EQ(purchaser->requests.size(), 1u);
    Succeed(0);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(Param("BuyProductSucceeded", "converted_currencies"), "true");
    EXPECT_EQ(Param("BuyProductSucceeded", "suplimentary_iap_product_id"), "");
    EXPECT_TRUE(bundleHook->asked.empty());
}

// A conversion that cannot be paid, or that the wallet refuses, turns to a currency bundle: the
// game is asked for what the conversion would spend, and the bundle is bought with validation
// and the request's placement and metadata before the product itself.
TEST_F(AttemptPurchaseProviderTest, AFailedConversionBuysTheBundleTheGameNamesFirst) {
    struct Case {
        const char* name;
        // False makes the charger refuse the 3 gems, so no conversion is started. True lets the
        // conversion start, and its completion then reports the error. Both must end at the bundle
        // hook with the same log line.
        bool costsAffordable;
    };
    for (const Case& c : {Case{"cost unaffordable", false}, Case{"conversion refused", true}}) {
        SCOPED_TRACE(c.name);
        analytics->events.clear();
        purchaser->requests.clear();
        bundleHook->asked.clear();
        converter->completions.clear();
        // A provider keeps the logger it was built with, so the new logger and the new provider go
        // together. Without them the second case would see the error line of the first as well.
        logger = std::make_shared<RecordingLogger>();
        provider = Make(charger, converter, confirmation, bundleHook);
        outcome = {};
        charger->hasEnough = [&](const Amounts& amounts) { return !amounts.contains("gold") && c.costsAffordable; };
        bundleHook->answer = [](auto& success, auto&) { success("gems_bundle"); };

        Buy("sword");
        if (c.costsAffordable) {
            ASSERT_EQ(converter->completions.size(), 1u);
            converter->completions[0](Errors::CurrencyConversionFailed);
        } else {
            EXPECT_TRUE(converter->completions.empty());
        }
        EXPECT_EQ(logger->Texts(RecordingLogger::Level::Error), (std::vector<std::string>{"Currency conversion has failed"}));
        // The converter is asked what is missing for the costs of 3 gems and answers 2, and that
        // is what the hook gets. The 300 missing gold is not passed on.
        EXPECT_EQ(bundleHook->asked, (std::vector<Amounts>{{{"gems", 2}}}));
        ASSERT_EQ(purchaser->requests.size(), 1u);
        EXPECT_EQ(purchaser->requests[0].productId, "gems_bundle");
        // The bundle goes through the overload with parameters only, while the product itself goes
        // through the one with the product.
        EXPECT_TRUE(purchaser->requests[0].validates);
        EXPECT_EQ(purchaser->requests[0].params.AnalyticsPlacement, AnalyticsPlacement::PiggyBank);
        EXPECT_EQ(purchaser->requests[0].params.CustomMetadata, (PurchaseParams::Metadata{{"k", "v"}}));
        // The bundle's purchase adds no event of its own to the attempt.
        EXPECT_EQ(Events(), (Lines{"BuyProductAttempted"}));

        // Only the bundle's success starts the purchase of the sword, which becomes request 1.
        Succeed(0);
        ASSERT_EQ(purchaser->requests.size(), 2u);
        EXPECT_EQ(purchaser->requests[1].productId, "sword");
        Succeed(1);
        EXPECT_EQ(outcome.calls, 1);
        // A conversion that was tried and refused does not count as converted; the parameter is
        // set only after one that worked.
        EXPECT_EQ(Param("BuyProductSucceeded", "converted_currencies"), "");
        EXPECT_EQ(Param("BuyProductSucceeded", "suplimentary_iap_product_id"), "gems_bundle");
    }
}

TEST_F(AttemptPurchaseProviderTest, PurchaseFailuresReachTheCaller) {
    const Utilities::Error backend("ResponseError", "bad gateway");
    // The bundle's failure ends the attempt without a failure event.
    confirmation->answer = [](auto&, auto&) {};
    // With no conversion to gold on offer, the attempt goes straight to the bundle hook. The
    // confirmation hook above would leave it hanging if it were asked.
    converter->exists = false;
    bundleHook->answer = [](auto& success, auto&) { success("gems_bundle"); };
    Buy("sword");
    purchaser->requests.at(0).failure(backend);
    EXPECT_EQ(outcome.error, backend);
    EXPECT_EQ(Events(), (Lines{"BuyProductAttempted"}));

    // The product's own failure is reported with its message.
    analytics->events.clear();
    outcome = {};
    Buy("gems_pack");
    // The requests are not cleared between the two halves: index 0 is the bundle from the first,
    // index 1 is gems_pack.
    purchaser->requests.at(1).failure(Errors::ConcurrentIapPurchaseNotAllowed);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error, Errors::ConcurrentIapPurchaseNotAllowed);
    EXPECT_EQ(Events(), (Lines{"BuyProductAttempted", "BuyProductFailed"}));
    EXPECT_EQ(Param("BuyProductFailed", "reason"), Errors::ConcurrentIapPurchaseNotAllowed.Message());
}

TEST_F(AttemptPurchaseProviderTest, OnlyTheFirstAnswerOfAHookOrThePurchaseCounts) {
    // All three calls come from within one hook call. If the later ones counted, there would be a
    // second conversion or a declined attempt with an error in the log.
    confirmation->answer = [](auto& accept, auto& reject) {
        accept();
        reject();
        accept();
    };
    Buy("sword");
    EXPECT_EQ(converter->conversions.size(), 1u);
    converter->completions[0](std::nullopt);
    // The second completion carries an error. Counted, it would log a failed conversion and turn
    // to the bundle hook after the purchase had already started.
    converter->completions[0](Errors::CurrencyConversionFailed);
    ASSERT_EQ(purchaser->requests.size(), 1u);
    Succeed(0);
    purchaser->requests[0].failure(Errors::PurchaseFailed);
    Succeed(0);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_TRUE(logger->Texts(RecordingLogger::Level::Error).empty());

    converter->exists = false;
    bundleHook->answer = [](auto& success, auto& failure) {
        success("gems_bundle");
        success("gems_bundle");
        failure(Errors::PurchaseFailed);
    };
    Buy("sword");
    EXPECT_EQ(bundleHook->asked.size(), 1u);
    // One request is left from the first attempt and one is the bundle of this one, so 2. If the
    // second success counted, there would be 3.
    EXPECT_EQ(purchaser->requests.size(), 2u);
}

TEST_F(AttemptPurchaseProviderTest, HooksAreAskedOnTheMainThreadForAnAttemptStartedElsewhere) {
    // Buy has to return without waiting for the main thread: this thread is blocked in join and
    // pumps the main queue only afterwards.
    std::thread([this] { Buy("sword"); }).join();
    ASSERT_TRUE(PumpUntil([&] { return !confirmation->asked.empty(); }, Pump::MainQueue));
    EXPECT_EQ(confirmation->onMain, (std::vector<bool>{true}));
    // The default answer accepts inside the hook call, so the conversion has already been asked
    // for when the wait ends.
    EXPECT_EQ(converter->conversions.size(), 1u);
}

// What an adapter, a hook or the purchase provider throws ends the attempt with one failure.
TEST_F(AttemptPurchaseProviderTest, AnEscapingExceptionFailsTheAttemptOnce) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases{
        {"charger", [this] { charger->hasEnough = [](const Amounts&) -> bool { throw std::runtime_error("no cache"); }; }},
        {"confirmation hook", [this] { confirmation->answer = [](auto&, auto&) { throw std::runtime_error("ui"); }; }},
        {"purchase provider", [this] { charger->hasEnough = [](const Amounts&) { return true; }; purchaser->throws = true; }},
        {"thrown after the answer is only logged", [this] {
             confirmation->answer = [](auto&, auto& reject) {
                 reject();
                 throw std::runtime_error("late");
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new logger for each case, so that the error line checked at the end comes from this
        // case and not from an earlier one.
        logger = std::make_shared<RecordingLogger>();
        provider = Make(charger, converter, confirmation, bundleHook);
        outcome = {};
        // Puts back the defaults that the cases change. This has to run before arrange, which
        // would otherwise be overwritten.
        charger->hasEnough = [](const Amounts& amounts) { return !amounts.contains("gold"); };
        confirmation->answer = [](auto& accept, auto&) { accept(); };
        purchaser->throws = false;
        c.arrange();
        Buy("sword");
        EXPECT_EQ(outcome.calls, 1);
        // The expected error is chosen by the start of the case's name, so renaming that case
        // changes what is checked.
        const bool late = std::string(c.name).starts_with("thrown after");
        // In the late case reject has already settled the attempt as declined, so the exception
        // after it must not replace that error or call the caller a second time.
        EXPECT_EQ(outcome.error, late ? Errors::CurrencyConversionDeclined : Errors::PurchaseFailed);
        EXPECT_FALSE(logger->Texts(RecordingLogger::Level::Error).empty());
    }
}

}  // namespace
