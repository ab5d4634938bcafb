#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Services/Store/Entities/Product.h"
#include "Runtime/Services/Wallet/ConversionPair.h"

namespace Orvane::Platform::Store {

// The game's adapters that the store calls on to charge currencies, convert between them and hand
// purchased content to the player. The wallet provides a charger and a converter.
class ICharger {
public:
    virtual ~ICharger() = default;

    // True when the amounts were spent; false leaves the balances as they were.
    virtual bool SpendCurrencies(const Entities::CurrencyAmounts& currencies, const std::string& reason) = 0;
    virtual bool HasEnoughCurrency(const Entities::CurrencyAmounts& currencies) = 0;
};

using ConversionPairs = std::vector<Shared::Economy::ConversionPair>;
// Ends a conversion: no error once every pair has been converted, else the error that stopped it.
using ConversionCompletion = std::function<void(const std::optional<Utilities::Error>&)>;

// Makes up missing currencies by converting others the player holds.
class ICurrencyConverter {
public:
    virtual ~ICurrencyConverter() = default;

    virtual bool ExistsConversionsTo(const std::vector<std::string>& currencyTypes) = 0;
    // The shortfall per currency type; types the player holds enough of are left out.
    virtual Entities::CurrencyAmounts MissingCurrencies(const Entities::CurrencyAmounts& expected) = 0;
    virtual ConversionPairs GetConversionPairs(const Entities::CurrencyAmounts& amounts) = 0;
    // What the player must hold and spend, per currency type, to obtain the amounts by conversion.
    virtual Entities::CurrencyAmounts GetConversionCosts(const Entities::CurrencyAmounts& amounts) = 0;
    // Calls the completion exactly once, also for no pairs.
    virtual void ConvertCurrencies(const ConversionPairs& pairs, ConversionCompletion completion) = 0;
};

// Asks the player to confirm a conversion; the hook must call one of the two, on any thread.
class IConversionConfirmationHook {
public:
    virtual ~IConversionConfirmationHook() = default;

    virtual void ConversionConfirmationHook(const ConversionPairs& pairs, std::function<void()> accept,
                                            std::function<void()> reject) = 0;
};

// Asks the game which real-money product (typically a currency bundle) to buy first to get the
// missing currencies; the hook must call one of the two, on any thread.
class ICallIapToAcquireCurrencyHook {
public:
    virtual ~ICallIapToAcquireCurrencyHook() = default;

    virtual void CallIapToAcquireCurrencyHook(const Entities::CurrencyAmounts& missingCurrencies,
                                              std::function<void(const std::string& productId)> success,
                                              std::function<void(const Utilities::Error&)> failure) = 0;
};

// Gives purchased content to the player. It may throw; the store reports that as a failed
// delivery.
class IContentGiver {
public:
    virtual ~IContentGiver() = default;

    virtual void Give(const Entities::IReadOnlyContent& content) = 0;
};

}  // namespace Orvane::Platform::Store
