/*
 * Pins down the in-memory wallet: balances by currency type, the announced type set, the
 * conversion chart and the observers told about changes. The tests drive one cache through spends,
 * earns and replacements, then compare its balances with what a counting observer saw. Entities
 * and the currency map are shared by pointer, so a change made through one holder shows through
 * the others without a notification. Failures are checked by kind and exact message, and refused
 * operations must leave balances and observer counts as they were.
 */
#include "Runtime/Services/Wallet/Cache/WalletCache.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "Runtime/Services/Wallet/Entities/WalletCurrency.h"
#include "Runtime/Services/Wallet/WalletExceptions.h"
#include "tests/Runtime/Services/Wallet/WalletTestSupport.h"

namespace {

namespace W = Orvane::Platform::Wallet;
using WalletTest::CountingObserver;
using WalletTest::MakeCache;

// Runs the call and returns the message of the failure of kind E it raised ("" when none).
template <class E, class F>
std::string FailureOf(F&& call) {
    // Just E and the kinds derived from it are caught here. Another exception passes through to
    // the caller, so the template argument checks the kind as well as the message.
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    return "";
}

TEST(WalletCache, ANewCacheHoldsNoCurrencyAndChecksTheAmountFirst) {
    W::Cache::WalletCache cache;
    EXPECT_EQ(FailureOf<W::NonExistingCurrencyException>([&] { cache.Currency("gold"); }),
              "Currency type gold does not exist.");
    // Gold is missing here too, yet the amount is what gets reported: this query checks the amount
    // before the type, the reverse of SpendCurrency and EarnCurrency.
    EXPECT_EQ(FailureOf<W::InvalidCurrencyAmountException>([&] { cache.CanSpendCurrency("gold", -1); }),
              "Currency amount -1 is invalid.");
    EXPECT_TRUE(cache.Conversions()->Rates().empty());
    EXPECT_TRUE(cache.GetCurrencyTypes().empty());
}

TEST(WalletCache, FailureKindsBelongToTheGeneralKind) {
    W::Cache::WalletCache cache;
    // The same two failures as in the test above, caught through their base kinds, so a handler
    // written for the general kind still sees the specific message.
    EXPECT_EQ(FailureOf<W::KeyNotFoundException>([&] { cache.IsInDebt("gold"); }),
              "Currency type gold does not exist.");
    EXPECT_EQ(FailureOf<W::SystemException>([&] { cache.Currency("gold"); }), "Currency type gold does not exist.");
    EXPECT_EQ(FailureOf<W::InvalidArgumentException>([&] { cache.CanSpendCurrency("gold", -7); }),
              "Currency amount -7 is invalid.");
    EXPECT_EQ(FailureOf<W::SystemException>([&] { cache.CanSpendCurrency("gold", -7); }),
              "Currency amount -7 is invalid.");
}

TEST(WalletCache, SpendingTakesNoMoreThanTheBalanceAndNotifiesOnlyWhenItSpends) {
    auto cache = MakeCache({{"gold", 10}});
    auto observer = std::make_shared<CountingObserver>("gold");
    cache->Attach(observer);

    EXPECT_TRUE(cache->CanSpendCurrency("gold", 10));
    EXPECT_TRUE(cache->SpendCurrency("gold", 10));
    EXPECT_FALSE(cache->CanSpendCurrency("gold", 1));
    EXPECT_FALSE(cache->SpendCurrency("gold", 1));
    EXPECT_TRUE(cache->SpendCurrency("gold", 0));
    cache->EarnCurrency("gold", 0);
    cache->EarnCurrency("gold", 4);

    EXPECT_EQ(cache->Currency("gold"), 4);
    // The observer notes the gold balance at each update: 0 after spending 10, 0 after spending 0,
    // 0 after earning 0, then 4. Zero amounts therefore notify, while the refused spend of 1
    // leaves no entry.
    EXPECT_EQ(observer->seen, (std::vector<std::int64_t>{0, 0, 0, 4}));
}

TEST(WalletCache, NegativeAmountsAndMissingTypesChangeNothing) {
    auto cache = MakeCache({{"gold", 10}});
    auto observer = std::make_shared<CountingObserver>();
    cache->Attach(observer);

    EXPECT_EQ(FailureOf<W::SystemException>([&] { cache->SpendCurrency("gold", -1); }),
              "Cannot spend negative amount of currency");
    EXPECT_EQ(FailureOf<W::SystemException>([&] { cache->EarnCurrency("gold", -1); }),
              "Cannot earn negative amount of currency");
    // The type is checked before the amount.
    EXPECT_EQ(FailureOf<W::NonExistingCurrencyException>([&] { cache->SpendCurrency("gems", -1); }),
              "Currency type gems does not exist.");
    EXPECT_EQ(FailureOf<W::NonExistingCurrencyException>([&] { cache->EarnCurrency("gems", -1); }),
              "Currency type gems does not exist.");

    EXPECT_EQ(cache->Currency("gold"), 10);
    EXPECT_EQ(observer->calls, 0);
}

TEST(WalletCache, AnEarnPastTheLargestBalanceFailsWithNothingChanged) {
    auto cache = MakeCache({{"gold", std::numeric_limits<std::int64_t>::max() - 1}});
    auto observer = std::make_shared<CountingObserver>();
    cache->Attach(observer);
    // Reaches the largest 64-bit value exactly, which is still allowed; one more unit has no
    // representation and must throw before the balance or the observer is touched.
    cache->EarnCurrency("gold", 1);
    EXPECT_THROW(cache->EarnCurrency("gold", 1), W::OverflowException);
    EXPECT_EQ(cache->Currency("gold"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(observer->calls, 1);
}

TEST(WalletCache, ADebtFromTheBackendCanBeEarnedBack) {
    auto cache = MakeCache({{"gold", -5}});
    auto observer = std::make_shared<CountingObserver>();
    cache->Attach(observer);
    EXPECT_TRUE(cache->IsInDebt("gold"));
    // Even an amount of 0 is more than a balance of -5, so a wallet in debt cannot make a free
    // purchase either.
    EXPECT_FALSE(cache->CanSpendCurrency("gold", 0));
    EXPECT_FALSE(cache->SpendCurrency("gold", 0));
    cache->EarnCurrency("gold", 5);
    EXPECT_EQ(cache->Currency("gold"), 0);
    EXPECT_FALSE(cache->IsInDebt("gold"));
    EXPECT_EQ(observer->calls, 1);
}

TEST(WalletCache, AnnouncedCurrenciesAddMissingTypesOnlyAndNotifyNobody) {
    auto cache = MakeCache({{"gold", 100}});
    auto observer = std::make_shared<CountingObserver>();
    cache->Attach(observer);
    auto gems = std::make_shared<W::Entities::WalletCurrency>("gems", 2);

    // Gold keeps its 100 and ignores the announced 5, while gems enters as the very object passed
    // in, as the pointer comparison below shows.
    cache->SetCurrencies({std::make_shared<W::Entities::WalletCurrency>("gold", 5), gems});
    EXPECT_EQ(cache->Currency("gold"), 100);
    EXPECT_EQ(cache->Currencies()->at("gems"), gems);
    EXPECT_EQ(cache->GetCurrencyTypes(), (std::set<std::string>{"gold", "gems"}));

    // The type set is the announcement's; the balances stay.
    const auto& types = cache->GetCurrencyTypes();
    cache->SetCurrencies({gems});
    EXPECT_EQ(types, std::set<std::string>{"gems"});
    cache->SetCurrencies({});
    EXPECT_TRUE(types.empty());
    EXPECT_EQ(cache->Currency("gold"), 100);
    EXPECT_EQ(observer->calls, 0);
}

TEST(WalletCache, ReplacingTheMapOrTheChartNotifiesOnce) {
    auto cache = MakeCache({{"gold", 1}});
    auto observer = std::make_shared<CountingObserver>();
    cache->Attach(observer);
    auto replacement = WalletTest::Balances({{"gold", 50}});
    cache->Currencies(replacement);
    // Pointer equality: the cache adopts the map it is given and does not copy its entries.
    EXPECT_EQ(cache->Currencies(), replacement);
    EXPECT_EQ(cache->Currency("gold"), 50);
    cache->Conversions(WalletTest::Chart({{"gold", "gems", 2}}));
    // One configured rate yields two lists, gold to gems at 2 and gems to gold at 0.5.
    EXPECT_EQ(cache->Conversions()->Rates().size(), 2u);
    EXPECT_EQ(observer->calls, 2);
}

TEST(WalletCache, ABalanceOverTheMapSharesItsEntitiesUntilTheMapIsReplaced) {
    auto cache = MakeCache({{"gold", 10}});
    auto observer = std::make_shared<CountingObserver>();
    cache->Attach(observer);
    // Built on the cache's own map, so it follows both changed amounts and added types: 10 - 4
    // reads as 6 here, and the gems announced later appear.
    const W::Entities::WalletBalance balance(cache->Currencies());

    cache->SpendCurrency("gold", 4);
    EXPECT_EQ(balance.Currencies().at("gold")->Amount(), 6);
    cache->SetCurrencies({std::make_shared<W::Entities::WalletCurrency>("gems", 3)});
    EXPECT_EQ(balance.Currencies().at("gems")->Amount(), 3);

    // Setting an entity's amount changes the cache, silently.
    balance.Currencies().at("gold")->SetAmount(99);
    EXPECT_EQ(cache->Currency("gold"), 99);
    EXPECT_EQ(observer->calls, 1);

    // The cache now points to another map. The balance keeps the old one alive, with the 99 set
    // above.
    cache->Currencies(WalletTest::Balances({{"gold", 1}}));
    EXPECT_EQ(balance.Currencies().at("gold")->Amount(), 99);
}

TEST(WalletCacheObservers, AreToldOncePerAttachment) {
    auto cache = MakeCache({{"gold", 10}});
    auto twice = std::make_shared<CountingObserver>();
    auto other = std::make_shared<CountingObserver>();
    cache->Attach(twice);
    cache->Attach(twice);
    cache->Attach(other);
    cache->EarnCurrency("gold", 1);
    // Attached twice means listed twice, so one earn gives two updates.
    EXPECT_EQ(twice->calls, 2);

    // Removes one of the two entries; the next earn raises the count from 2 to 3, not to 4.
    cache->Detach(twice);
    cache->Detach(std::make_shared<CountingObserver>());  // never attached: nothing happens
    cache->EarnCurrency("gold", 1);
    EXPECT_EQ(twice->calls, 3);
    EXPECT_EQ(other->calls, 2);

    cache->DetachAll();
    cache->EarnCurrency("gold", 1);
    EXPECT_EQ(twice->calls, 3);
    EXPECT_EQ(other->calls, 2);
}

// Attaches another observer from inside its first update.
class AttachingObserver : public CountingObserver {
public:
    // The base call counts first, so the check for 1 limits the attaching to the first update;
    // later updates leave the list alone. The cast is needed because the update receives the
    // interface, and on a reference it throws if the subject is another class.
    void Update(W::Cache::IWalletCache& subject) override {
        CountingObserver::Update(subject);
        if (calls == 1) dynamic_cast<W::Cache::WalletCache&>(subject).Attach(std::make_shared<CountingObserver>());
    }
};

TEST(WalletCacheObservers, ChangingTheListDuringANotificationStopsIt) {
    auto cache = MakeCache({{"gold", 10}});
    auto changer = std::make_shared<AttachingObserver>();
    auto after = std::make_shared<CountingObserver>();
    cache->Attach(changer);
    cache->Attach(after);

    // The balance is written before observers are told, so the exception comes too late to undo
    // it: 10 - 3 stays 7. The second observer is behind the one that changed the list and is not
    // reached.
    EXPECT_THROW(cache->SpendCurrency("gold", 3), Orvane::Platform::InvalidOperationException);
    EXPECT_EQ(cache->Currency("gold"), 7);  // the spend stands
    EXPECT_EQ(after->calls, 0);

    cache->SpendCurrency("gold", 3);  // the list is steady again: everyone is told
    EXPECT_EQ(changer->calls, 2);
    EXPECT_EQ(after->calls, 1);
}

}  // namespace
