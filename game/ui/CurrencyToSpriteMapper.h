#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "protobuf/wallet.pb.h"

// The sprites of the currencies: designer lists where the first entry of a currency wins.
class CurrencyToSpriteMapper {
public:
    struct Entry {
        protos::ProtoCurrencyType CurrencyType{};
        engine::SpritePtr SpriteToUse;
    };

    std::vector<Entry> Mappings;
    // The key pictures of the vault-key currencies.
    std::vector<Entry> KeyMappings;

    // The sprite of a currency; none, with a warning, when it has no entry.
    engine::SpritePtr GetSpriteFromCurrency(protos::ProtoCurrencyType currency) const;
    // The key sprite of a vault-key currency; none, with a warning, when it has no entry.
    engine::SpritePtr GetKeySpriteFromCurrency(protos::ProtoCurrencyType currency) const;
};
