/*
 * Runs purchases without a store. Every form of Buy and BuyAndReplace ends in one overload, which
 * records the parameters and fills a single open slot; Succeed or Fail empties the slot and runs
 * the matching callback. Start-ups are listed apart in `starts` and have no bearing on whether a
 * buy is accepted. Purchases made outside a buy reach their listeners through the `pending` event.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Purchases/IPurchases.h"
#include "engine/events/Event.h"

// A purchases service that keeps every buy it is handed; the test answers the open one with a
// success or a failure. Like the real service it takes one buy at a time and ignores a buy while
// another is open, calling neither of its actions. Start-ups are kept the same way until the test
// answers them. Answers run inline, on the test's thread.
class FakePurchases : public Orvane::Platform::Purchases::IPurchasesInternal {
public:
    using PurchaseParams = Orvane::Platform::Purchases::PurchaseParams;

    // One start-up as the service was asked for it.
    struct Start {
        Orvane::Platform::Purchases::PurchasesOptions options;
        std::vector<std::string> enabledServices;
        Orvane::Platform::Purchases::PurchaseDone onSuccess;
        Orvane::Platform::Purchases::PurchaseFailure onFailure;
    };

    void Initialize(const Orvane::Platform::Purchases::PurchasesOptions& options,
                    const std::vector<std::string>& enabledServices, Orvane::Platform::Purchases::PurchaseDone onSuccess,
                    Orvane::Platform::Purchases::PurchaseFailure onFailure) override {
        starts.push_back({options, enabledServices, std::move(onSuccess), std::move(onFailure)});
    }
    void Buy(const PurchaseParams& params, const std::optional<std::string>&,
             Orvane::Platform::Purchases::PurchaseSuccess onSuccess,
             Orvane::Platform::Purchases::PurchaseFailure onFailure) override {
        // The type of `onSuccess` picks the overload: a PurchaseSuccess goes straight to the one
        // that does the work, a PurchaseDone passes through the wrapping one first. The optional
        // string is not recorded.
        Buy(params, std::move(onSuccess), std::move(onFailure));
    }

    engine::Subscription PendingPurchaseSucceeded(Orvane::Platform::Purchases::PurchaseListener listener) override {
        // Never lowered, so a test can notice code that subscribes more than once even if it
        // dropped the earlier subscription.
        ++pendingSubscriptionsMade;
        return pending.Subscribe(std::move(listener));
    }
    engine::Subscription PaymentSucceeded(Orvane::Platform::Purchases::PurchaseListener listener) override {
        return payments.Subscribe(std::move(listener));
    }
    void Buy(const PurchaseParams& params, Orvane::Platform::Purchases::PurchaseDone onSuccess,
             Orvane::Platform::Purchases::PurchaseFailure onFailure) override {
        // The lambda drops the purchase details. It is never empty itself, so the check in Succeed
        // always passes for it and the caller's own callback has to be tested inside.
        Buy(params, [onSuccess](const Orvane::Platform::Purchases::Purchase&) { if (onSuccess) onSuccess(); },
            std::move(onFailure));
    }
    void Buy(const PurchaseParams& params, Orvane::Platform::Purchases::PurchaseSuccess onSuccess,
             Orvane::Platform::Purchases::PurchaseFailure onFailure) override {
        // Recorded before the open check, so ignored buys are listed too: two buys with no answer
        // between them give two entries here and an `ignoredBuys` of 1.
        buys.push_back(params);
        if (open) {
            ++ignoredBuys;
            return;
        }
        open = Open{params, std::move(onSuccess), std::move(onFailure)};
    }
    void BuyAndReplace(const PurchaseParams& params, const std::optional<std::string>&,
                       Orvane::Platform::Purchases::PurchaseDone onSuccess,
                       Orvane::Platform::Purchases::PurchaseFailure onFailure) override {
        Buy(params, std::move(onSuccess), std::move(onFailure));
    }
    void BuyAndReplace(const PurchaseParams& params, const std::optional<std::string>&,
                       Orvane::Platform::Purchases::PurchaseSuccess onSuccess,
                       Orvane::Platform::Purchases::PurchaseFailure onFailure) override {
        Buy(params, std::move(onSuccess), std::move(onFailure));
    }
    void RestorePurchases(Orvane::Platform::Purchases::RestoreSuccess, Orvane::Platform::Purchases::PurchaseFailure) override {}
    std::optional<std::vector<Orvane::Platform::Purchases::Product>> GetProductsList() override { return products; }

    Orvane::Platform::PlatformLogLevel LogLevel() const override { return {}; }
    void SetLogLevel(Orvane::Platform::PlatformLogLevel) override {}
    // True from construction, even while a start-up is unanswered or after one has failed.
    bool IsInitialized() const override { return true; }

    // Test control: answers the open buy; false when none is open.
    bool Succeed(const std::string& orderId = "GPA.0001") {
        if (!open) return false;
        auto answer = std::move(*open);
        // Emptied before the callback runs, so a callback that buys again opens a new slot instead
        // of being counted as ignored. Moving out of the optional does not empty it, hence the
        // explicit reset.
        open.reset();
        // The purchase carries the SKU of the buy being answered, or an empty string when the
        // parameters have none.
        if (answer.onSuccess) answer.onSuccess({answer.params.Sku().value_or(""), orderId});
        return true;
    }
    bool Fail(Orvane::Platform::Purchases::PurchaseErrorType type, const std::string& reason = "") {
        if (!open) return false;
        auto answer = std::move(*open);
        open.reset();
        if (answer.onFailure) answer.onFailure({type, reason});
        return true;
    }
    // Answers the latest start-up.
    void StartSucceeds() {
        // Needs an earlier Initialize, as back() requires a non-empty vector. The callback is
        // copied out first, so one that calls Initialize again can grow `starts` without
        // destroying the function being run. The entry stays in the list and can be answered
        // again.
        if (auto done = starts.back().onSuccess) done();
    }
    void StartFails(Orvane::Platform::Purchases::PurchaseErrorType type, const std::string& reason) {
        if (auto failed = starts.back().onFailure) failed({type, reason});
    }
    // The store reports a purchase completed outside a buy call.
    void CompletePending(const std::string& sku, const std::string& orderId) { pending.Raise({sku, orderId}); }
    size_t PendingListeners() const { return pending.Count(); }

    // Unset until the test fills it, so GetProductsList gives nullopt, which callers can tell
    // apart from an empty list.
    std::optional<std::vector<Orvane::Platform::Purchases::Product>> products;
    std::vector<PurchaseParams> buys;
    std::vector<Start> starts;
    int ignoredBuys = 0;
    int pendingSubscriptionsMade = 0;

private:
    struct Open {
        PurchaseParams params;
        Orvane::Platform::Purchases::PurchaseSuccess onSuccess;
        Orvane::Platform::Purchases::PurchaseFailure onFailure;
    };
    // Holds a value exactly while a buy awaits its answer; this is what enforces one buy at a
    // time.
    std::optional<Open> open;
    engine::Event<const Orvane::Platform::Purchases::Purchase&> pending;
    engine::Event<const Orvane::Platform::Purchases::Purchase&> payments;
};
