/*
 * Fills the export-only fields of store slots and sections, turning object references into id
 * strings and enums into plain integers. A section copies the ids its slots hold at that moment,
 * so prepare slots before the sections that list them.
 */
#include "game/mission/StoreConfig.h"

#include <algorithm>
#include <cctype>

namespace {

// Both ends are trimmed and inner blanks stay: " Gold Pack " gives "gold pack". In an all-blank
// text first passes last, so the result is empty.
std::string TrimmedLower(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    std::string out = first < last ? std::string(first, last) : std::string();
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

template <class Asset>
std::string IdOf(const std::shared_ptr<Asset>& asset) {
    return asset ? asset->Id : std::string();
}

}  // namespace

void StoreSlot::PrepareExport(const std::string& assetName) {
    Id = assetName;
    SlotTypeServer = SlotType;
    CostTypeServer = CostType;
    Sku = TrimmedLower(Sku);
    CostId = IdOf(Cost);
    FallbackCostId = IdOf(FallbackCost);
    GachaRewardDataId = IdOf(GachaRewardData);
}

void StoreSection::PrepareExport(const std::string& assetName) {
    Id = assetName;
    SlotIds.clear();
    for (const auto& slot : Slots) {
        if (slot) SlotIds.push_back(slot->Id);
    }
}
