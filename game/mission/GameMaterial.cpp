#include "game/mission/GameMaterial.h"

#include <array>
#include <string_view>

namespace {

struct Colour {
    std::string_view name;
    std::int32_t tierGroups;  // groups T1 ... Tk after A to F
};

constexpr std::array<Colour, 5> kColours{{{"White", 0}, {"Green", 2}, {"Blue", 3}, {"Purple", 4}, {"Orange", 5}}};
constexpr std::array<std::string_view, 6> kLetterGroups{"A", "B", "C", "D", "E", "F"};
constexpr std::int32_t kDigits = 6;

}  // namespace

std::string GameMaterial::MatTypeName(MatType type) {
    const auto value = static_cast<std::int32_t>(type);
    if (type == MatType::None) return "None";
    if (type == MatType::Count) return "Count";
    std::int32_t index = value - 1;
    if (index < 0) return std::to_string(value);
    for (const Colour& colour : kColours) {
        const std::int32_t groups = static_cast<std::int32_t>(kLetterGroups.size()) + colour.tierGroups;
        if (index < groups * kDigits) {
            const std::int32_t group = index / kDigits;
            const std::int32_t digit = index % kDigits + 1;
            std::string name(colour.name);
            name += std::to_string(digit);
            if (group < static_cast<std::int32_t>(kLetterGroups.size()))
                name += kLetterGroups[static_cast<std::size_t>(group)];
            else
                name += "T" + std::to_string(group - static_cast<std::int32_t>(kLetterGroups.size()) + 1);
            return name;
        }
        index -= groups * kDigits;
    }
    return std::to_string(value);
}

void GameMaterial::Init() { hash = Hash32::Compute("Material" + MatTypeName(Type)); }

void GameMatList::Init() {
    for (const auto& material : List)
        if (material) material->Init();
}

std::shared_ptr<GameMaterial> GameMatList::FindMatFromType(GameMaterial::MatType type) const {
    for (const auto& material : List)
        if (material && material->Type == type) return material;
    return nullptr;
}
