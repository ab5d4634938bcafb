/*
 * Merges three designer lists of trait icons into one map keyed by name and answers lookups from
 * it, for a single name or for a set of flags. The lookups read the map alone, so `Initialize`
 * must run before them and again after a list changes.
 */
#include "game/ui/EnumToSpriteMapper.h"

#include <cstdint>

#include "engine/log/Log.h"

void EnumToSpriteMapper::Initialize() {
    Mapping.clear();
    // The three kinds share one key space: when a name occurs twice, the sprite written last
    // stays.
    for (const auto& entry : TraitOnes) Mapping[NameOf(1, entry.Trait)] = entry.Sprite;
    for (const auto& entry : TraitTwos) Mapping[NameOf(2, entry.Trait)] = entry.Sprite;
    for (const auto& entry : TraitThrees) Mapping[NameOf(3, entry.Trait)] = entry.Sprite;
}

engine::SpritePtr EnumToSpriteMapper::GetSpriteFromEnum(const std::string& name) const {
    const auto it = Mapping.find(name);
    if (it != Mapping.end()) return it->second;
    if (name != "None") engine::Log::Warning("Couldn't find sprite mapped to trait {0}", name);
    return nullptr;
}

template <std::size_t N>
std::vector<engine::SpritePtr> EnumToSpriteMapper::FlaggedSprites(std::int32_t flags,
                                                                  const std::array<std::string_view, N>& names) const {
    std::vector<engine::SpritePtr> sprites;
    const auto add = [&](std::string_view name) {
        if (const auto it = Mapping.find(std::string(name)); it != Mapping.end()) sprites.push_back(it->second);
    };
    // Flags of 5 (bits 0 and 2) look up "None", names[0] and names[2], in that order. A name
    // missing from the map is passed over without a warning.
    add("None");
    for (std::size_t i = 0; i < N; ++i)
        if (flags & (std::int32_t{1} << i)) add(names[i]);
    return sprites;
}

std::vector<engine::SpritePtr> EnumToSpriteMapper::GetSpritesFromFlaggedEnum(CharTraits::TypeOne flags) const {
    return FlaggedSprites(static_cast<std::int32_t>(flags), CharTraits::TypeOneNames);
}

std::vector<engine::SpritePtr> EnumToSpriteMapper::GetSpritesFromFlaggedEnum(CharTraits::TypeTwo flags) const {
    return FlaggedSprites(static_cast<std::int32_t>(flags), CharTraits::TypeTwoNames);
}

std::vector<engine::SpritePtr> EnumToSpriteMapper::GetSpritesFromFlaggedEnum(CharTraits::TypeThree flags) const {
    return FlaggedSprites(static_cast<std::int32_t>(flags), CharTraits::TypeThreeNames);
}
