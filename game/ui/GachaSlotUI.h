#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/ui/SlotUI.h"
#include "protobuf/wallet.pb.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The store's view of one vault: its look by the key currency it costs, how many pulls the
// player can pay for with keys or with the fallback currency, and "Find", "Open" or "Get".
// Tapping it opens the vault screen.
class GachaSlotUI : public engine::Cloneable<GachaSlotUI, SlotUI> {
public:
    // The look and texts of one kind of vault (designer data).
    struct GachaInfo {
        protos::ProtoCurrencyType GachaType = protos::UNSPECIFIED_CURRENCY;
        std::string VaultName;
        std::string Description;
        std::string OutOfKeysTitle;
        engine::SpritePtr Sprite;
        int32_t Color = 0;  // index of the offer palette
    };

    GachaInfo BasicInfo;
    GachaInfo PremiumVaultInfo;
    GachaInfo GoldVaultInfo;
    GachaInfo XPVaultInfo;

    // Designer references; each may be absent.
    engine::ObjRef<engine::Image> Border;
    engine::ObjRef<engine::Image> OuterCornerLeft;
    engine::ObjRef<engine::Image> OuterCornerRight;
    engine::ObjRef<engine::Image> InnerCornerLeft;
    engine::ObjRef<engine::Image> InnerCornerRight;
    engine::ObjRef<engine::Image> InfoBackground;
    engine::ObjRef<engine::Image> InfoShadow;
    engine::ObjRef<engine::Image> Background;
    engine::ObjRef<engine::Image> KeyImage;
    engine::ObjRef<engine::Image> FragmentImage;
    engine::ObjRef<engine::Text> ExpiryText;
    engine::ObjRef<engine::Text> TitleLabel;
    engine::ObjRef<Orvane::Localization::LocalizedText> TitleText;
    engine::ObjRef<Orvane::Localization::LocalizedText> DescriptionText;
    engine::ObjRef<Orvane::Localization::LocalizedText> AvailableText;
    engine::ObjRef<engine::Text> RedBadgeNumber;

    // The vault chosen by the cost currency, and what the player can pay with.
    GachaInfo Info;
    int32_t AmountAbleToBuy = 0;
    bool IsGachaCurrency = false;
    protos::ProtoCurrencyType CurrencyType = protos::UNSPECIFIED_CURRENCY;
    int64_t GemCost = 0;
    int32_t redBadgeAmount = 0;

    void Initialize(const StoreMenu::StoreSlotData& slotData) override;
    void OnPurchaseClicked() override;

    // The key currency the vault costs.
    protos::ProtoCurrencyType GetVaultType() const;
    // Counts whole keys and fragments, or the pulls the fallback currency pays for.
    void UpdateAmountAbleToBuy();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ApplyLook();
};
