#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/meta/OfferManager.h"

class MenuOffer;
namespace engine {
class Transform;
}

// The main menu's column of offer buttons, one per offer: the menu and trigger offers once the
// application is initialized, and each offer the offer manager pops. A button goes when its offer
// ends, and one sold-out button goes per purchase.
class MenuOfferHandler : public engine::Cloneable<MenuOfferHandler> {
public:
    // Designer parts: the column and the button template. Without a template a bare button is
    // made, so the list of offers stays whole.
    engine::ObjRef<engine::Transform> MenuOfferContainer;
    engine::ObjRef<MenuOffer> MenuOfferTemplate;

    MenuOfferHandler() = default;
    // A copy starts with no buttons.
    MenuOfferHandler(const MenuOfferHandler& other)
        : engine::Cloneable<MenuOfferHandler>(other),
          MenuOfferContainer(other.MenuOfferContainer),
          MenuOfferTemplate(other.MenuOfferTemplate) {}
    MenuOfferHandler& operator=(const MenuOfferHandler&) = delete;

    // One button per menu offer of the offer manager (trigger offers first).
    void Initialize();
    // Adds a button for the offer unless one for the same offer id is there.
    void SpawnMenuOffer(const OfferManager::OfferPtr& offer);
    // Removes the newest button of the offer's id, if any.
    void RemoveSpawnedOffer(const OfferManager::OfferPtr& offer);
    // Removes the newest button whose offer is sold out, if any.
    void OnOfferPurchased();

    // The offers that have a button, in the order they were added.
    std::vector<OfferManager::OfferPtr> SpawnedOffers() const;
    const std::vector<engine::ObjRef<MenuOffer>>& Buttons() const { return spawnedOffers; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    template <class Match>
    void RemoveLast(Match match);

    std::vector<engine::ObjRef<MenuOffer>> spawnedOffers;
};
