/*
 * Runs one offer card in the store: it shows the offer, steps the countdown until expiry, passes
 * taps to the store screen, and after a purchase sets itself up again or asks that screen to
 * remove it.
 */
#include "game/ui/StoreOfferCard.h"

#include <utility>

#include "game/ui/MenuManager.h"
#include "game/ui/StoreMenu.h"

void SpecialOfferSlotUI::Awake() {
    engine::ObjRef<SpecialOfferSlotUI> self(this);
    BindButtons(
        [self] {
            if (self) self->OnPurchaseClicked();
        },
        [self] {
            if (self) self->OpenAllRewardsContainer();
        });
}

void SpecialOfferSlotUI::Initialize(OfferManager::OfferPtr offer) {
    ShowOffer(std::move(offer), "Store slot data has no sku");
    if (hasExpired) ShowExpired();
}

void SpecialOfferSlotUI::Update() {
    // Expiry is one-way: once shown, the card keeps its expired look.
    if (!hasExpired) CountdownStep(false);
}

void SpecialOfferSlotUI::OnRefresh() {
    if (!OfferData || !OfferData->OfferProto) return;
    // The store raises the offer's purchase count before its refresh event, so this test already
    // sees the new count; a card with purchases left is set up afresh from the same offer.
    if (!IsSoldOut(*OfferData->OfferProto)) {
        Initialize(OfferData);
        return;
    }
    if (MenuManager::Instance && MenuManager::Instance->StoreMenu)
        MenuManager::Instance->StoreMenu->RemoveOfferFromStore(this);
}

void SpecialOfferSlotUI::OnPurchaseClicked() {
    if (!OfferData || !MenuManager::Instance || !MenuManager::Instance->StoreMenu) return;
    MenuManager::Instance->StoreMenu->OnPurchaseOfferClicked(OfferData, PurchaseLocation);
}

void SpecialOfferSlotUI::RemapReferences(const engine::CloneMap& map) {
    StoreUIBase::RemapReferences(map);
    RemapLayout(map);
}
