/*
 * Keeps the list of live offer buttons in step with the offers: it registers itself in App::Menu,
 * fills the list once the application is initialized, and later adds or removes single buttons on
 * request. Offers are matched by offer id, not by pointer, so two objects with the same id share
 * one button. Both kinds of removal go through RemoveLast, which destroys the button and drops its
 * list entry together.
 */
#include "game/ui/MenuOfferHandler.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "game/mission/App.h"
#include "game/ui/MenuOffer.h"
#include "game/ui/OfferLayout.h"

void MenuOfferHandler::Awake() {
    if (!App::Instance) return;
    App::Menu.MenuOfferHandler = this;
    App::OnInitialized(this, [self = engine::ObjRef<MenuOfferHandler>(this)] {
        if (self) self->Initialize();
    });
}

void MenuOfferHandler::OnDestroy() {
    // The slot is cleared only while it still points here, so a handler that registered later
    // keeps its place.
    if (App::Menu.MenuOfferHandler.Get() == this) App::Menu.MenuOfferHandler.Reset();
}

void MenuOfferHandler::Initialize() {
    if (!App::Menu.OfferManager) return;
    for (const auto& offer : App::Menu.OfferManager->GetMenuOffers()) SpawnMenuOffer(offer);
}

void MenuOfferHandler::SpawnMenuOffer(const OfferManager::OfferPtr& offer) {
    if (!offer || !offer->OfferProto) return;
    const int64_t id = offer->OfferProto->offer_id();
    const bool present = std::any_of(spawnedOffers.begin(), spawnedOffers.end(), [id](const auto& button) {
        return button && button->OfferData && button->OfferData->OfferProto->offer_id() == id;
    });
    if (present) return;
    engine::Transform* parent = MenuOfferContainer ? MenuOfferContainer.Get() : transform();
    MenuOffer* button = MenuOfferTemplate
                            ? engine::Instantiate(*MenuOfferTemplate, parent)
                            : engine::Object::Create("Menu offer", parent)->AddComponent<MenuOffer>();
    if (!button) return;
    button->gameObject()->SetActive(true);
    // This link lets the button ask for its own removal when its countdown ends.
    button->Handler = this;
    button->Initialize(offer);
    spawnedOffers.emplace_back(button);
}

template <class Match>
void MenuOfferHandler::RemoveLast(Match match) {
    // The search runs from the back, so the newest match goes and older ones stay; entries whose
    // button is already gone are passed over.
    const auto found = std::find_if(spawnedOffers.rbegin(), spawnedOffers.rend(), [&](const auto& button) {
        return button && button->OfferData && button->OfferData->OfferProto && match(*button->OfferData->OfferProto);
    });
    if (found == spawnedOffers.rend()) return;
    engine::Destroy((*found)->gameObject());
    // erase needs a forward iterator, and base() of a reverse iterator points one element further
    // on. For a match at index 1 of 3, found.base() is index 2 and std::next(found).base() is
    // index 1.
    spawnedOffers.erase(std::next(found).base());
}

void MenuOfferHandler::RemoveSpawnedOffer(const OfferManager::OfferPtr& offer) {
    if (!offer || !offer->OfferProto) return;
    const int64_t id = offer->OfferProto->offer_id();
    RemoveLast([id](const protos::ProtoOffer& shown) { return shown.offer_id() == id; });
}

void MenuOfferHandler::OnOfferPurchased() {
    RemoveLast([](const protos::ProtoOffer& shown) { return OfferLayout::IsSoldOut(shown); });
}

std::vector<OfferManager::OfferPtr> MenuOfferHandler::SpawnedOffers() const {
    std::vector<OfferManager::OfferPtr> offers;
    for (const auto& button : spawnedOffers)
        if (button) offers.push_back(button->OfferData);
    return offers;
}

void MenuOfferHandler::RemapReferences(const engine::CloneMap& map) {
    map.Remap(MenuOfferContainer);
    map.Remap(MenuOfferTemplate);
}
