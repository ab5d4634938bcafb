#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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
    // The same, by the trait's value.
    engine::SpritePtr GetSpriteFromEnum(CharTraits::TypeOne trait) const { return GetSpriteFromEnum(NameOf(1, trait)); }
    engine::SpritePtr GetSpriteFromEnum(CharTraits::TypeTwo trait) const { return GetSpriteFromEnum(NameOf(2, trait)); }
    engine::SpritePtr GetSpriteFromEnum(CharTraits::TypeThree trait) const { return GetSpriteFromEnum(NameOf(3, trait)); }
    // The mapped sprites of every value the flags hold, in ascending order; the zero value always
    // counts. Values without a sprite are left out.
    std::vector<engine::SpritePtr> GetSpritesFromFlaggedEnum(CharTraits::TypeOne flags) const;
    std::vector<engine::SpritePtr> GetSpritesFromFlaggedEnum(CharTraits::TypeTwo flags) const;
    std::vector<engine::SpritePtr> GetSpritesFromFlaggedEnum(CharTraits::TypeThree flags) const;

private:
    template <class Trait>
    static std::string NameOf(int kind, Trait trait) {
        return CharTraits::FlagsText(kind, static_cast<std::int32_t>(trait));
    }
    // Flag i of a kind is bit i of `flags`, named names[i].
    template <std::size_t N>
    std::vector<engine::SpritePtr> FlaggedSprites(std::int32_t flags,
                                                  const std::array<std::string_view, N>& names) const;
};
