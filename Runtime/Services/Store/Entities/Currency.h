#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Orvane::Platform::Store::Entities {

// An amount of one game currency as the store hands it out. The game sees store entities
// through const views (`IReadOnly…`); the store fills the fields after construction.
class Currency {
public:
    Currency() = default;
    Currency(std::int64_t amount, std::string type) : Amount(amount), Type(std::move(type)) {}

    std::int64_t Amount = 0;
    std::string Type;

    // The object form: false for an empty value or anything but a store currency (held by value
    // or by pointer); otherwise equal amount and ordinal type.
    bool Equals(const std::any& other) const;
    bool Equals(const Currency* other) const { return other != nullptr && *this == *other; }
    std::int32_t GetHashCode() const;
    // "Currency { Type: gems, Amount: 50 }".
    std::string ToString() const;

    friend bool operator==(const Currency& a, const Currency& b) { return a.Amount == b.Amount && a.Type == b.Type; }
};

using IReadOnlyCurrency = const Currency;

}  // namespace Orvane::Platform::Store::Entities
