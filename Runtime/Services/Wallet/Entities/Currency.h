#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Orvane::Platform::Wallet::Entities {

// An amount of one game currency in the wallet. The same rules as the store's currency, but a
// different kind: a store currency never equals a wallet currency.
class Currency {
public:
    Currency() = default;
    Currency(std::int64_t amount, std::string type) : Amount(amount), Type(std::move(type)) {}

    std::int64_t Amount = 0;
    std::string Type;

    bool Equals(const std::any& other) const;
    bool Equals(const Currency* other) const { return other != nullptr && *this == *other; }
    std::int32_t GetHashCode() const;
    // "Currency { Type: gems, Amount: 50 }".
    std::string ToString() const;

    friend bool operator==(const Currency& a, const Currency& b) { return a.Amount == b.Amount && a.Type == b.Type; }
};

}  // namespace Orvane::Platform::Wallet::Entities

namespace Orvane::Platform::Wallet {

using IReadOnlyCurrency = const Entities::Currency;

// A wallet transaction: where it happened and the amounts per currency type.
class TransactionParams {
public:
    TransactionParams(std::string transactionLocation, std::map<std::string, std::int64_t> currencies)
        : transactionLocation(std::move(transactionLocation)), currencies(std::move(currencies)) {}

    const std::string& TransactionLocation() const { return transactionLocation; }
    const std::map<std::string, std::int64_t>& Currencies() const { return currencies; }

private:
    std::string transactionLocation;
    std::map<std::string, std::int64_t> currencies;
};

}  // namespace Orvane::Platform::Wallet
