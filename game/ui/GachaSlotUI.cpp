/*
 * Draws one vault slot of the store and answers taps on it. Initialize lets the base class store
 * the slot data, then ApplyLook picks the GachaInfo for the cost currency and paints the widgets
 * from it. UpdateAmountAbleToBuy compares the wallet with the price and fills the counters, which
 * Initialize then turns into the button label and the red badge. OnPurchaseClicked relies on those
 * same counters and on Info, so Initialize has to run before a tap can do anything useful.
 */
#include "game/ui/GachaSlotUI.h"

#include <cstddef>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/OfferConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "game/ui/MenuManager.h"
#include "protocol/MessageFamily.h"
#include "protobuf/store.pb.h"

namespace {

void Tint(const engine::ObjRef<engine::Image>& image, const engine::Color& color) {
    if (image) image->color = color;
}

}  // namespace

// The cost's reward sub type holds the currency number and is cast without a range check, so
// callers must cope with values they don't know, as the default case in ApplyLook does.
protos::ProtoCurrencyType GachaSlotUI::GetVaultType() const {
    if (!StoreSlotData.SlotData) return protos::UNSPECIFIED_CURRENCY;
    return static_cast<protos::ProtoCurrencyType>(StoreSlotData.SlotData->cost().reward_sub_type());
}

void GachaSlotUI::Initialize(const StoreMenu::StoreSlotData& slotData) {
    SlotUI::Initialize(slotData);
    if (!StoreSlotData.SlotData) return;
    ApplyLook();
    UpdateAmountAbleToBuy();
    // The label needs the counts from the call above. No affordable pull gives "Find", whole keys
    // give "Open", and "Get" is left for pulls paid with the fallback currency, where the badge
    // amount is 0.
    if (PriceText) PriceText->SetKey(AmountAbleToBuy < 1 ? "Find" : redBadgeAmount > 0 ? "Open" : "Get");
    if (RedBadge) RedBadge->SetActive(redBadgeAmount > 0);
    if (RedBadgeNumber) RedBadgeNumber->SetText(std::to_string(redBadgeAmount));
}

void GachaSlotUI::ApplyLook() {
    const protos::ProtoCurrencyType vault = GetVaultType();
    switch (vault) {
        case protos::BASIC_GACHA_CURRENCY: Info = BasicInfo; break;
        case protos::PREMIUM_GACHA_CURRENCY: Info = PremiumVaultInfo; break;
        case protos::GOLD_GACHA_CURRENCY: Info = GoldVaultInfo; break;
        case protos::XP_GACHA_CURRENCY: Info = XPVaultInfo; break;
        // Info keeps its previous content here, and the code below still paints from it.
        default: engine::Log::Error("No vault info exists for {0}", protos::EnumConstantName(vault)); break;
    }
    // Color comes from designer data, so it is checked against the palette first. An index outside
    // it leaves the widgets with the colors they already have.
    if (App::OfferConfig && Info.Color >= 0 && static_cast<std::size_t>(Info.Color) < App::OfferConfig->Colors.size()) {
        const StoreOfferColors& colors = App::OfferConfig->Colors[static_cast<std::size_t>(Info.Color)];
        Tint(Border, colors.BorderColor);
        Tint(OuterCornerLeft, colors.BorderCornerColor);
        Tint(OuterCornerRight, colors.BorderCornerColor);
        Tint(InnerCornerLeft, colors.InnerCornerColor);
        Tint(InnerCornerRight, colors.InnerCornerColor);
        Tint(InfoBackground, colors.InfoBackgroundColor);
        Tint(InfoShadow, colors.InfoShadowColor);
        Tint(Background, colors.BackgroundColor);
        if (ExpiryText) ExpiryText->color = colors.InfoTextColor;
        if (TitleLabel) {
            TitleLabel->color = colors.TitleTextColor;
            TitleLabel->fontMaterial = colors.TitleMaterial;
        }
    }
    if (App::CurrencyToMenuSpriteMap) {
        // The key picture and the fragment picture come from two different lookups on the same
        // currency.
        if (KeyImage) KeyImage->sprite = App::CurrencyToMenuSpriteMap->GetKeySpriteFromCurrency(vault);
        if (FragmentImage) FragmentImage->sprite = App::CurrencyToMenuSpriteMap->GetSpriteFromCurrency(vault);
    }
    if (Background) Background->sprite = Info.Sprite;
    if (TitleText) TitleText->SetKey(Info.VaultName);
    if (DescriptionText) DescriptionText->SetKey(Info.Description);
}

void GachaSlotUI::UpdateAmountAbleToBuy() {
    if (!StoreSlotData.SlotData) return;
    const auto& slot = *StoreSlotData.SlotData;
    CurrencyType = GetVaultType();
    // The fragments are read before CurrencyType can change to the fallback currency further down,
    // and both labels below use this local.
    const int64_t fragments = Wallet::Currency(CurrencyType);
    const Currency* config = App::CurrencyConfig ? App::CurrencyConfig->FindCurrency(CurrencyType) : nullptr;
    // A dynamic_cast of null gives null, so the one check below covers a missing config, an
    // unknown currency and a currency that is not a gacha currency.
    const auto* key = dynamic_cast<const GachaCurrency*>(config);
    if (!key) {
        engine::Log::Error("The Gacha currency provided isnt setup. Currency - {0}", protos::EnumConstantName(CurrencyType));
        return;
    }
    const int64_t perKey = key->AmountNeededForUnlock;
    // Too few fragments for one key, so the fallback price decides. With 7 fragments of 10, a
    // fallback cost of 50 and 120 of that currency held, 120 / 50 gives 2 pulls, no badge, and the
    // label still reads "7/10". From here on CurrencyType names the fallback currency. A cost of 0
    // counts as no pulls, which also avoids dividing by zero.
    if (fragments < perKey && slot.has_fallback_cost()) {
        CurrencyType = static_cast<protos::ProtoCurrencyType>(slot.fallback_cost().reward_sub_type());
        GemCost = slot.fallback_cost().quantity();
        AmountAbleToBuy = GemCost == 0 ? 0 : static_cast<int32_t>(Wallet::Currency(CurrencyType) / GemCost);
        redBadgeAmount = 0;
        IsGachaCurrency = false;
        if (AvailableText) AvailableText->SetKey(engine::Format("{0}/{1}", fragments, perKey));
        return;
    }
    // Whole keys set both the pulls and the badge, and the remainder goes into the label: 25
    // fragments at 10 per key give 2 keys and "5/10". If perKey is 0, both divisions are skipped
    // and the label shows the plain fragment count. A slot without a fallback cost also lands here
    // when fragments are short, and gets 0.
    AmountAbleToBuy = redBadgeAmount = perKey == 0 ? 0 : static_cast<int32_t>(fragments / perKey);
    IsGachaCurrency = true;
    if (AvailableText)
        AvailableText->SetKey(engine::Format("{0}/{1}", perKey == 0 ? fragments : fragments % perKey, perKey));
}

void GachaSlotUI::OnPurchaseClicked() {
    // Covers pulls paid with keys as well as with the fallback currency; the menu receives this
    // slot itself.
    if (AmountAbleToBuy > 0) {
        if (MenuManager::Instance) MenuManager::Instance->OpenGachaMenu(this);
        return;
    }
    if (!ModalManager::Instance || !StoreSlotData.SlotData) return;
    // Read from the slot's cost again, because CurrencyType may hold the fallback currency by now
    // and the finder needs the key currency.
    const protos::ProtoCurrencyType vault = GetVaultType();
    ModalManager::Instance->SpawnGenericConfirmModal(
        Info.OutOfKeysTitle,
        engine::Format("You need a {0} key to open this vault. You currently have {1}/{2} {3}", Info.VaultName,
                       Wallet::Currency(vault), StoreSlotData.SlotData->cost().quantity(),
                       Consts::GetInlineFragmentIcon(vault)),
        "Find", "Back",
        [vault] {
            // The lambda holds a copy of the currency and not the slot, so it can still run after
            // the slot is gone.
            if (MenuManager::Instance) MenuManager::Instance->OpenFinderMenu(vault);
        },
        nullptr, false);
}

// Covers the ObjRef fields this class declares, after the base class has handled its own. A new
// reference field needs its own line here.
void GachaSlotUI::RemapReferences(const engine::CloneMap& map) {
    SlotUI::RemapReferences(map);
    map.Remap(Border);
    map.Remap(OuterCornerLeft);
    map.Remap(OuterCornerRight);
    map.Remap(InnerCornerLeft);
    map.Remap(InnerCornerRight);
    map.Remap(InfoBackground);
    map.Remap(InfoShadow);
    map.Remap(Background);
    map.Remap(KeyImage);
    map.Remap(FragmentImage);
    map.Remap(ExpiryText);
    map.Remap(TitleLabel);
    map.Remap(TitleText);
    map.Remap(DescriptionText);
    map.Remap(AvailableText);
    map.Remap(RedBadgeNumber);
}
