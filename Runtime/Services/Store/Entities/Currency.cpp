/*
 * Implements boxed equality, hashing and text output for a currency amount, with the hash built
 * from the same two fields that equality compares.
 */
#include "Runtime/Services/Store/Entities/Currency.h"

#include "Runtime/Core/Utilities/HashCode.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Store::Entities {

// `any_cast` matches exact types without converting, so every holding form needs its own test.
// Null pointers end as false in the pointer overload.
bool Currency::Equals(const std::any& other) const {
    if (const auto* value = std::any_cast<Currency>(&other)) return *this == *value;
    if (const auto* ptr = std::any_cast<const Currency*>(&other)) return Equals(*ptr);
    if (const auto* ptr = std::any_cast<Currency*>(&other)) return Equals(*ptr);
    if (const auto* shared = std::any_cast<std::shared_ptr<const Currency>>(&other)) return Equals(shared->get());
    if (const auto* shared = std::any_cast<std::shared_ptr<Currency>>(&other)) return Equals(shared->get());
    return false;
}

std::int32_t Currency::GetHashCode() const {
    const std::int32_t h = TextHashCode(Type);
    return CombineHashCodes(h, Int64HashCode(Amount));
}

std::string Currency::ToString() const { return engine::Format("Currency {{ Type: {0}, Amount: {1} }}", Type, Amount); }

}  // namespace Orvane::Platform::Store::Entities
