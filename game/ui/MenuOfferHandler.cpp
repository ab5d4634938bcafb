#include "game/ui/MenuOfferHandler.h"

#include <algorithm>

#include "game/mission/App.h"

void MenuOfferHandler::Awake() {
    if (App::Instance) App::Menu.MenuOfferHandler = this;
}

void MenuOfferHandler::OnDestroy() {
    if (App::Menu.MenuOfferHandler.Get() == this) App::Menu.MenuOfferHandler.Reset();
}

void MenuOfferHandler::SpawnMenuOffer(const OfferManager::OfferPtr& offer) {
    if (!offer) return;
    const int64_t id = offer->OfferProto->offer_id();
    const bool present = std::any_of(spawnedOffers.begin(), spawnedOffers.end(),
                                     [id](const auto& spawned) { return spawned->OfferProto->offer_id() == id; });
    if (!present) spawnedOffers.push_back(offer);
}
