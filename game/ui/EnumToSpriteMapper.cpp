#include "game/ui/EnumToSpriteMapper.h"

#include <cstdint>

#include "engine/log/Log.h"

namespace {

// The enumerator name of one trait value.
template <class Trait>
std::string NameOf(int kind, Trait trait) {
    return CharTraits::FlagsText(kind, static_cast<std::int32_t>(trait));
}

}  // namespace

void EnumToSpriteMapper::Initialize() {
    Mapping.clear();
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
