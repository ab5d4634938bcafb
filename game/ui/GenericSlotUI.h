#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "game/ui/SlotUI.h"

namespace engine {
class Image;
}

// The common part of the gear and shard views: the buy button and the background colours follow
// whether the slot has purchases left.
class GenericSlotUI : public engine::Cloneable<GenericSlotUI, SlotUI> {
public:
    struct BackgroundImageColors {
        engine::Color OuterColor;
        engine::Color InnerColor;
    };

    // Designer references and colours; each reference may be absent.
    engine::ObjRef<engine::Object> BuyButtonObject;
    engine::ObjRef<engine::Image> OuterBackground;
    engine::ObjRef<engine::Image> InnerBackground;
    BackgroundImageColors EnabledColors{{89 / 255.0f, 180 / 255.0f, 1.0f, 1.0f}, {30 / 255.0f, 143 / 255.0f, 235 / 255.0f, 1.0f}};
    BackgroundImageColors DisabledColors{{182 / 255.0f, 197 / 255.0f, 209 / 255.0f, 1.0f},
                                         {144 / 255.0f, 162 / 255.0f, 176 / 255.0f, 1.0f}};

    void Initialize(const StoreMenu::StoreSlotData& slotData) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
