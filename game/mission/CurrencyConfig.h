#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "protobuf/inventory.pb.h"
#include "protobuf/wallet.pb.h"

// One currency of the game (designer asset).
struct Currency {
    virtual ~Currency() = default;

    protos::ProtoCurrencyType Identifier = protos::UNSPECIFIED_CURRENCY;  // unique
    int32_t Id = 0;                // export form
    int32_t InitialAmount = 0;     // given to each player on account creation
    int32_t DailyResetAmount = 0;
    bool IsAuditable = false;      // every grant and spend is registered
};

// A vault-key currency: fragments are earned, and every `AmountNeededForUnlock` make one key.
struct GachaCurrency : Currency {
    int32_t AmountNeededForUnlock = 0;
};

// The designer's currency configuration.
class CurrencyConfig {
public:
    // The first entry of that currency, or null.
    const Currency* FindCurrency(protos::ProtoCurrencyType type) const {
        for (const auto& currency : Currencies) {
            if (currency && currency->Identifier == type) return currency.get();
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<Currency>> Currencies;
};

// A consumable item kind (designer asset).
struct Consumable {
    protos::ProtoConsumableType Identifier = protos::UNSPECIFIED_CONSUMABLE;
    int32_t Id = 0;
    bool IsAuditable = false;
};

// The consumables; carried for the content export, not read by the game.
struct ConsumableConfig {
    std::vector<Consumable> Consumables;
};
