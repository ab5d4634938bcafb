#pragma once

#include <memory>
#include <utility>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Store/StoreAdapters.h"

namespace Orvane::Platform::Store::Adapters {

// The adapters a store uses where the game gives none: every player can pay, nothing is
// delivered, no conversion exists or is confirmed, and no real-money bundle is offered.

// Logs each spend and always answers that the player had enough.
class NullCharger : public ICharger {
public:
    explicit NullCharger(std::shared_ptr<Logging::IPlatformLogger> logger) : logger(std::move(logger)) {}

    bool SpendCurrencies(const Entities::CurrencyAmounts& currencies, const std::string& reason) override;
    bool HasEnoughCurrency(const Entities::CurrencyAmounts&) override { return true; }

private:
    std::shared_ptr<Logging::IPlatformLogger> logger;
};

class NullCurrencyConverter : public ICurrencyConverter {
public:
    bool ExistsConversionsTo(const std::vector<std::string>&) override { return false; }
    Entities::CurrencyAmounts MissingCurrencies(const Entities::CurrencyAmounts&) override { return {}; }
    ConversionPairs GetConversionPairs(const Entities::CurrencyAmounts&) override { return {}; }
    Entities::CurrencyAmounts GetConversionCosts(const Entities::CurrencyAmounts&) override { return {}; }
    void ConvertCurrencies(const ConversionPairs&, ConversionCompletion completion) override {
        if (completion) completion(std::nullopt);
    }
};

// Logs what it was handed and delivers nothing.
class NullContentGiver : public IContentGiver {
public:
    explicit NullContentGiver(std::shared_ptr<Logging::IPlatformLogger> logger) : logger(std::move(logger)) {}

    void Give(const Entities::IReadOnlyContent& content) override;

private:
    std::shared_ptr<Logging::IPlatformLogger> logger;
};

class NullConversionConfirmationHook : public IConversionConfirmationHook {
public:
    void ConversionConfirmationHook(const ConversionPairs&, std::function<void()>,
                                    std::function<void()> reject) override {
        if (reject) reject();
    }
};

class NullCallIapToAcquireCurrencyHook : public ICallIapToAcquireCurrencyHook {
public:
    void CallIapToAcquireCurrencyHook(const Entities::CurrencyAmounts&, std::function<void(const std::string&)>,
                                      std::function<void(const Utilities::Error&)> failure) override {
        if (failure) failure(Utilities::Error("NotImplemented", "Not implemented"));
    }
};

}  // namespace Orvane::Platform::Store::Adapters
