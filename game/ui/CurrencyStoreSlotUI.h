#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/ui/SlotUI.h"

namespace engine {
class Image;
}

// The store's view of an energy, gold or gem pack: its value label, quantity and pack picture.
class CurrencyStoreSlotUI : public engine::Cloneable<CurrencyStoreSlotUI, SlotUI> {
public:
    // Designer references and pictures; each reference may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> ValueText;
    engine::ObjRef<Orvane::Localization::LocalizedText> QuantityText;
    engine::ObjRef<engine::Image> PackImage;
    // By the slot's index within its section.
    std::vector<engine::SpritePtr> GemSprites;
    std::vector<engine::SpritePtr> GoldSprites;
    std::vector<engine::SpritePtr> EnergySprites;

    void Initialize(const StoreMenu::StoreSlotData& slotData) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
