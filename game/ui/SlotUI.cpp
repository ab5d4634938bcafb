/*
 * Fills a store slot's price and buy button according to its cost type, and turns a tap into a
 * purchase. Initialize stores the slot data that the later steps read, so a tap before it does
 * nothing. A tap either opens the item popup or goes straight to ConfirmPurchaseCallback, which
 * hands the slot to the store menu.
 */
#include "game/ui/SlotUI.h"

#include <algorithm>
#include <cstdint>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/meta/IAPManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "protobuf/store.pb.h"
#include "protobuf/wallet.pb.h"

namespace {

void SetPrice(SlotUI& slot, const std::string& text) {
    if (slot.PriceText) slot.PriceText->SetKey(text);
}
void SetInteractable(SlotUI& slot, bool interactable) {
    if (slot.BuyButton) slot.BuyButton->Interactable = interactable;
}

}  // namespace

void SlotUI::Awake() {
    if (BuyButton)
        BuyButton->OnTouchUpSubscribe([self = engine::ObjRef<SlotUI>(this)] {
            if (self) self->OnPurchaseClicked();
        });
}

// A limit below 1 means unlimited. With a limit of 3, a count of 2 still allows a purchase and a
// count of 3 does not. Without slot data the answer is no.
bool SlotUI::HasPurchasesLeft() const {
    if (!StoreSlotData.SlotData) return false;
    const auto& slot = *StoreSlotData.SlotData;
    return slot.max_purchases_allowed() < 1 || slot.purchase_count() < slot.max_purchases_allowed();
}

void SlotUI::Initialize(const StoreMenu::StoreSlotData& slotData) {
    // OnRefresh passes this very member, so the assignment must tolerate assigning to itself.
    StoreSlotData = slotData;
    if (!StoreSlotData.SlotData) return;
    const auto& slot = *StoreSlotData.SlotData;
    switch (slot.cost_type()) {
        case protos::IAP: {
            if (IsBlank(slot.sku())) {
                engine::Log::Error("Store slot data has no sku");
                return;
            }
            SetInteractable(*this, HasPurchasesLeft());
            // The price of such a slot comes from the product table by sku; when the product is
            // missing, the price text is left as it was.
            const auto product = IAPManager::Products.find(slot.sku());
            if (product == IAPManager::Products.end()) {
                engine::Log::Error("IAP doesnt exist in dictionary. SKU: {0}", slot.sku());
                return;
            }
            SetPrice(*this, product->second.Price());
            return;
        }
        case protos::RewardData:
            if (slot.has_cost()) {
                const auto currency = static_cast<protos::ProtoCurrencyType>(slot.cost().reward_sub_type());
                const bool unlimited = slot.max_purchases_allowed() < 1;
                // An unlimited slot skips the balance test; a limited one needs both purchases
                // left and enough currency. The cost is clamped before it is narrowed, so
                // 3000000000 is tested as 2147483647 instead of wrapping to a negative number.
                SetInteractable(*this, unlimited || (HasPurchasesLeft() &&
                                                     Wallet::CanSpend(currency, static_cast<int32_t>(std::clamp<int64_t>(
                                                                                    slot.cost().quantity(), INT32_MIN, INT32_MAX)))));
                SetPrice(*this, engine::Format("{0}{1}", Consts::GetInlineIcon(currency), slot.cost().quantity()));
            } else {
                SetInteractable(*this, HasPurchasesLeft());
                if (RedBadge) RedBadge->SetActive(HasPurchasesLeft());
                SetPrice(*this, "Free");
            }
            return;
        // Other cost types leave the price and the button untouched.
        default:
            return;
    }
}

void SlotUI::OnPurchaseClicked() {
    if (!StoreSlotData.SlotData) return;
    // A free slot also has the RewardData cost type, so it goes through the popup like a paid one;
    // the other cost types are bought directly.
    if (StoreSlotData.SlotData->cost_type() != protos::RewardData) {
        ConfirmPurchaseCallback();
        return;
    }
    if (ModalManager::Instance) ModalManager::Instance->SpawnStoreItemPopupModal(this);
}

void SlotUI::ConfirmPurchaseCallback() {
    if (!MenuManager::Instance || !MenuManager::Instance->StoreMenu) return;
    MenuManager::Instance->StoreMenu->OnPurchaseSlot(StoreSlotData, 1, false);
}

void SlotUI::RemapReferences(const engine::CloneMap& map) {
    StoreUIBase::RemapReferences(map);
    map.Remap(PriceText);
    map.Remap(BuyButton);
    map.Remap(RedBadge);
}
