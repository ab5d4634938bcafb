/*
 * Fills a currency pack's slot with its value label, shortened quantity and picture. The base
 * Initialize runs first, as everything after it reads the StoreSlotData member, not the argument.
 * The picture depends on the reward's currency and the slot's index.
 */
#include "game/ui/CurrencyStoreSlotUI.h"

#include <cstddef>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/mission/StaticUtils.h"
#include "protobuf/store.pb.h"
#include "protobuf/wallet.pb.h"

void CurrencyStoreSlotUI::Initialize(const StoreMenu::StoreSlotData& slotData) {
    SlotUI::Initialize(slotData);
    if (!StoreSlotData.SlotData) return;
    const auto& slot = *StoreSlotData.SlotData;
    if (ValueText) {
        ValueText->SetKey(slot.value_multiplier_text());
        // The label's parent is switched, not just the label, so whatever surrounds the text
        // disappears with it when the text is blank.
        if (engine::Transform* parent = ValueText->transform()->parent())
            parent->gameObject()->SetActive(!IsBlank(slot.value_multiplier_text()));
    }
    if (QuantityText) QuantityText->SetKey(StaticUtils::AbbreviateNumber(slot.reward().quantity()));

    const std::vector<engine::SpritePtr>* pictures = nullptr;
    const char* kind = "";
    switch (slot.reward().reward_sub_type()) {
        case protos::GEM_CURRENCY: pictures = &GemSprites; kind = "Gem"; break;
        case protos::GOLD_CURRENCY: pictures = &GoldSprites; kind = "Gold"; break;
        case protos::ENERGY_CURRENCY: pictures = &EnergySprites; kind = "Energy"; break;
        // For other currencies pictures stays null, and the image keeps its present sprite without
        // an error being logged.
        default: break;
    }
    if (!PackImage) return;
    if (pictures) {
        const auto index = static_cast<std::size_t>(StoreSlotData.SlotIndex);
        // The sign is tested on the original index, since -1 cast to size_t becomes a huge number.
        // With three sprites, 0 to 2 pick one, while 3 logs the error and changes nothing.
        if (StoreSlotData.SlotIndex >= 0 && index < pictures->size())
            PackImage->sprite = (*pictures)[index];
        else
            engine::Log::Error("There are not enough sprites set for {0}", kind);
    }
    PackImage->SetNativeSize();
}

void CurrencyStoreSlotUI::RemapReferences(const engine::CloneMap& map) {
    SlotUI::RemapReferences(map);
    map.Remap(ValueText);
    map.Remap(QuantityText);
    map.Remap(PackImage);
}
