#pragma once

#include <memory>
#include <optional>

#include "game/ui/MenuBase.h"
#include "protobuf/wallet.pb.h"

class CharData;
class GameMaterial;

// The finder: where the player can get a material, a character's shards, a currency or player
// experience. Each set-up replaces what the screen looks for.
class FinderMenu : public engine::Cloneable<FinderMenu, MenuBase> {
public:
    void Initialize(std::shared_ptr<const GameMaterial> material) {
        Clear();
        Material = std::move(material);
    }
    void Initialize(std::shared_ptr<CharData> character) {
        Clear();
        Character = std::move(character);
    }
    void Initialize(protos::ProtoCurrencyType currency) {
        Clear();
        Currency = currency;
    }
    void InitializePlayerXP() {
        Clear();
        bPlayerXP = true;
    }

    // What the screen looks for: at most one is set.
    std::shared_ptr<const GameMaterial> Material;
    std::shared_ptr<CharData> Character;
    std::optional<protos::ProtoCurrencyType> Currency;
    bool bPlayerXP = false;

private:
    void Clear() {
        Material.reset();
        Character.reset();
        Currency.reset();
        bPlayerXP = false;
    }
};
