#pragma once

#include <map>

#include "engine/render/Sprite.h"
#include "protobuf/wallet.pb.h"

// The menu sprites of the currencies.
class CurrencyToSpriteMapper {
public:
    // The key sprite of a vault-key currency, or none.
    engine::SpritePtr GetKeySpriteFromCurrency(protos::ProtoCurrencyType type) const {
        const auto it = KeySprites.find(type);
        return it == KeySprites.end() ? nullptr : it->second;
    }

    // The menu sprite of a currency, or none.
    engine::SpritePtr GetSpriteFromCurrency(protos::ProtoCurrencyType type) const {
        const auto it = Sprites.find(type);
        return it == Sprites.end() ? nullptr : it->second;
    }

    std::map<protos::ProtoCurrencyType, engine::SpritePtr> KeySprites;
    std::map<protos::ProtoCurrencyType, engine::SpritePtr> Sprites;
};
