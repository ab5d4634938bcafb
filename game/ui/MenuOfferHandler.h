#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/meta/OfferManager.h"

// The main menu's column of offer buttons, one per offer.
class MenuOfferHandler : public engine::Cloneable<MenuOfferHandler> {
public:
    MenuOfferHandler() = default;
    // A copy starts with no buttons.
    MenuOfferHandler(const MenuOfferHandler& other) : engine::Cloneable<MenuOfferHandler>(other) {}
    MenuOfferHandler& operator=(const MenuOfferHandler&) = delete;

    // Adds a button for the offer unless one for the same offer id is there.
    void SpawnMenuOffer(const OfferManager::OfferPtr& offer);

    // The offers that have a button, in the order they were added.
    const std::vector<OfferManager::OfferPtr>& SpawnedOffers() const { return spawnedOffers; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<OfferManager::OfferPtr> spawnedOffers;
};
