#pragma once

#include <string>

#include "Runtime/Services/Store/Entities/Product.h"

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

class ICurrencyConverter {
public:
    virtual ~ICurrencyConverter() = default;
};

// Gives purchased content to the player. It may throw; the store reports that as a failed
// delivery.
class IContentGiver {
public:
    virtual ~IContentGiver() = default;

    virtual void Give(const Entities::IReadOnlyContent& content) = 0;
};

}  // namespace Orvane::Platform::Store
