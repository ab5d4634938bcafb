/*
 * Turns gear material numbers into names, hashes those names and finds which characters are short
 * of a material. `MatTypeName` feeds `Init`, whose hash is what `GetCharactersThatNeedMaterial`
 * compares with the upgrade requirements, so materials have to be initialized before that query.
 * The list lookups walk `List` in order and pass over null entries.
 */
#include "game/mission/GameMaterial.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/CharData.h"

namespace {

struct Colour {
    std::string_view name;
    std::int32_t tierGroups;  // groups T1 ... Tk after A to F
};

// Colour order and group counts fix the numbering: 6 digits times 6, 8, 9, 10 and 11 groups make
// 36 + 48 + 54 + 60 + 66 = 264 materials. Changing a count here renames the types after it, and
// with that changes their hashes.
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
    // Each colour passed takes its block off `index`. Type 50 starts at index 49, has 13 left
    // after White's 36, and in Green gives group 13 / 6 = 2 and digit 13 % 6 + 1 = 2: "Green2C".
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

std::shared_ptr<GameMaterial> GameMatList::FindMatFromImageName(const std::string& name) const {
    for (const auto& material : List)
        if (material && material->Image && material->Image->name == name) return material;
    return nullptr;
}

std::vector<std::shared_ptr<CharData>> GameMaterial::GetCharactersThatNeedMaterial() const {
    std::vector<std::shared_ptr<CharData>> result;
    const PlayerManager* roster = PlayerManager::Instance.Get();
    if (!roster) return result;
    std::int32_t owned = 0;
    GearInventory::HasItem(*this, 0, owned);
    std::int64_t needed = 0;
    for (const auto& character : roster->AllChars()) {
        if (!character || !character->BaseData || character->ServerData.locked()) continue;
        const std::int32_t tier = character->ServerData.gear_tier();
        for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(CharBaseData::GearSlots); ++slot) {
            if (character->IsGearCrafted(slot)) continue;
            const auto& tiers = character->BaseData->Gear[static_cast<std::size_t>(slot)].UpgradeData.Tiers;
            if (tier < 0 || tier >= static_cast<std::int32_t>(tiers.size())) continue;
            const auto& reqs = tiers[static_cast<std::size_t>(tier)].MaterialsRequired;
            const auto req = std::find_if(reqs.begin(), reqs.end(), [&](const MaterialReq& r) {
                return r.Material && r.Material->GetHash() == hash;
            });
            // The first matching slot ends the search, so a character is listed and counted once.
            if (req == reqs.end()) continue;
            result.push_back(character);
            needed += req->Quantity;
            break;
        }
    }
    // With 8 owned, two characters needing 5 each are both returned (10 > 8); with 10 owned the
    // list is emptied.
    if (owned >= needed) result.clear();
    return result;
}
