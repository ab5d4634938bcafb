/*
 * Compares, hashes and prints a conversion pair by the values of its two currencies, with every
 * path accepting a null on either side.
 */
#include "Runtime/Services/Wallet/ConversionPair.h"

#include "Runtime/Core/Utilities/HashCode.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Shared::Economy {

namespace {

bool SameCurrency(const std::shared_ptr<Wallet::IReadOnlyCurrency>& a, const std::shared_ptr<Wallet::IReadOnlyCurrency>& b) {
    // With a null on either side this compares the pointers, so it holds only when both are null.
    if (a == nullptr || b == nullptr) return a == b;
    // The raw pointer picks the `Currency*` overload, which compares amount and type, so two
    // separate objects can match.
    return a->Equals(b.get());
}

std::int32_t HashOf(const std::shared_ptr<Wallet::IReadOnlyCurrency>& c) { return c ? c->GetHashCode() : 0; }

}  // namespace

bool ConversionPair::Equals(const std::any& other) const {
    const auto* pair = std::any_cast<ConversionPair>(&other);
    return pair != nullptr && Equals(*pair);
}

bool ConversionPair::Equals(const ConversionPair& other) const {
    return SameCurrency(Source, other.Source) && SameCurrency(Target, other.Target);
}

std::int32_t ConversionPair::GetHashCode() const { return CombineHashCodes(HashOf(Source), HashOf(Target)); }

std::string ConversionPair::ToString() const {
    const auto amount = [](const std::shared_ptr<Wallet::IReadOnlyCurrency>& c) {
        return c ? engine::Format("{0}", c->Amount) : std::string();
    };
    const auto type = [](const std::shared_ptr<Wallet::IReadOnlyCurrency>& c) { return c ? c->Type : std::string(); };
    // Without a source, a target of 5 gems prints as "() -> 5(gems)".
    return engine::Format("{0}({1}) -> {2}({3})", amount(Source), type(Source), amount(Target), type(Target));
}

}  // namespace Orvane::Platform::Shared::Economy
