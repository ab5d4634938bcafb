#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/combat/CharTraits.h"

// The trait icons of the characters: one designer list per trait kind, looked up by the trait's
// enumerator name once `Initialize` has built the map.
class EnumToSpriteMapper {
public:
    template <class Kind>
    struct Entry {
        Kind Trait{};
        engine::SpritePtr Sprite;
    };

    std::vector<Entry<CharTraits::TypeOne>> TraitOnes;
    std::vector<Entry<CharTraits::TypeTwo>> TraitTwos;
    std::vector<Entry<CharTraits::TypeThree>> TraitThrees;
    // The trait's enumerator name to its sprite.
    std::map<std::string, engine::SpritePtr> Mapping;

    // Rebuilds `Mapping` from the three lists, in their order.
    void Initialize();
    // The sprite mapped to that trait name; none (with a warning unless the name is "None")
    // when there is no such mapping.
    engine::SpritePtr GetSpriteFromEnum(const std::string& name) const;
};
