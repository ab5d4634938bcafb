#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/meta/OfferManager.h"

class DKButton;
class MenuOfferHandler;
namespace engine {
class Image;
class Text;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}

// One small offer button of the main menu: the offer's icon and title and a countdown to its
// end. A tap opens the offer modal; at the end the button turns off and its handler removes it.
class MenuOffer : public engine::Cloneable<MenuOffer> {
public:
    static constexpr const char* ExpiredText = "EXPIRED";

    // Designer parts; each may be absent.
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<engine::Image> Icon;
    engine::ObjRef<engine::Text> TitleText;  // the server's offer name
    engine::ObjRef<Orvane::Localization::LocalizedText> TimerText;

    OfferManager::OfferPtr OfferData;
    bool hasExpired = false;
    int64_t lastUpdate = 0;  // the UTC second of the last countdown step
    // The handler that made the button and removes it at the end.
    engine::ObjRef<MenuOfferHandler> Handler;

    void Initialize(OfferManager::OfferPtr offer);
    // Queues the offer modal for this button's offer.
    void OpenOfferModal();

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
