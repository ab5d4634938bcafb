#pragma once

#include "engine/core/Object.h"
#include "game/meta/OfferManager.h"
#include "game/presentation/MainMenuModalBase.h"
#include "game/ui/OfferLayout.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// One special offer in full, over the main menu: the offer layout with the offer's description
// and its countdown. Buying closes the modal and goes through the store screen from the location
// "MenuOffer".
class SpecialOfferModal : public engine::Cloneable<SpecialOfferModal, MainMenuModalBase>, public OfferLayout {
public:
    static constexpr const char* PurchaseLocation = "MenuOffer";

    engine::ObjRef<engine::Text> DescriptionText;  // the server's text
    engine::ObjRef<engine::RectTransform> ContentContainerRect;

    // The debug flag has no effect.
    void Initialize(OfferManager::OfferPtr offer, bool debugOverride);
    void OnPurchaseClicked();

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
