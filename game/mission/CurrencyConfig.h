#pragma once

#include <cstdint>
#include <vector>

#include "protobuf/wallet.pb.h"

// A vault-key currency: fragments are earned, and every `AmountNeededForUnlock` make one key.
struct GachaCurrency {
    protos::ProtoCurrencyType CurrencyType = protos::UNSPECIFIED_CURRENCY;
    std::int32_t AmountNeededForUnlock = 0;
};

// The designer's currency configuration.
class CurrencyConfig {
public:
    // The entry of that currency, or null.
    const GachaCurrency* FindCurrency(protos::ProtoCurrencyType type) const {
        for (const auto& currency : GachaCurrencies) {
            if (currency.CurrencyType == type) return &currency;
        }
        return nullptr;
    }

    std::vector<GachaCurrency> GachaCurrencies;
};
