#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Store/StoreAdapters.h"

// A charger that records every spend and answers with `spends` (true unless the test says no);
// `hasEnough`, when set, answers the affordability checks instead.
class RecordingCharger : public Orvane::Platform::Store::ICharger {
public:
    struct Spend {
        Orvane::Platform::Store::Entities::CurrencyAmounts currencies;
        std::string reason;
    };

    bool SpendCurrencies(const Orvane::Platform::Store::Entities::CurrencyAmounts& currencies,
                         const std::string& reason) override {
        spent.push_back({currencies, reason});
        return spends;
    }
    bool HasEnoughCurrency(const Orvane::Platform::Store::Entities::CurrencyAmounts& currencies) override {
        return hasEnough ? hasEnough(currencies) : spends;
    }

    bool spends = true;
    std::function<bool(const Orvane::Platform::Store::Entities::CurrencyAmounts&)> hasEnough;
    std::vector<Spend> spent;
};

// A content giver that keeps a copy of everything it is handed; with `failure` set it throws that
// message instead, after recording the content.
class RecordingContentGiver : public Orvane::Platform::Store::IContentGiver {
public:
    void Give(const Orvane::Platform::Store::Entities::IReadOnlyContent& content) override {
        given.push_back(content);
        if (failure) throw std::runtime_error(*failure);
    }

    std::optional<std::string> failure;
    std::vector<Orvane::Platform::Store::Entities::Content> given;
};
