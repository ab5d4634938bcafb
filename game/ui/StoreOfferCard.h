#pragma once

#include "engine/core/Object.h"
#include "game/meta/OfferManager.h"
#include "game/ui/OfferLayout.h"
#include "game/ui/StoreUIBase.h"

// The store's card of one special offer: the offer layout with its countdown, bought through the
// store screen from the location "StoreOffer". A card whose offer sells out leaves the store.
class SpecialOfferSlotUI : public engine::Cloneable<SpecialOfferSlotUI, StoreUIBase>, public OfferLayout {
public:
    static constexpr const char* PurchaseLocation = "StoreOffer";

    void Initialize(OfferManager::OfferPtr offer);
    // After a purchase in the store: shown again while the offer can still be bought, else removed.
    void OnRefresh() override;
    void OnPurchaseClicked();

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
