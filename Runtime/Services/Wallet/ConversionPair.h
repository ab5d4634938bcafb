#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/Services/Wallet/Entities/Currency.h"

namespace Orvane::Platform::Shared::Economy {

// Convert `Source.Amount` of `Source.Type` into `Target.Amount` of `Target.Type`.
struct ConversionPair {
    std::shared_ptr<Wallet::IReadOnlyCurrency> Source;
    std::shared_ptr<Wallet::IReadOnlyCurrency> Target;

    // False unless the object is a pair; two missing currencies count as equal.
    bool Equals(const std::any& other) const;
    bool Equals(const ConversionPair& other) const;
    std::int32_t GetHashCode() const;
    // "100(coins) -> 5(gems)"; a missing currency prints as empty parts.
    std::string ToString() const;

    friend bool operator==(const ConversionPair& a, const ConversionPair& b) { return a.Equals(b); }
};

}  // namespace Orvane::Platform::Shared::Economy
