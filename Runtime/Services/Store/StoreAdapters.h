#pragma once

namespace Orvane::Platform::Store {

// The game's adapters that the store calls on to charge currencies and convert between them.
// The wallet provides one of each.
class ICharger {
public:
    virtual ~ICharger() = default;
};

class ICurrencyConverter {
public:
    virtual ~ICurrencyConverter() = default;
};

}  // namespace Orvane::Platform::Store
