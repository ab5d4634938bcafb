#pragma once

#include <utility>

#include "engine/core/Object.h"
#include "game/meta/OfferManager.h"
#include "game/ui/StoreUIBase.h"

// The store's card of one special offer.
class SpecialOfferSlotUI : public engine::Cloneable<SpecialOfferSlotUI, StoreUIBase> {
public:
    // The offer shown; set by Initialize.
    OfferManager::OfferPtr Offer;

    void Initialize(OfferManager::OfferPtr offer) { Offer = std::move(offer); }
};
